// The autopilot at the sea events: the castaway rescued only when it may watch ads, and a
// full load sold to a free merchant ship that waits nearer than the dock.

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "game/events/Item_Character.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/services/EconomyLedger.h"
#include "tests/game/events/EventsFixture.h"

// Lets a test drive the autopilot through the event stage that the base fixture starts, with game
// time as the only limit.
class AutopilotEventsTest : public EventsTest {
protected:
    // Steps the pilot before each frame, so its decision takes effect in that frame. If `done`
    // already holds, no frame runs at all. `seconds` is counted from the moment of the call.
    template <class Done>
    bool Fly(Autopilot& pilot, Done done, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end && !done()) {
            pilot.Step();
            session->engine.RunFrame();
        }
        // Asked once more after the loop, so a goal reached in the very last frame still counts;
        // false means that time ran out.
        return done();
    }
};

TEST_F(AutopilotEventsTest, ItRescuesTheCastawayOnlyWhenItMayWatchAds) {
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "may watch ads" : "may not");
        // The old session goes before its save folder does, and the second pass starts from an
        // empty folder, without the character saved by the first.
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartOnEventStage(true, 4));
        ASSERT_NE(CurStage()->Item_Character(), nullptr);
        Autopilot pilot;
        pilot.SetWatchAds(watch);
        // With ads allowed this ends as soon as character 4 joins. Without them the full 40 s
        // pass, which gives the pilot time to make a wrong attempt.
        const bool rescued = Fly(
            pilot, [&] { return User()->IsContainsCharacter(4); }, 40.0f);
        EXPECT_EQ(rescued, watch);
        EXPECT_EQ(CurStage()->Item_Character() == nullptr, watch);
        // One try in the first pass also shows that the pilot doesn't repeat a rescue that worked;
        // zero in the second shows that it didn't even begin one.
        EXPECT_EQ(pilot.RescueTries(), watch ? 1 : 0);
    }
}

TEST_F(AutopilotEventsTest, AFullLoadGoesToAFreeMerchantShipNearerThanTheDock) {
    // Written before the stage starts, so the game loads it: the ten fish put on board below then
    // fill the boat at level 0.
    WriteUpgradeTable("BoatCapacity", "0,10,0,Free\n1,12,40,Money\n");
    ASSERT_TRUE(StartOnEventStage());
    Item_MerchantShip* spot = Find<Item_MerchantShip>("Item_MerchantShip0");
    ASSERT_NE(spot, nullptr);
    Boat_()->SetStageSaveData(std::vector<int>(10, ToInt(FishType::Fish_01)));
    Player()->Teleport(-14.0f, 20.0f);
    const int money = User()->Money();
    // Mission money earned before this point is subtracted at the end, so only rewards claimed
    // during the flight count.
    const long long rewardsBefore = EconomyLedger::instance()->EarnedBy(MoneySource::Missions);
    Autopilot pilot;
    ASSERT_TRUE(Fly(
        pilot, [&] { return Load()->FishCount() == 0 && User()->Money() > money; }, 30.0f));
    EXPECT_TRUE(engine::Log::Contains("Autopilot: selling to the merchant ship"));
    EXPECT_TRUE(spot->SpotState() == Item_MerchantShip::State::ActiveEnter ||
                spot->SpotState() == Item_MerchantShip::State::ActiveExit)
        << "the service is bought";
    EXPECT_EQ(MerchantMissions(), 1);
    // The sale may still have fish in the air or money lying at the ship. The result isn't checked
    // here, since leftover money would fail the exact sum below.
    Fly(
        pilot, [&] { return spot->GetMoney() == 0 && spot->FlyFishCount() == 0; }, 3.0f);
    // The day's reward the autopilot claims on its way is the only other money.
    const long long rewards = EconomyLedger::instance()->EarnedBy(MoneySource::Missions) - rewardsBefore;
    EXPECT_EQ(User()->Money(), money + 100 + rewards);
}

TEST(CommandLine, TheAutopilotSkipsRewardedAdsUnlessToldToWatchThem) {
    for (auto [args, watch] : {std::pair{std::vector<std::string>{"--bot"}, false},
                               std::pair{std::vector<std::string>{"--bot", "--bot-ads", "watch"}, true},
                               std::pair{std::vector<std::string>{"--bot-ads", "skip", "--bot"}, false}}) {
        CommandLine c;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, c, error)) << error;
        EXPECT_EQ(c.botWatchAds, watch) << args.size();
    }
    // A wrong value is quoted in the error; when the value is missing, the option itself is named.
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
    Boat_()->SetStageSaveData(std::vector<int>(2, ToInt(FishType::Fish_01)));
    ASSERT_EQ(Load()->FishCount(), 2);
    ASSERT_LT(Load()->FishCount(), Load()->Capacity());
    // No fish within reach: the two on board are all there will be.
    for (auto& zone : CurStage()->fishZones) zone->transform().SetPosition({900.0f, 0.0f, 900.0f});
    Autopilot pilot;
    const float start = engine::Time::time();
    // The condition is never met, so the whole wait passes and ends 2 s short of the limit. The
    // sale must then begin within the next 6 s, which is at most 4 s after `CashInSeconds`.
    Fly(
        pilot, [] { return false; }, Autopilot::CashInSeconds - 2.0f);
    EXPECT_FALSE(engine::Log::Contains("Autopilot: selling")) << "it waits for more fish first";
    EXPECT_TRUE(Fly(
        pilot, [] { return engine::Log::Contains("Autopilot: selling"); }, 6.0f))
        << "then it takes the two to a buyer, " << engine::Time::time() - start << " s after the start";
}
