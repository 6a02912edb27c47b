// Selling: the plain pile's paced hand-out and single payment, leaving mid-sale, the crane's
// steps and its queue, the fish-value ratio, and a sale cut short by the game ending.

#include "DockFixture.h"
#include "game/dock/SellZoneCustomer.h"
#include "tests/support/StoreFaults.h"

namespace {
// A ship that brings its own load to the crane (as the merchant ship does).
class TestShip : public SellZoneCustomer {
public:
    // Set by the test once the ship's deck exists; the crane reaches it through CustomerLoad.
    engine::Handle<FishingLoad> load;
    // A counter and not a flag, so that being told twice that the sale is over would show.
    int ended = 0;
    FishingLoad* CustomerLoad() const override { return load.Get(); }
    void End() override { ++ended; }
};
}  // namespace

// The load is watched after each step, and each drop in its count is noted as one batch. Money has
// to stay at 0 until the payment, which comes once for the whole pile.
TEST_F(DockTest, ThePlainZoneHandsOutThreeThreeAndOneAndPaysOnceWhenTheLastFishLands) {
    ASSERT_TRUE(StartOnStage(0));
    Zone_Sell* zone = Dock()->Zone_Sell();
    ASSERT_EQ(dynamic_cast<Zone_Sell2*>(zone), nullptr);
    Fill(7);
    User()->SetMoney(0);
    SailInto(&zone->gameObject());
    std::vector<int> handedOut;  // fish in flight after each step, while the load empties
    int lastLoad = 7;
    // The loop stops at the first payment, and after 200 steps at the latest, so a sale that never
    // pays fails the checks below instead of hanging.
    for (int i = 0; i < 200 && zone->Payments() == 0; ++i) {
        // Steps without a change are skipped. The load goes 7, 4, 1, 0, which is noted as 3, 3 and
        // 1.
        if (Load()->FishCount() != lastLoad) {
            handedOut.push_back(lastLoad - Load()->FishCount());
            lastLoad = Load()->FishCount();
        }
        if (zone->Payments() == 0) {
            EXPECT_EQ(User()->Money(), 0) << "paid before the last fish landed";
        }
        Steps(1);
    }
    // With 0.02 s frames the 0.03 s wait spans two frames: three batches on separate steps.
    EXPECT_EQ(handedOut, (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(zone->Payments(), 1);
    // Seven fish at 10 each.
    EXPECT_EQ(User()->Money(), 70);
    EXPECT_EQ(zone->FlyFishCount(), 0);
    // One more second gives a second payment time to appear.
    Seconds(1.0f);
    EXPECT_EQ(zone->Payments(), 1);
    EXPECT_TRUE(User()->GetStageSaveData()->loadFishData.empty()) << "the paid fish left the saved load";
    EXPECT_TRUE(User()->IsContainsAquariumFish(FishType::Fish_01));
}

TEST_F(DockTest, LeavingMidSaleStopsTheHandOutButTheFishInTheAirLandAndArePaid) {
    ASSERT_TRUE(StartOnStage(0));
    Zone_Sell* zone = Dock()->Zone_Sell();
    Fill(7);
    User()->SetMoney(0);
    SailInto(&zone->gameObject());
    // The first batch of three takes the load from 7 to 4, so the boat leaves with fish in the air
    // and fish still on board.
    ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() <= 4; }, 1.0f));
    const int inFlight = zone->FlyFishCount();
    ASSERT_GT(inFlight, 0);
    SailAway();
    EXPECT_EQ(Player()->InShop(), nullptr);
    // Read after SailAway and not before, so fish handed out during the departure count as sold.
    const int left = Load()->FishCount();
    ASSERT_TRUE(RunUntil([&] { return zone->Payments() == 1; }, 3.0f));
    EXPECT_EQ(Load()->FishCount(), left) << "no more fish were handed out";
    // With 4 left on board, the three that flew bring 30, and the saved load has to hold the other
    // 4.
    EXPECT_EQ(User()->Money(), 10 * (7 - left));
    EXPECT_EQ(User()->GetStageSaveData()->loadFishData.size(), static_cast<size_t>(left));
}

