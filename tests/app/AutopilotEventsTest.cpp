// The autopilot at the sea events: the castaway rescued, the shark and the wreck searched and
// the instant offer taken only when it may watch ads, and a full load sold to a free merchant
// ship that waits nearer than the dock.

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "game/events/Item_Character.h"
#include "game/events/Item_SearchSpot.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/offers/UIReward.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/UIManager.h"
#include "tests/game/events/EventsFixture.h"

// The base fixture starts and stops the sessions; this class only adds the loop that lets the
// autopilot play until something happens.
class AutopilotEventsTest : public EventsTest {
protected:
    // Steps the pilot before each frame, so what it decides takes effect in the frame that
    // follows. The limit is in engine time, so a slow machine gets as many game seconds as a fast
    // one. The condition is asked once more after the loop, so a goal reached on the very last
    // frame still counts and a timeout gives false; `done` must therefore bear being called again.
    template <class Done>
    bool Fly(Autopilot& pilot, Done done, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end && !done()) {
            pilot.Step();
            session->engine.RunFrame();
        }
        return done();
    }
};

// Both passes expect opposite results from the same setup, so neither may inherit anything. The
// old session is dropped first, then its save directory is wiped, and only then is the new session
// started.
TEST_F(AutopilotEventsTest, ItRescuesTheCastawayOnlyWhenItMayWatchAds) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "may watch ads" : "may not");
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartOnEventStage(true, 4));
        ASSERT_NE(CurStage()->Item_Character(), nullptr);
        Autopilot pilot;
        pilot.SetWatchAds(watch);
        // Without ads the condition should not come true, so that pass plays the full 40 seconds
        // before it may say that nobody was rescued.
        const bool rescued = Fly(
            pilot, [&] { return User()->IsContainsCharacter(4); }, 40.0f);
        EXPECT_EQ(rescued, watch);
        // Compared with the flag, so both directions are checked: the castaway is gone after a
        // rescue and still waiting when the pilot had to pass it by.
        EXPECT_EQ(CurStage()->Item_Character() == nullptr, watch);
        EXPECT_EQ(pilot.RescueTries(), watch ? 1 : 0);
    }
}

TEST_F(AutopilotEventsTest, AFullLoadGoesToAFreeMerchantShipNearerThanTheDock) {
    // Written before the stage starts, so that the session reads a capacity of 10 at level 0. The
    // ten fish put on board below are then exactly a full load.
    WriteUpgradeTable("BoatCapacity", "0,10,0,Free\n1,12,40,Money\n");
    ASSERT_TRUE(StartOnEventStage());
    Item_MerchantShip* spot = Find<Item_MerchantShip>("Item_MerchantShip0");
    ASSERT_NE(spot, nullptr);
    Boat_()->SetStageSaveData(std::vector<int>(10, ToInt(FishType::Fish_01)));
    Player()->Teleport(-14.0f, 20.0f);
    // Both figures are taken before the pilot's first step, because the final sum is checked as a
    // difference from them.
    const int money = User()->Money();
    const long long rewardsBefore = EconomyLedger::instance()->EarnedBy(MoneySource::Missions);
    Autopilot pilot;
    // This wait ends as soon as the hold is empty and the first money has come in, which can be
    // before the whole payment has arrived.
    ASSERT_TRUE(Fly(
        pilot, [&] { return Load()->FishCount() == 0 && User()->Money() > money; }, 30.0f));
    EXPECT_TRUE(engine::Log::Contains("Autopilot: selling to the merchant ship"));
    // Either state will do, since the wait above stopped on the money and not on a certain moment
    // of the ship's own sequence.
    EXPECT_TRUE(spot->SpotState() == Item_MerchantShip::State::ActiveEnter ||
                spot->SpotState() == Item_MerchantShip::State::ActiveExit)
        << "the service is bought";
    EXPECT_EQ(MerchantMissions(), 1);
    // Gives the rest of the payment time to land: no money left at the ship and no fish still in
    // flight. The result is not looked at, because the exact sum below fails anyway if something
    // is outstanding.
    Fly(
        pilot, [&] { return spot->GetMoney() == 0 && spot->FlyFishCount() == 0; }, 3.0f);
    // The day's reward the autopilot claims on its way is the only other money.
    const long long rewards = EconomyLedger::instance()->EarnedBy(MoneySource::Missions) - rewardsBefore;
    // The ten fish bring 100, which is 10 a fish. Mission rewards claimed on the way are added
    // from the ledger, so the check stays exact whatever the pilot claims.
    EXPECT_EQ(User()->Money(), money + 100 + rewards);
}

