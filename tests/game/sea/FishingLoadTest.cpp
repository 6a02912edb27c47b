// The fish load: slots in order, the unique fish's column swap, selling at once and the
// paced batches, and the capacity rule.

#include <map>

#include "SeaFixture.h"

namespace {
// A load of `slots` slots on an object of its own, beside the boat.
FishingLoad* MakeLoad(int slots, int capacity) {
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject("TestLoad");
    auto* load = object->AddComponent<FishingLoad>();
    for (int i = 0; i < slots; ++i) {
        engine::GameObject* slot =
            engine::Scene::Current()->CreateGameObject("Slot" + std::to_string(i), &object->transform());
        // Slots form two columns: i % 2 picks the column and the whole-number i / 2 the row. Slot
        // 5 lies at x 1 and height 0.6, straight above slots 1 and 3.
        slot->transform().SetLocalPosition({static_cast<float>(i % 2), 0.3f * (i / 2), 0.0f});
        load->transforms.emplace_back(&slot->transform());
    }
    // The capacity comes after the slots are added, because a load never holds more than it has
    // slots.
    load->RefreshCapacity(capacity);
    return load;
}

// The slot comes back through the second argument. A refused save is reported as a test failure,
// but the test runs on with whatever slot was set.
engine::Transform* Store(FishingLoad* load, Fish* fish) {
    engine::Transform* slot = nullptr;
    EXPECT_TRUE(load->SaveFish(fish, slot, false));
    return slot;
}
}  // namespace

// The unique fish stays on top of its column by changing places. With it in slot 0, fish 1 takes
// slot 1; fish 2 takes slot 0 and the unique fish goes up to 2; fish 3 takes slot 3; fish 4 takes
// slot 2 and the unique fish goes up to 4.
TEST_F(SeaTest, AUniqueFishInSlotZeroMovesUpItsColumnAndTheOtherColumnIsUntouched) {
    ASSERT_TRUE(Start());
    FishingLoad* load = MakeLoad(8, 8);
    Fish* unique = SpawnFish("Mermaid");
    engine::Transform* first = Store(load, unique);
    ASSERT_EQ(first, load->GetTarget(0));
    // Store only assigns a slot here, so the test lays the fish down by hand, as a landing would.
    // A unique fish still in flight is redirected instead, which a later test covers.
    unique->transform().SetParent(first, false);
    unique->SetFishState(FishState::Die);
    // While a unique fish is aboard, no other is allowed; the sale test below sees this turn true
    // again.
    EXPECT_FALSE(load->EnableUniqueFish());
    for (int s = 1; s <= 6; ++s) {
        Fish* fish = SpawnFish("Fish_01");
        engine::Transform* slot = Store(load, fish);
        if (s % 2 == 0) {
            EXPECT_EQ(slot, load->GetTarget(s - 2)) << "slot " << s << " takes the unique fish's place";
            EXPECT_EQ(unique->transform().parent(), load->GetTarget(s))
                << "the unique fish moves to slot " << s;
            EXPECT_EQ(fish->transform().parent(), load->GetTarget(s - 2));
        } else {
            EXPECT_EQ(slot, load->GetTarget(s)) << "slot " << s << " is not in the unique column";
            // After an odd slot the unique fish still lies where the last even one put it: slot 0
            // for s = 1, slot 2 for s = 3.
            EXPECT_EQ(unique->transform().parent(), load->GetTarget(s - 1));
        }
    }
}

// Starting slots 2, 3 and 5 cover both columns. From slot 3, fish 4 takes slot 4, fish 5 takes
// slot 3 and the unique fish moves to 5, then fish 7 takes slot 5 and it moves to 7.
TEST_F(SeaTest, AUniqueFishCaughtThirdOrLaterStillMovesUpItsColumn) {
    ASSERT_TRUE(Start());
    for (int uniqueSlot : {2, 3, 5}) {
        FishingLoad* load = MakeLoad(10, 10);
        for (int s = 0; s < uniqueSlot; ++s) Store(load, SpawnFish("Fish_01"));
        Fish* unique = SpawnFish("Mermaid");
        engine::Transform* first = Store(load, unique);
        ASSERT_EQ(first, load->GetTarget(uniqueSlot)) << "unique fish in slot " << uniqueSlot;
        unique->transform().SetParent(first, false);
        unique->SetFishState(FishState::Die);
        int top = uniqueSlot;  // the slot the unique fish lies on
        for (int s = uniqueSlot + 1; s < 10; ++s) {
            Fish* fish = SpawnFish("Fish_01");
            engine::Transform* slot = Store(load, fish);
            if (s % 2 == uniqueSlot % 2) {
                // The new fish is compared with the old top before top moves on, since it gets the
                // place that the unique fish has just left.
                EXPECT_EQ(slot, load->GetTarget(top)) << "slot " << s << " takes the unique fish's place";
                top = s;
                EXPECT_EQ(unique->transform().parent(), load->GetTarget(top))
                    << "unique fish from slot " << uniqueSlot << " moves to slot " << s;
            } else {
                EXPECT_EQ(slot, load->GetTarget(s)) << "slot " << s << " is not in the unique column";
            }
        }
    }
}

