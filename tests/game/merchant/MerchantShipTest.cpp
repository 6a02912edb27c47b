// The merchant ship: the spot's state machine, the paced sale at sea with its payment in
// parts, the departure and the next ship, the crane at the dock serving the ship, and what
// reaches the aquarium and the daily mission.

#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell2.h"
#include "game/items/UIPowerupItem.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "tests/game/events/EventsFixture.h"

namespace {
// Both StartWithRoom and the tests that set up a priced stage themselves look the spot up by this
// one key.
constexpr const char* kSpot = "Item_MerchantShip0";
}

// Puts a loaded boat beside a merchant spot and lets the tests buy the service as a player does.
// The usual order is StartWithRoom, Fill, SailTo, ClaimFree, then RunUntil on the counters that
// must reach zero. Filling before sailing matters where a test checks that nothing is sold until
// the service is bought.
class MerchantShipTest : public EventsTest {
protected:
    // At sea on the event stage with room for ten fish on the boat.
    bool StartWithRoom() {
        // Written before the game starts, so that the boat comes up with the row for level 0 and
        // its room for ten.
        WriteUpgradeTable("BoatCapacity", "0,10,0,Free\n1,12,40,Money\n");
        if (!StartOnEventStage()) return false;
        // Looked up again on every start, because the objects of an earlier session went with it.
        spot = Find<Item_MerchantShip>(kSpot);
        // A missing spot or ship gives false, so the caller's ASSERT_TRUE stops before anything
        // dereferences them.
        return spot && spot->Ship();
    }
    // Puts the fish aboard through the saved load, one type number per fish, so no fishing has to
    // be played: Fill(3) passes a list of three equal numbers.
    void Fill(int count, FishType type = FishType::Fish_01) {
        Boat_()->SetStageSaveData(std::vector<int>(static_cast<size_t>(count), ToInt(type)));
    }
    // Runs until `done` or `seconds` have passed; false on the timeout.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        // The limit is counted in steps of 0.02 s, so 5 s allows 250 steps. The condition is
        // tested before each step, and one that already holds costs no game time.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) Steps(1);
        // Asked once more after the loop, so a condition met by the very last step still counts as
        // success. `done` may therefore run twice on the same state and has to tolerate that.
        return done();
    }
    UIPowerupItem* Panel() const { return UIPowerupItem::Find(); }
    // Both halves are needed, since the panel could be on screen for another item. `spot` must be
    // set before this is asked.
    bool Offered() const { return Panel()->IsShown() && Panel()->OfferedItem() == spot; }
    // The offer panel's free claim, pressed as a player would.
    void ClaimFree() {
        // A fatal assertion leaves only the function it stands in, here this helper. The failure
        // is recorded, but the calling test goes on with its next line.
        ASSERT_TRUE(Offered());
        Panel()->freeClaimButton->Press();
    }
    // Null when the dock's selling zone is of another type, so callers rely on a stage whose dock
    // has this crane.
    Zone_Sell2* Crane() const { return dynamic_cast<Zone_Sell2*>(ShopArea::Of(CurStage())->Zone_Sell()); }

    // Borrowed from the running session: null until a test finds it, and stale after
    // session.reset() until it is found again.
    Item_MerchantShip* spot = nullptr;
};