TEST(CommandLine, TheAutopilotSkipsRewardedAdsUnlessToldToWatchThem) {
    // The last case puts the ad option before `--bot`, to show that the order of the two does not
    // matter. The first shows that skipping is the default.
    for (auto [args, watch] : {std::pair{std::vector<std::string>{"--bot"}, false},
                               std::pair{std::vector<std::string>{"--bot", "--bot-ads", "watch"}, true},
                               std::pair{std::vector<std::string>{"--bot-ads", "skip", "--bot"}, false}}) {
        // A new object for each case, so a flag set by one set of arguments cannot leak into the
        // next.
        CommandLine c;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, c, error)) << error;
        EXPECT_EQ(c.botWatchAds, watch) << args.size();
    }
    // The message has to name what was wrong: the bad value when one was given, or the option
    // itself when its value is missing.
    for (auto [args, mention] : {std::pair{std::vector<std::string>{"--bot-ads", "maybe"}, "maybe"},
                                 std::pair{std::vector<std::string>{"--bot-ads"}, "--bot-ads"}}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, c, error));
        EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
}

TEST_F(AutopilotEventsTest, ALoadThatStopsGrowingIsSoldAsItIs) {
    ASSERT_TRUE(StartOnEventStage());
    // Two fish are fewer than the hold takes, as the assertions below make sure, so a full hold
    // cannot be the reason for the sale.
    Boat_()->SetStageSaveData(std::vector<int>(2, ToInt(FishType::Fish_01)));
    ASSERT_EQ(Load()->FishCount(), 2);
    ASSERT_LT(Load()->FishCount(), Load()->Capacity());
    // No fish within reach: the two on board are all there will be.
    for (auto& zone : CurStage()->fishZones) zone->transform().SetPosition({900.0f, 0.0f, 900.0f});
    Autopilot pilot;
    const float start = engine::Time::time();
    // The condition is never true, so this plays right up to two seconds before the limit.
    // Together with the six seconds allowed below, the sale has to begin between `CashInSeconds` -
    // 2 and `CashInSeconds` + 4.
    Fly(
        pilot, [] { return false; }, Autopilot::CashInSeconds - 2.0f);
    EXPECT_FALSE(engine::Log::Contains("Autopilot: selling")) << "it waits for more fish first";
    // Only the common start of the message is looked for, so any buyer will do.
    EXPECT_TRUE(Fly(
        pilot, [] { return engine::Log::Contains("Autopilot: selling"); }, 6.0f))
        << "then it takes the two to a buyer, " << engine::Time::time() - start << " s after the start";
}