// Nine fish have to bring 90 in every case, however the visits cut the sale into pieces. The
// money, the zone's own sum and the count of unpaid fish are checked together, so a fish lost or
// paid twice shows up.
TEST_F(DockTest, EveryFishHandedOutIsPaidOnceWhateverTheBoatDoesOnThePad) {
    // Leaving and coming back while fish still fly, once or twice, early or late in the sale.
    struct Case {
        const char* name;
        int leaveWhenLoadAt;  // fish still on board when the boat first leaves
        int comebacks;
    };
    const Case cases[] = {{"back at once, early", 7, 1}, {"back at once, late", 3, 1}, {"back twice", 6, 2}};
    ASSERT_TRUE(StartOnStage(0));
    Zone_Sell* zone = Dock()->Zone_Sell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(9);  // worth 90
        User()->SetMoney(0);
        SailInto(&zone->gameObject());
        for (int visit = 0; visit < c.comebacks; ++visit) {
            // Each further visit leaves two fish later: the case that comes back twice leaves at 6
            // or fewer and then at 4 or fewer.
            const int leaveAt = c.leaveWhenLoadAt - visit * 2;
            ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() <= leaveAt; }, 2.0f));
            ASSERT_GT(zone->FlyFishCount(), 0) << "fish are in the air when the boat leaves";
            SailAway();
            SailInto(&zone->gameObject());  // within a few hundredths of a second
        }
        // An empty load means only that the fish were handed out. They count as landed once none
        // is flying, so both are awaited.
        ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() == 0 && zone->FlyFishCount() == 0; }, 5.0f));
        // The extra second would bring out a late second payment.
        Seconds(1.0f);
        EXPECT_EQ(User()->Money(), 90) << "each of the nine fish paid once";
        EXPECT_EQ(zone->GetMoney(), 0) << "nothing left over for a later sale";
        EXPECT_EQ(Load()->UnpaidFishCount(), 0);
        // Stops the test here if there is no saved stage, since the next line reads through it.
        ASSERT_TRUE(User()->GetStageSaveData());
        EXPECT_TRUE(User()->GetStageSaveData()->loadFishData.empty());
        SailAway();
    }
}

// The sale is broken off right after its first payment, when part of the load is paid and the rest
// may be on board or in the air. A fish has to end up either as money or in the saved load.
TEST_F(DockTest, AGameEndingAfterTheFirstPaymentOfAComebackKeepsWhatWasNotPaid) {
    ASSERT_TRUE(StartOnStage(0));
    Zone_Sell* zone = Dock()->Zone_Sell();
    Fill(9);  // worth 90
    User()->SetMoney(0);
    SailInto(&zone->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() <= 6; }, 2.0f));
    SailAway();
    SailInto(&zone->gameObject());
    ASSERT_TRUE(RunUntil([&] { return zone->Payments() > 0; }, 5.0f));
    // Restarting is the process ending: what was paid and what is still saved make the load.
    ASSERT_TRUE(Restart());
    // The split may vary, but the sum may not: 30 paid leaves six fish worth 60, and together that
    // is 90.
    EXPECT_EQ(User()->Money() + 10 * Load()->FishCount(), 90);
}

// The ratio is applied to the sum and not to each fish, and the halves show the rounding: 12.5 has
// to become 12, where rounding halves up would give 13.
TEST_F(DockTest, TheFishValueRatioIsAppliedToTheTotalAndRoundedHalvesToEven) {
    ASSERT_TRUE(StartOnStage(1));
    Zone_Sell* zone = Dock()->Zone_Sell();
    // The second stage sells by crane, and the cast to Zone_Sell2 further down relies on it.
    ASSERT_NE(dynamic_cast<Zone_Sell2*>(zone), nullptr);
    struct Case {
        int percent;
        int fish;  // Fish_01 at 10 each
        int paid;
    };
    // 1.25 x 30 = 37.5 -> 38; 1.25 x 10 = 12.5 -> 12; 1.75 x 10 = 17.5 -> 18; 1.3 x 20 = 26; none: 40.
    for (Case c : {Case{25, 3, 38}, Case{25, 1, 12}, Case{75, 1, 18}, Case{30, 2, 26}, Case{0, 4, 40}}) {
        // The reward amount is a percentage added to the full value, so 25 stands for a factor of
        // 1.25. It takes effect only while the item is registered, which is why the case with 0
        // unregisters it.
        Game()->instanceRVDatas.front().RewardAmount = engine::Vector2(static_cast<float>(c.percent));
        if (c.percent > 0)
            Game()->RegistItem(ItemType::FishVauleUp, {});
        else
            Game()->UnregistItem(ItemType::FishVauleUp);
        User()->SetMoney(0);
        Fill(c.fish);
        SailInto(&zone->gameObject());
        ASSERT_TRUE(RunUntil([&] { return User()->Money() > 0; }, 10.0f)) << c.percent;
        EXPECT_EQ(User()->Money(), c.paid) << c.percent << "% of " << c.fish * 10;
        SailAway();
        // The money arrives before the crane has finished. The next case needs it back at rest, or
        // its boat would meet a crane still at work.
        ASSERT_TRUE(RunUntil([&] { return static_cast<Zone_Sell2*>(zone)->Step() == -1; }, 10.0f));
    }
}