TEST_F(MerchantShipTest, SevenFishOfTenPayTheirValueTimesTheFishValueRatioOnceAllHaveLanded) {
    struct Case {
        float boost;  // the fish-value offer's percentage; 0: not running
        // Seven fish at 10 each make 70; with 30 percent on top, 70 * 1.3 = 91.
        int paid;
    };
    for (Case c : {Case{0.0f, 70}, Case{30.0f, 91}}) {
        SCOPED_TRACE(c.paid);
        // The session is closed before its save folder is emptied, and a new one starts on the
        // empty folder. Nothing the first case earned or bought carries over into the second.
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartWithRoom());
        // With 0 the offer is not registered at all, which also covers the plain ratio of 1.
        if (c.boost > 0.0f) {
            InstanceRVData boost;
            boost.InstanceRvType = InstanceRvType::FishValueUp;
            // Both components hold the same value, so the result does not depend on which of them
            // the game reads.
            boost.RewardAmount = engine::Vector2(c.boost, c.boost);
            Game()->instanceRVDatas = {boost};
            Game()->RegistItem(ItemType::FishVauleUp, {});
        }
        // Checked before the sale, so that a wrong ratio shows here and not as a wrong payment
        // further down. For 30 the expected ratio is 1.3.
        ASSERT_FLOAT_EQ(Game()->FishValueUpRatio(), 1.0f + c.boost * 0.01f);
        Fill(7);
        const int money = User()->Money();
        SailTo(MerchantX, MerchantZ);
        EXPECT_EQ(spot->SpotState(), Item_MerchantShip::State::InactiveEnter);
        EXPECT_EQ(Load()->FishCount(), 7) << "nothing is sold before the service is bought";

        ClaimFree();
        EXPECT_EQ(spot->SpotState(), Item_MerchantShip::State::ActiveEnter);
        EXPECT_EQ(MerchantMissions(), 1);
        EXPECT_EQ(Player()->InShop(), spot);
        int lastMoney = money;
        bool paidInFlight = false;
        // The condition doubles as a probe: RunUntil calls it around every step, so it sees each
        // change of the money close to the moment it happens.
        ASSERT_TRUE(RunUntil(
            [&] {
                // A change of the balance marks a payment. If fish are still in the air at that
                // moment the flag sticks, even when later payments come at the right time.
                if (User()->Money() != lastMoney) {
                    paidInFlight |= spot->FlyFishCount() != 0;
                    lastMoney = User()->Money();
                }
                // All three must be zero: no fish on the boat, none in flight, and no money left
                // at the spot. An empty boat alone would end the wait while the last fish are
                // still flying.
                return Load()->FishCount() == 0 && spot->FlyFishCount() == 0 && spot->GetMoney() == 0;
            },
            5.0f));
        EXPECT_EQ(User()->Money(), money + c.paid);
        EXPECT_FALSE(paidInFlight) << "a part is paid only when every fish handed over has landed";
        EXPECT_EQ(spot->Ship()->FishingLoad()->FishCount(), 7) << "the fish lie in the ship's hold";
        EXPECT_TRUE(Load()->GetStageSaveData().empty()) << "the sold fish left the saved load";
    }
}

// Counted from the last payment, the ship sails at 1.5 s and the next one appears 5 s later, at
// 6.5 s. The waits below probe both sides of each moment: 1.4 and 1.6 s, then 6.4 and 6.7 s.
TEST_F(MerchantShipTest, TheShipLeaves1point5SecondsAfterTheLastPaymentAndANewOneWaits5SecondsLater) {
    ASSERT_TRUE(StartWithRoom());
    Fill(4);
    SailTo(MerchantX, MerchantZ);
    ClaimFree();
    Item_MerchantShip_Control* first = spot->Ship();
    // RunUntil stops on the first step that has the departure pending, which makes this the zero
    // point for the waits that follow.
    ASSERT_TRUE(RunUntil([&] { return spot->IsDeparturePending(); }, 5.0f)) << "paid";
    Seconds(1.4f);
    EXPECT_EQ(first->ShipState(), Item_MerchantShip_Control::State::Wait);
    Seconds(0.2f);
    EXPECT_EQ(first->ShipState(), Item_MerchantShip_Control::State::Move);
    Seconds(4.8f);
    EXPECT_EQ(spot->Ship(), first) << "no new ship yet";
    Seconds(0.3f);
    // The old pointer is only compared from here on, not dereferenced, so it does not matter
    // whether that ship still exists.
    ASSERT_NE(spot->Ship(), first);
    EXPECT_EQ(spot->Ship()->ShipState(), Item_MerchantShip_Control::State::Wait);
    EXPECT_EQ(spot->Ship()->FishingLoad()->Capacity(), spot->Ship()->FishingLoad()->SettingCount());
}