TEST_F(AutopilotEventsTest, ItSearchesTheSharkAndTheWreckOnlyWhenItMayWatchAds) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "may watch ads" : "may not");
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartOnEventStage());
        // Counted afresh from the stage's children at each call. Two spots must exist at the
        // start, or the pass without ads would prove nothing by finding none searched.
        auto finds = [&] {
            return CurStage()->gameObject().GetComponentsInChildren<Item_SearchSpot>().size();
        };
        ASSERT_EQ(finds(), 2u);
        const int gems = User()->Gem();
        Autopilot pilot;
        pilot.SetWatchAds(watch);
        // Both missions must have counted before the wait ends; one search alone keeps the pilot
        // flying until the 60 seconds are up.
        const bool searched = Fly(
            pilot, [&] { return SharkMissions() > 0 && WreckMissions() > 0; }, 60.0f);
        EXPECT_EQ(searched, watch);
        EXPECT_EQ(pilot.SearchesAsked(), watch ? 2 : 0);
        EXPECT_EQ(SharkMissions(), watch ? 1 : 0);
        EXPECT_EQ(WreckMissions(), watch ? 1 : 0);
        // The shark's gems arrive (the day's claims may add more); the ledger says who paid what.
        if (watch) {
            // A lower bound only, because daily claims can add gems of their own. The exact 5 is
            // checked in the ledger.
            EXPECT_GE(User()->Gem(), gems + 5);
        }
        const EconomyLedger* ledger = EconomyLedger::instance();
        // Checked in both passes: an event the pilot meets is counted as met even when it may not
        // take it.
        EXPECT_GE(ledger->Tally(SeaEvent::Shark).met, 1);
        EXPECT_EQ(ledger->Tally(SeaEvent::Shark).taken, watch ? 1 : 0);
        EXPECT_EQ(ledger->Tally(SeaEvent::Shark).gems, watch ? 5 : 0);
        EXPECT_EQ(ledger->Tally(SeaEvent::WreckedShip).money, watch ? 300 : 0);
        // The wreck's 300 is also the whole of what ads earned. The shark pays in gems, so it adds
        // no money here.
        EXPECT_EQ(ledger->EarnedBy(MoneySource::Ads), watch ? 300 : 0);
    }
}

TEST_F(AutopilotEventsTest, ItTapsTheInstantOfferAndWatchesItsAdOnlyWhenItMayWatchAds) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "may watch ads" : "may not");
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartOnEventStage());
        UIReward* button = UIReward::Find();
        ASSERT_NE(button, nullptr);
        // Both numbers of the amount are 120, so the payout is the same whichever of them is used
        // and can be checked exactly.
        InstanceRVData offer;
        offer.InstanceRvType = InstanceRvType::Money;
        offer.RewardAmount = engine::Vector2(120.0f, 120.0f);
        offer.RewardTime = 6.0f;
        button->Setting(&offer, 1.0f);
        ASSERT_TRUE(button->IsShown());
        Autopilot pilot;
        pilot.SetWatchAds(watch);
        // Fetched within the pass, after the new session has started, so the tally read is this
        // session's own.
        const EconomyLedger* ledger = EconomyLedger::instance();
        const bool paid = Fly(
            pilot, [&] { return ledger->Tally(SeaEvent::InstantOffer).taken > 0; }, 10.0f);
        EXPECT_EQ(paid, watch);
        EXPECT_EQ(pilot.OffersAsked(), watch ? 1 : 0);
        EXPECT_GE(ledger->Tally(SeaEvent::InstantOffer).met, 1);
        EXPECT_EQ(ledger->Tally(SeaEvent::InstantOffer).money, watch ? 120 : 0);
        // Whichever way the pass went, no popup may be left open.
        EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::None) << "paid, or never opened";
    }
}

TEST_F(AutopilotEventsTest, ItAcceptsTheGoldenStageOfferWithItsAdOnlyWhenToldTo) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "told to accept" : "told to decline");
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartOnEventStage());
        // Empty until the popup calls back, which tells "no answer yet" apart from a plain no. The
        // callback writes to it by reference, so it has to outlive the popup's answer.
        std::optional<bool> answer;
        UIManager::instance()->SetPopup(
            PopupType::GoldenStage, {UIPopup_GoldenStage::ResultCallback([&](bool yes) { answer = yes; })});
        Autopilot pilot;
        // Ads are allowed in both passes, so the golden stage setting is the only thing that
        // differs and a refusal cannot be put down to the ad policy.
        pilot.SetWatchAds(true);
        pilot.SetAcceptGoldenStages(accept);
        Fly(
            pilot, [&] { return answer.has_value(); }, 10.0f);
        // Has to stop the test here, as reading an empty optional below would be undefined.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, accept);
        EXPECT_EQ(EconomyLedger::instance()->Tally(SeaEvent::GoldenStage).met, 1);
        EXPECT_EQ(EconomyLedger::instance()->Tally(SeaEvent::GoldenStage).taken, accept ? 1 : 0);
        // The second pass expects this line to be absent although the first has just produced it,
        // so the check relies on the log starting empty with each session.
        EXPECT_EQ(engine::Log::Contains("RV_GoldenStage"), accept) << "the offer is paid by an ad";
    }
}