// Follows one sale through the crane's steps: 0 on entry, 2 with the fish hanging, 3 at the drop,
// where the money is paid, and -1 at rest. The saved load keeps the fish until the payment.
TEST_F(DockTest, TheCraneLiftsTheWholeLoadPaysAtTheDropAndReleasesTwoPerStep) {
    ASSERT_TRUE(StartOnStage(1));
    auto* crane = static_cast<Zone_Sell2*>(Dock()->Zone_Sell());
    Fill(5);
    Game()->StageSave(true, false);  // the load as saved on the way in
    User()->SetMoney(0);
    SailInto(&crane->gameObject());
    EXPECT_EQ(crane->Step(), 0);
    EXPECT_FALSE(CameraFollow::instance()->PlayView());
    ASSERT_TRUE(RunUntil([&] { return crane->Step() == 2; }, 10.0f));
    EXPECT_EQ(Load()->FishCount(), 0);
    EXPECT_EQ(crane->HangingFishCount(), 5u);
    EXPECT_EQ(User()->Money(), 0) << "paid only at the drop";
    ASSERT_TRUE(User()->GetStageSaveData());
    EXPECT_EQ(User()->GetStageSaveData()->loadFishData.size(), 5u) << "unpaid fish stay saved";
    ASSERT_TRUE(RunUntil([&] { return crane->Step() == 3; }, 10.0f));
    EXPECT_EQ(User()->Money(), 50);
    EXPECT_TRUE(User()->GetStageSaveData()->loadFishData.empty());
    // Two fish are let go per step, so after two steps 4 of the 5 are dropped and 1 still hangs.
    for (size_t dropped : {2u, 4u}) {
        Steps(1);
        EXPECT_EQ(crane->DropFishCount(), dropped);
        EXPECT_EQ(crane->HangingFishCount(), 5u - dropped);
    }
    // The last fish goes in a step of its own, and that same step brings the crane back to rest.
    Steps(1);
    EXPECT_EQ(crane->Step(), -1);
    EXPECT_EQ(crane->DropFishCount(), 5u);
    // Slightly more than the four seconds, so the clean-up does not fall right on the edge of the
    // wait.
    Seconds(4.2f);
    EXPECT_EQ(crane->DropFishCount(), 0u) << "cleaned up four seconds later";
}