TEST_F(MerchantShipTest, AfterTheFirstPurchaseReenteringBesideANewShipSellsAgainWithoutAnOffer) {
    ASSERT_TRUE(StartWithRoom());
    Fill(3);
    SailTo(MerchantX, MerchantZ);
    EXPECT_TRUE(Offered()) << "the service is offered";
    ClaimFree();
    ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() == 0 && spot->FlyFishCount() == 0; }, 5.0f));
    SailAway();
    EXPECT_EQ(spot->SpotState(), Item_MerchantShip::State::ActiveExit);
    EXPECT_EQ(Player()->InShop(), nullptr) << "leaving releases the player";
    // 7 s is longer than the 1.5 s before departure plus the 5 s until the next ship, 6.5 s in
    // all.
    Seconds(7.0f);  // the ship has left and the next one waits
    ASSERT_EQ(spot->Ship()->ShipState(), Item_MerchantShip_Control::State::Wait);

    Fill(5);
    // Both values are read after the first sale, so the checks below see the second visit alone:
    // five fish at 10 each, and no further mission count.
    const int money = User()->Money(), missions = MerchantMissions();
    SailTo(MerchantX, MerchantZ);
    EXPECT_EQ(spot->SpotState(), Item_MerchantShip::State::ActiveEnter);
    EXPECT_FALSE(Offered()) << "no new offer";
    ASSERT_TRUE(RunUntil(
        [&] { return Load()->FishCount() == 0 && spot->GetMoney() == 0 && spot->FlyFishCount() == 0; },
        5.0f));
    EXPECT_EQ(User()->Money(), money + 50) << "paid for the fish, nothing charged for the service";
    EXPECT_EQ(MerchantMissions(), missions) << "the mission counts purchases only";
}

TEST_F(MerchantShipTest, LeavingMidSaleStopsTheHandOutAndTheFishInFlightAreStillPaid) {
    ASSERT_TRUE(StartWithRoom());
    Fill(10);
    SailTo(MerchantX, MerchantZ);
    const int money = User()->Money();
    ClaimFree();
    Steps(1);  // the first batch of three is in the air
    // Makes sure the boat really leaves in the middle of a sale; with nothing in the air the rest
    // would prove little.
    ASSERT_GT(spot->FlyFishCount(), 0);
    SailAway();
    EXPECT_EQ(Player()->InShop(), nullptr);
    // The boat's load is left out of this condition on purpose, because the fish not yet handed
    // over are meant to stay aboard.
    ASSERT_TRUE(RunUntil([&] { return spot->FlyFishCount() == 0 && spot->GetMoney() == 0; }, 3.0f));
    const int left = Load()->FishCount();
    EXPECT_GT(left, 0) << "the rest stays on the boat";
    // The payment is worked out from what stayed behind, so the test does not depend on how many
    // batches got away. If only the first three fish left, seven remain and 30 is paid.
    EXPECT_EQ(User()->Money(), money + (10 - left) * 10);
}

TEST_F(MerchantShipTest, FirstSalesAddTheirFishTypesToTheAquariumAndAUniqueFishLiesWithTheShip) {
    ASSERT_TRUE(StartWithRoom());
    // Without this the later check could pass on a fish that was in the aquarium from the start.
    ASSERT_FALSE(User()->IsContainsAquariumFish(FishType::Fish_02));
    // One type new to the aquarium, one ordinary fish, and 1000, which the loop below expects to
    // find in the hold as a Fish_Unique.
    Boat_()->SetStageSaveData({ToInt(FishType::Fish_02), ToInt(FishType::Fish_01), 1000});
    ASSERT_EQ(Load()->FishCount(), 3);
    SailTo(MerchantX, MerchantZ);
    ClaimFree();
    ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() == 0 && spot->FlyFishCount() == 0; }, 5.0f));
    EXPECT_TRUE(User()->IsContainsAquariumFish(FishType::Fish_02));
    EXPECT_TRUE(User()->IsContainsAquariumFish(static_cast<FishType>(1000)));
    Item_MerchantShip_Control* ship = spot->Ship();
    // The checks on the unique fish sit inside the loop and would be skipped silently if none were
    // aboard; this flag makes that case fail.
    bool uniqueAboard = false;
    for (Fish* fish : ship->FishingLoad()->LoadFishList())
        if (auto* unique = dynamic_cast<Fish_Unique*>(fish)) {
            uniqueAboard = true;
            EXPECT_LT(engine::Quat::Angle(unique->transform().rotation(), ship->transform().rotation()),
                      0.5f);
            EXPECT_EQ(unique->State(), FishState::Die);
        }
    EXPECT_TRUE(uniqueAboard);
}

