// Changing the boat or its rods while rods are catching and caught fish are flying leaves
// nothing of the old boat behind.

#include <gtest/gtest.h>

#include "tests/game/sea/SeaFixture.h"

namespace {
// These tests swap the boat or rods while something still points at the old boat: rods holding
// fish and gauges, or a fish flying to a slot. Each one puts fish in reach, steps the game to the
// wanted moment, makes the change and then reads rods, gauge pool and load again.
class BoatChangeTest : public SeaTest {
protected:
    // The fish goes 1.5 ahead of the player, and dx shifts it sideways so that two fish don't
    // share a spot.
    Fish* NearBoat(const std::string& prefab, float dx = 0.0f) {
        engine::Vector3 p = Player()->transform().position();
        return SpawnFish(prefab, {p.x + dx, -0.05f, p.z + 1.5f});
    }
    // Counts rods that hold a target, so it can be checked against the boat's own FishingCount.
    int Catching() const {
        int n = 0;
        for (int i = 0; i < Boat_()->RodCount(); ++i) n += Boat_()->Rod(i)->Target() ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(BoatChangeTest, ChangingTheBoatMidCatchHandsTheGaugesBackAndTheNewBoatTakesTheFishAgain) {
    WriteUpgradeTable("RodCount", "0,2,0,Free\n");
    ASSERT_TRUE(Start());
    ClearSea();
    NearBoat("Fish_30", -0.5f);  // far too strong to be caught soon
    NearBoat("Fish_29", 0.5f);
    Steps(2);
    ASSERT_EQ(Catching(), 2);
    // Taken while both catches hold a gauge, so getting both back reads as this number plus two.
    const size_t idleWhileCatching = Hud()->IdleGauges();
    Player()->RefreshBoat(3);
    // A single step shows the pool with the gauges returned. After three more, the new rods have
    // taken two out again.
    Steps(1);
    EXPECT_EQ(Hud()->IdleGauges(), idleWhileCatching + 2) << "the old rods' gauges are back in the pool";
    Steps(3);
    EXPECT_EQ(Boat_()->FishingCount(), 2);
    EXPECT_EQ(Catching(), 2) << "the new boat's rods took the fish in range";
    EXPECT_EQ(Hud()->IdleGauges(), idleWhileCatching) << "and took their gauges from the pool";
}

TEST_F(BoatChangeTest, FishFlyingToTheOldBoatLandOnTheNewOneAndTheLoadCountsOnlyWhatItHolds) {
    ASSERT_TRUE(Start());
    ClearSea();
    // Two fish already lie in slots 0 and 1, so the next catch flies to slot 2 and makes the count
    // three.
    Boat_()->SetStageSaveData({0, 0});
    NearBoat("Fish_01");
    // Run until the caught fish is in the air towards its slot.
    Fish* flying = nullptr;
    // A flying fish is already in the load list, which is why the search can find it there. The
    // limit of 200 steps keeps a catch that never comes from hanging the test.
    for (int i = 0; i < 200 && !flying; ++i) {
        Steps(1);
        for (Fish* fish : Load()->LoadFishList())
            if (fish->State() == FishState::Fly) flying = fish;
    }
    ASSERT_NE(flying, nullptr);
    // The handle is tested before it is read, since a plain pointer would dangle if the fish had
    // gone with the old boat.
    engine::Handle<Fish> watched(flying);
    Player()->RefreshBoat(1);
    Steps(30);
    ASSERT_TRUE(watched.Get()) << "the fish survived the old boat";
    EXPECT_EQ(watched->State(), FishState::Die);
    EXPECT_EQ(watched->transform().parent(), Load()->GetTarget(2));
    EXPECT_EQ(Load()->FishCount(), 3);
    EXPECT_EQ(static_cast<int>(Load()->LoadFishList().size()), 3);
}

TEST_F(BoatChangeTest, AFishDestroyedOnItsWayIsNotCountedAndItsSlotIsTakenAgain) {
    ASSERT_TRUE(Start());
    ClearSea();
    Boat_()->SetStageSaveData({0, 0, 0});
    std::vector<Fish*> fish = Load()->LoadFishList();
    ASSERT_EQ(Load()->FishCount(), 3);
    session->engine.scene().Destroy(&fish[2]->gameObject());
    Steps(1);
    EXPECT_EQ(Load()->FishCount(), 2);
    EXPECT_TRUE(Load()->EnableSave());
    Fish* next = SpawnFish("Fish_01");
    engine::Transform* slot = nullptr;
    ASSERT_TRUE(Load()->SaveFish(next, slot, false));
    // With the count back at two, the next fish gets the slot at index 2 that the destroyed one
    // held.
    EXPECT_EQ(slot, Load()->GetTarget(2));
    EXPECT_EQ(Load()->FishCount(), 3);
}