// Two rules of the queue: a customer without fish does not start the crane or get held by it, and
// one who comes during a sale is served after it. The ship's fish must leave its load without
// adding to the player's money.
TEST_F(DockTest, AnEmptyLoadDoesNotStartTheCraneAndAShipArrivingMeanwhileWaitsItsTurn) {
    ASSERT_TRUE(StartOnStage(1));
    auto* crane = static_cast<Zone_Sell2*>(Dock()->Zone_Sell());
    SailInto(&crane->gameObject());
    EXPECT_EQ(crane->Step(), -1);
    EXPECT_EQ(Player()->InShop(), nullptr);
    SailAway();

    // A second customer: a ship with its own load of two fish.
    engine::GameObject* shipObject = engine::Scene::Current()->CreateGameObject("Ship");
    auto* ship = shipObject->AddComponent<TestShip>();
    engine::GameObject* deck = engine::Scene::Current()->CreateGameObject("Deck", &shipObject->transform());
    auto* shipLoad = deck->AddComponent<FishingLoad>();
    for (int i = 0; i < 4; ++i)
        shipLoad->transforms.emplace_back(
            &engine::Scene::Current()->CreateGameObject("Slot", &deck->transform())->transform());
    // The capacity matches the four slots added just above; the two fish below need places to go
    // to.
    shipLoad->RefreshCapacity(4);
    ship->load = shipLoad;
    shipObject->transform().SetPosition(crane->transform().position() + engine::Vector3(4, 0, 4));
    for (int i = 0; i < 2; ++i) {
        Fish* fish = SpawnFish("Fish_02");
        engine::Transform* slot = nullptr;
        // SaveFish reports the chosen place through slot, and the fish is then hung under it.
        ASSERT_TRUE(shipLoad->SaveFish(fish, slot, false));
        fish->transform().SetParent(slot, false);
    }

    Fill(3);
    User()->SetMoney(0);
    SailInto(&crane->gameObject());
    ASSERT_EQ(crane->Step(), 0);
    // The ship is announced by hand while the crane is already at step 0 for the player, so it has
    // to be put in the queue.
    crane->OnEnter(*ship);
    EXPECT_EQ(crane->WaitCount(), 1u);
    // Steps from 100 up belong to serving a ship, so reaching them means that the player's sale is
    // over and the ship's turn has come.
    ASSERT_TRUE(RunUntil([&] { return crane->Step() >= 100; }, 20.0f))
        << "the ship is served after the player";
    EXPECT_EQ(User()->Money(), 30);
    EXPECT_EQ(crane->WaitCount(), 0u);
    ASSERT_TRUE(RunUntil([&] { return crane->Step() == -1; }, 20.0f));
    EXPECT_EQ(ship->ended, 1);
    EXPECT_EQ(shipLoad->FishCount(), 0);
    EXPECT_EQ(User()->Money(), 30) << "the ship's fish are not paid again";
}

// The boat leaves while its fish are still on board, so the sale has to be called off without
// taking or paying any of them.
TEST_F(DockTest, LeavingBeforeTheCraneReachedTheBoatSendsItBackEmpty) {
    ASSERT_TRUE(StartOnStage(1));
    auto* crane = static_cast<Zone_Sell2*>(Dock()->Zone_Sell());
    Fill(3);
    SailInto(&crane->gameObject());
    ASSERT_EQ(crane->Step(), 0);
    SailAway();
    // Step 2 is also the step in which a load hangs on the crane, so the step alone does not tell
    // whether there was a sale. The fish count and the money below do.
    EXPECT_EQ(crane->Step(), 2);
    EXPECT_FALSE(crane->IsBusy()) << "swinging back empty, a new customer may restart it";
    ASSERT_TRUE(RunUntil([&] { return crane->Step() == -1; }, 10.0f));
    EXPECT_EQ(Load()->FishCount(), 3);
    EXPECT_EQ(User()->Money(), 0);
}

// Fish that have left the boat but are not yet paid belong to neither the load nor the money. A
// save at that moment still has to include them, or ending the game would lose them; both kinds of
// sell zone are tried.
TEST_F(DockTest, ASaleCutShortByTheGameEndingKeepsTheFishInTheSavedLoad) {
    // Restarting is the process ending: nothing is written at quit.
    for (int stageNo : {0, 1}) {
        ASSERT_TRUE(StartOnStage(stageNo));
        Zone_Sell* zone = Dock()->Zone_Sell();
        Fill(5);
        Game()->StageSave(true, false);
        User()->SetMoney(0);
        SailInto(&zone->gameObject());
        // Fish in the air (plain) or on the rope (crane): handed out, not yet paid.
        ASSERT_TRUE(RunUntil([&] { return Load()->FishCount() == 0; }, 10.0f));
        Game()->StageSave(true, false);  // a periodic save in the middle of the sale
        ASSERT_EQ(User()->Money(), 0);
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Load()->FishCount(), 5) << "stage " << stageNo;
        EXPECT_EQ(User()->Money(), 0);
        // The running session is dropped before its save folder is removed, so the next stage
        // starts from an empty save.
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
    }
}