TEST_F(MerchantShipTest, TheShipSailsToTheDockWhereTheCraneUnloadsItWithoutPayingAgain) {
    ASSERT_TRUE(StartWithRoom());
    Fill(4);
    SailTo(MerchantX, MerchantZ);
    ClaimFree();
    ASSERT_TRUE(RunUntil([&] { return spot->IsDeparturePending(); }, 5.0f));
    // A handle gives null once the ship is destroyed. The test waits for exactly that, which a
    // plain pointer could not tell.
    engine::Handle<Item_MerchantShip_Control> ship(spot->Ship());
    SailAway();
    // The player is at the crane with a new load when the ship comes in.
    Fill(3);
    engine::Vector3 pad = CurStage()->Dock()->Zone(DockZone::Sell)->transform().position();
    SailTo(pad.x, pad.z);
    // A step of 0 or more means the crane is at work, so it is already busy with the player's fish
    // when the ship arrives. It goes back to -1 at the end.
    ASSERT_GE(Crane()->Step(), 0);
    const int money = User()->Money();
    // The handle is tested before the state is read, so a ship that has already gone leads to a
    // timeout and not to a null access.
    ASSERT_TRUE(RunUntil(
        [&] { return ship.Get() && ship->ShipState() == Item_MerchantShip_Control::State::Sell; }, 30.0f))
        << "the ship reached the dock";
    EXPECT_LT(engine::Vec::Distance(ship->transform().position(), pad), 12.0f);
    ASSERT_TRUE(RunUntil([&] { return !ship.Get(); }, 40.0f)) << "unloaded and gone";
    // Three fish of the player's make 30. Had the ship's four been paid a second time, the gain
    // would be 70.
    EXPECT_EQ(User()->Money(), money + 30) << "the crane paid the player's load only";
    EXPECT_EQ(Crane()->Step(), -1);
}

TEST_F(MerchantShipTest, AFreeSpotShowsOnlyTheFreeClaimAndAPricedOneTheAdAndPriceClaims) {
    struct Case {
        const char* price;
        bool free;
    };
    // A price of zero counts as free whatever its currency, which is why Money with amount 0 sits
    // beside Free.
    for (Case c : {Case{R"({"type":"Free","amount":0})", true}, Case{R"({"type":"Money","amount":0})", true},
                   Case{R"({"type":"Gem","amount":7})", false}}) {
        SCOPED_TRACE(c.price);
        session.reset();
        // The price belongs to the stage set-up, so it is given between closing the old session
        // and starting the new one.
        UseEventStage(true, c.price);
        ASSERT_TRUE(Start());
        User()->SetTutorial(true);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        Seconds(0.5f);
        spot = Find<Item_MerchantShip>(kSpot);
        ASSERT_NE(spot, nullptr);
        SailTo(MerchantX, MerchantZ);
        ASSERT_TRUE(Offered());
        EXPECT_EQ(Panel()->freeClaim->activeSelf(), c.free);
        EXPECT_EQ(Panel()->adsClaim->activeSelf(), !c.free);
        EXPECT_EQ(Panel()->priceClaim->activeSelf(), !c.free);
        if (!c.free) {
            EXPECT_EQ(Panel()->priceText->text, "7");
        }
        // Leaving without a purchase must end in the inactive exit state, not the active one that
        // a buyer leaves in.
        SailAway();
        EXPECT_EQ(spot->SpotState(), Item_MerchantShip::State::InactiveExit);
    }
}