TEST_F(SeaTest, AFlyingUniqueFishIsRedirectedToTheNewSlotOfItsColumn) {
    ASSERT_TRUE(Start());
    FishingLoad* load = MakeLoad(6, 6);
    auto* unique = static_cast<Fish_Unique*>(SpawnFish("Mermaid"));
    engine::Transform* first = Store(load, unique);
    unique->SetFly(first, nullptr, false);
    // This fish goes to the other column, so the flight keeps its target. The next one belongs to
    // the unique fish's column: it is given slot 0, and the flight is turned to slot 2.
    Store(load, SpawnFish("Fish_01"));
    engine::Transform* third = Store(load, SpawnFish("Fish_01"));
    EXPECT_EQ(third, first);
    EXPECT_EQ(unique->FlyTarget(), load->GetTarget(2));
}

TEST_F(SeaTest, SellingAtOnceListsTheUniqueFishLastAndSumsThePrices) {
    ASSERT_TRUE(Start());
    FishingLoad* load = MakeLoad(8, 8);
    // The unique fish is stored first on purpose, so that its last place in the sold list cannot
    // come from storing order.
    Store(load, SpawnFish("Mermaid"));
    for (int i = 0; i < 3; ++i) Store(load, SpawnFish("Fish_02"));
    engine::GameObject* buyer = engine::Scene::Current()->CreateGameObject("Buyer");
    buyer->transform().SetPosition({20.0f, 0.0f, 5.0f});
    std::vector<engine::Handle<Fish>> sold;
    int money = 0;
    load->SellFish(&buyer->transform(), sold, money);
    ASSERT_EQ(sold.size(), 4u);
    EXPECT_NE(dynamic_cast<Fish_Unique*>(sold.back().Get()), nullptr);
    for (size_t i = 0; i + 1 < sold.size(); ++i) EXPECT_EQ(sold[i]->FishType(), FishType::Fish_02);
    EXPECT_EQ(money, 600 + 3 * 12);
    EXPECT_EQ(load->FishCount(), 0);
    EXPECT_TRUE(load->EnableUniqueFish());
    EXPECT_EQ(buyer->transform().position(), engine::Vector3(20.0f, 0.0f, 5.0f));
    EXPECT_EQ(sold.front()->transform().parent(), &buyer->transform());
    // Each type sold for the first time joins the aquarium records.
    EXPECT_TRUE(User()->IsContainsAquariumFish(FishType::Fish_02));
    EXPECT_TRUE(User()->IsContainsAquariumFish(FishType::Mermaid));
}

TEST_F(SeaTest, ThePacedSaleHandsOutThreeThreeAndOneLastCaughtFirst) {
    ASSERT_TRUE(Start());
    FishingLoad* load = MakeLoad(8, 8);
    std::vector<Fish*> stored;
    for (int i = 0; i < 7; ++i) {
        stored.push_back(SpawnFish("Fish_01"));
        Store(load, stored.back());
    }
    std::vector<Fish*> order;
    std::map<int64_t, int> perFrame;
    int arrivals = 0;
    // Each fish is handed to the first callback with a start function, and the second callback
    // runs on arrival. Both write to locals of this test, so the sale has to finish within the
    // second that follows.
    load->SellFish(
        true,
        [&](Fish* fish, FishingLoad::StartCallback start) {
            order.push_back(fish);
            ++perFrame[engine::Time::frameCount()];
            start(nullptr);  // no destination: it arrives at once
        },
        [&](Fish*) { ++arrivals; }, false, 0.1f);
    Seconds(1.0f);
    ASSERT_EQ(order.size(), 7u);
    // Stored order is reversed: the first fish handed out is stored[6], the last is stored[0].
    for (int i = 0; i < 7; ++i) EXPECT_EQ(order[i], stored[6 - i]);
    std::vector<int> batches;
    std::vector<int64_t> frames;
    for (auto [frame, count] : perFrame) batches.push_back(count), frames.push_back(frame);
    // Counts are grouped by frame number, and the map keeps frames in rising order, so the batches
    // appear in the order they were sold.
    EXPECT_EQ(batches, (std::vector<int>{3, 3, 1}));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 5);  // 0.1 s of 0.02 s frames
    EXPECT_EQ(frames[2] - frames[1], 5);
    EXPECT_EQ(arrivals, 7);
    EXPECT_FALSE(load->IsSelling());
}

TEST_F(SeaTest, ACapacityUpgradeNeverRaisesTheCapacityAboveTheSlots) {
    // Level 1 asks for 400 places, far more than the boat has slots, so the limit is what decides
    // the result.
    WriteUpgradeTable("BoatCapacity", "0,5,0,Free\n1,400,10,Money\n");
    ASSERT_TRUE(Start());
    const int slots = Load()->SettingCount();
    EXPECT_EQ(Load()->Capacity(), 5);
    User()->SetUpgradeLv(UpgradeType::BoatCapacity, 1);
    Player()->RefreshBoatCapacity();
    EXPECT_EQ(Load()->Capacity(), slots);
    engine::Transform* slot = nullptr;
    for (int i = 0; i < slots; ++i) ASSERT_TRUE(Load()->SaveFish(SpawnFish("Fish_01"), slot, false));
    // The slot variable still holds the last slot given out, so the null below shows that a
    // refused save clears it.
    EXPECT_FALSE(Load()->SaveFish(SpawnFish("Fish_01"), slot, false));
    EXPECT_EQ(slot, nullptr);
}