// Money and load have to reach the store in one batch. The outcome after a restart is then either
// 50 and no fish, or 0 and five fish, and never a mix of the two.
TEST_F(DockTest, ASaleSavesItsMoneyAndTheLoadWithoutTheSoldFishTogetherOrNeither) {
    // The fault lands where a kill between the two records would: the money written, the
    // load not yet.
    for (bool fault : {false, true}) {
        SCOPED_TRACE(fault ? "a fault between the records" : "no fault");
        ASSERT_TRUE(StartOnStage(0));
        Zone_Sell* zone = Dock()->Zone_Sell();
        Fill(5);
        Game()->StageSave(true, false);
        User()->SetMoney(0);
        {
            // The block limits how long the store faults last: they are gone before the restart,
            // which has to read the save normally.
            StoreFaults store;
            if (fault) store.FailWhenAllWritten({"GameData", "StageSaveData"});
            SailInto(&zone->gameObject());
            ASSERT_TRUE(RunUntil([&] { return zone->Payments() == 1; }, 10.0f));
            // Checked with and without the fault, because it is the shared batch that makes the
            // two records stand or fall together.
            EXPECT_TRUE(store.OneBatchHolds({"GameData", "StageSaveData"}));
            EXPECT_EQ(store.Failed(), fault);
        }
        ASSERT_TRUE(Restart());
        EXPECT_EQ(User()->Money(), fault ? 0 : 50);
        EXPECT_EQ(Load()->FishCount(), fault ? 5 : 0);
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
    }
}

// Repeats the sale for two boats and four headings, since both change where the captain stands
// relative to the lifted load.
TEST_F(DockTest, TheCranesLoadPassesClearOfTheCaptainWhicheverWayTheBoatLies) {
    ASSERT_TRUE(StartOnStage(1));
    auto* crane = static_cast<Zone_Sell2*>(Dock()->Zone_Sell());
    for (int boatNo : {0, 2}) {  // an open boat and one with a cabin
        for (float heading : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE("boat " + std::to_string(boatNo) + " heading " + std::to_string(heading));
            // The boat is changed and turned away from the pad, so that its later entry starts a
            // new sale.
            SailAway();
            Player()->RefreshBoat(boatNo);
            Player()->Rotate()->SetRotation(engine::Quat::Euler(0.0f, heading, 0.0f));
            Fill(5);
            // Handles and not pointers, because fish may be destroyed while the sale runs; Get is
            // checked for null before each use.
            std::vector<engine::Handle<Fish>> fish;
            for (Fish* f : Load()->LoadFishList()) fish.emplace_back(f);
            ASSERT_EQ(fish.size(), 5u);
            SailInto(&crane->gameObject());
            // Looked up after RefreshBoat, so it belongs to the boat of this case.
            engine::Transform* captain = Boat_()->humanTransform.Get();
            ASSERT_NE(captain, nullptr);
            // From the lift until the drop: no fish comes within the captain's body (about
            // 0.5 to the side, from the deck to above his hat).
            float nearest = 1e9f;
            ASSERT_TRUE(RunUntil(
                [&] {
                    for (const auto& handle : fish)
                        if (Fish* f = handle.Get()) {
                            const engine::Vector3 p = f->transform().position(), c = captain->position();
                            // Fish below the deck or above the hat cannot touch him. With the
                            // captain at height 1, only fish between 0.7 and 3.2 are measured.
                            if (p.y < c.y - 0.3f || p.y > c.y + 2.2f) continue;
                            // The smallest distance across the water over the whole lift is kept,
                            // so a brief close pass is not missed.
                            nearest = std::min(nearest, glm::length(engine::Vector2(p.x - c.x, p.z - c.z)));
                        }
                    return crane->Step() == 3 || crane->Step() == -1;
                },
                15.0f));
            // About 0.5 is the captain's own half width, which leaves a gap of roughly 0.2.
            EXPECT_GT(nearest, 0.7f) << "a lifted fish passes " << nearest << " from the captain";
            // The crane has to be at rest before the next heading starts a new sale.
            ASSERT_TRUE(RunUntil([&] { return crane->Step() == -1; }, 10.0f));
        }
    }
}