TEST_F(MerchantShipTest, EachAdAnswerReachesTheMerchantsAdClaimThroughTheStandIn) {
    struct Case {
        Ad ad;
        bool bought;
    };
    for (Case c : {Case{Ad::Watched, true}, Case{Ad::ClosedEarly, false}, Case{Ad::FailedToLoad, false}}) {
        SCOPED_TRACE(AdName(c.ad));
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        // The first argument is false for the FailedToLoad case alone. The gem price makes the ad
        // claim appear, as a free spot shows no ad button.
        UseEventStage(c.ad != Ad::FailedToLoad, R"({"type":"Gem","amount":50})");
        ASSERT_TRUE(Start());
        User()->SetTutorial(true);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        // Cleared and refreshed before the purchase, so the mission count checked below can only
        // be 0 or 1.
        User()->ClearDailyMissionCount();
        MissionManager::instance()->RefreshMission();
        Seconds(1.0f);
        spot = Find<Item_MerchantShip>(kSpot);
        ASSERT_NE(spot, nullptr);
        Fill(2);
        const int gems = User()->Gem();
        SailTo(MerchantX, MerchantZ);
        ASSERT_TRUE(Offered());
        Panel()->adsClaimButton->Press();
        AnswerAd(c.ad);
        EXPECT_EQ(spot->SpotState(),
                  c.bought ? Item_MerchantShip::State::ActiveEnter : Item_MerchantShip::State::InactiveEnter);
        EXPECT_EQ(MerchantMissions(), c.bought ? 1 : 0);
        EXPECT_EQ(Offered(), !c.bought) << "an unanswered offer stays on screen";
        EXPECT_EQ(User()->Gem(), gems) << "an ad costs no gems";
        // Two fish fit into one batch of three, so a purchase has emptied the boat by now without
        // a further wait.
        EXPECT_EQ(Load()->FishCount(), c.bought ? 0 : 2);
    }
}

TEST_F(MerchantShipTest, ABoatThatStaysAlongsideSellsWhatItCatchesLaterAndToTheNextShip) {
    struct Case {
        const char* name;
        float secondsAfterTheSale;  // when the new fish come aboard, the boat never leaving
    };
    // 1 s: the ship that bought is still waiting; 8 s: it has gone and the next one waits.
    for (const Case c : {Case{"the same ship", 1.0f}, Case{"the next ship", 8.0f}}) {
        SCOPED_TRACE(c.name);
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(StartWithRoom());
        Fill(3);
        SailTo(MerchantX, MerchantZ);
        ClaimFree();
        ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() == 0 && spot->FlyFishCount() == 0; }, 5.0f));
        // 1 s falls short of the 1.5 s before departure, while 8 s is past the 6.5 s at which the
        // next ship is there.
        Seconds(c.secondsAfterTheSale);
        ASSERT_EQ(spot->SpotState(), Item_MerchantShip::State::ActiveEnter) << "still alongside";
        ASSERT_EQ(spot->Ship()->ShipState(), Item_MerchantShip_Control::State::Wait);
        const int money = User()->Money();
        // There is no second SailTo, so the sale has to start from the new load itself and not
        // from entering the spot again.
        Fill(4);  // caught while alongside
        ASSERT_TRUE(RunUntil(
            [&] { return Load()->FishCount() == 0 && spot->FlyFishCount() == 0 && spot->GetMoney() == 0; },
            5.0f))
            << "the waiting ship buys from the boat alongside";
        EXPECT_EQ(User()->Money(), money + 40);
    }
}

TEST_F(MerchantShipTest, AShipPaidInTwoPartsWaitsItsFullTimeAfterTheLastPart) {
    ASSERT_TRUE(StartWithRoom());
    Fill(3);
    SailTo(MerchantX, MerchantZ);
    ClaimFree();
    Item_MerchantShip_Control* ship = spot->Ship();
    // The first part starts the 1.5 s countdown that the second part must start afresh.
    ASSERT_TRUE(RunUntil([&] { return spot->IsDeparturePending(); }, 5.0f)) << "the first part is paid";
    Seconds(0.3f);
    // The second part: away and back with a new catch before the ship has left.
    SailAway();
    Fill(3);
    const int money = User()->Money();
    SailTo(MerchantX, MerchantZ);
    // The rise of the money is the new zero point. Any time spent on the trip lies before it and
    // does not blur the measurement.
    ASSERT_TRUE(RunUntil([&] { return User()->Money() > money; }, 2.0f)) << "the second part is paid";
    ASSERT_EQ(spot->Ship(), ship);
    ASSERT_EQ(ship->ShipState(), Item_MerchantShip_Control::State::Wait);
    // If the countdown still ran from the first part, at least 0.3 + 1.4 = 1.7 s would have passed
    // and the ship would be moving.
    Seconds(1.4f);
    EXPECT_EQ(ship->ShipState(), Item_MerchantShip_Control::State::Wait) << "not 1.5 s after the first part";
    Seconds(0.2f);
    EXPECT_EQ(ship->ShipState(), Item_MerchantShip_Control::State::Move);
}
