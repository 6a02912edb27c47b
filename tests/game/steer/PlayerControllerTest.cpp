/*
 * Steers the boat with a scripted stick and checks its speed, its heading and what happens to the
 * load when the boat is changed. Hold and Release set the stick, and RunFixedSteps then plays
 * steps of 0.02 s, so 20 steps are 0.4 s. The boat tests fill a large boat, switch to a smaller
 * one and compare the fish kept and the money paid with the counts taken before the switch.
 */
#include "SeaGame.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/Effect_Money.h"

namespace {
float Speed(SeaGame& game) {
    return game.Player()->MoveSpeed();
}
}  // namespace

TEST_F(SeaGameTest, DisablingControlStopsTheBoatAtOnceAndKeepsItsHeading) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    game.Hold({1.0f, 0.0f});
    game.RunFixedSteps(60);
    ASSERT_GT(Speed(game), 0.0f);
    float heading = game.Player()->Heading();
    game.Player()->SetEnableControl(false);
    // Read before another step runs, so the call itself has to clear the speed. The stick is still
    // held, and the five steps after this show that it no longer moves the boat.
    EXPECT_EQ(Speed(game), 0.0f);
    game.RunFixedSteps(5);
    EXPECT_EQ(Speed(game), 0.0f);
    EXPECT_NEAR(game.Player()->Heading(), heading, 0.01f);
    EXPECT_FALSE(game.Player()->CurBoat()->EnableGetFish);
}

TEST_F(SeaGameTest, ReleasedAtFullSpeedTheBoatRestsAfterPointFourSecondsStillTurning) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    PlayerController* player = game.Player();
    game.Hold({0.0f, 1.0f});
    // 40 steps are 0.8 s, enough to reach full speed. The time to rest is measured from there, so
    // the exact speed is asserted first.
    game.RunFixedSteps(40);
    ASSERT_FLOAT_EQ(Speed(game), player->MaxSpeed());
    // Pushed hard right, then let go at once: the boat coasts on, turning towards +x.
    game.Hold({1.0f, 0.0f});
    // One step is enough to give the boat a new direction while it has hardly slowed. The turn
    // seen after the release comes from this push.
    game.RunFixedSteps(1);
    game.Release();
    float headingAtRelease = player->Heading();
    game.RunFixedSteps(19);  // 0.38 s
    EXPECT_GT(Speed(game), 0.0f);
    EXPECT_GT(player->Heading(), headingAtRelease + 5.0f);
    game.RunFixedSteps(1);  // 0.40 s after the release
    EXPECT_NEAR(Speed(game), 0.0f, 1e-4f);
    // The speed alone could read zero while the boat still drifts, so the position is compared
    // over ten more steps as well.
    engine::Vector3 rest = game.Position();
    game.RunFixedSteps(10);
    EXPECT_NEAR(engine::Vec::Distance(game.Position(), rest), 0.0f, 1e-3f);
}

TEST_F(SeaGameTest, AStickInsideTheDeadZoneDoesNotStartTheBoatButAMovingBoatKeepsAccelerating) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    // This push is too small to start a boat at rest. The later one of 0.005 is smaller still, yet
    // the moving boat gains speed, so the dead zone counts only for starting.
    game.Hold({0.01f, 0.0f});
    game.RunFixedSteps(20);
    EXPECT_EQ(Speed(game), 0.0f);
    EXPECT_FALSE(game.Player()->IsMove());

    game.Hold({0.0f, 1.0f});
    game.RunFixedSteps(3);
    float moving = Speed(game);
    ASSERT_GT(moving, 0.0f);
    game.Hold({0.005f, 0.0f});  // finger still down, almost centred
    game.RunFixedSteps(3);
    EXPECT_GT(Speed(game), moving);
    EXPECT_TRUE(game.Player()->IsMove());
}

TEST_F(SeaGameTest, TheBoatSailsAlongItsHeadingTowardsTheStick) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    engine::Vector3 start = game.Position();
    game.Hold({1.0f, 0.0f});
    // 150 steps are 3 s, time to turn and then cover some distance. A heading of 90 degrees is +x,
    // as 0 is +z.
    game.RunFixedSteps(150);
    engine::Vector3 moved = game.Position() - start;
    EXPECT_GT(moved.x, 5.0f);
    EXPECT_NEAR(game.Position().y, start.y, 1e-3f);
    EXPECT_NEAR(game.Player()->Heading(), 90.0f, 2.0f);
}

TEST_F(SeaGameTest, RequestingTheBoatAlreadyBuiltChangesNothing) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    // A rebuilt boat would be another object, so comparing the pointers shows whether the request
    // was ignored.
    Boat* boat = game.Player()->CurBoat();
    game.Player()->RefreshBoat(game.Player()->CurBoatType());
    game.engine.RunFrames(2);
    EXPECT_EQ(game.Player()->CurBoat(), boat);
}

TEST_F(SeaGameTest, ASmallerBoatTakesWhatFitsAndRefundsTheRestWithFlyingCoins) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UserDataManager* user = UserDataManager::instance();
    // The largest capacity there is, so only the boat's slots limit the load.
    user->SetUpgradeLv(UpgradeType::BoatCapacity,
                       DataManager::instance()->GetUpgradeDataMaxLv(UpgradeType::BoatCapacity));
    PlayerController* player = game.Player();
    player->RefreshBoat(1);  // the second boat: more slots than the first
    player->RefreshBoatCapacity();
    Boat* big = player->CurBoat();
    ASSERT_NE(big, nullptr);
    int bigSlots = static_cast<int>(big->FishingLoad()->transforms.size());
    // Every slot gets the same kind of fish, so the price of one fish is enough to work out the
    // whole refund.
    big->SetStageSaveData(std::vector<int>(static_cast<size_t>(bigSlots), ToInt(FishType::Fish_01)));
    ASSERT_EQ(big->FishingLoad()->FishCount(), bigSlots);
    // The price and the money are read before the switch, while the big boat still carries its
    // load and nothing has been refunded.
    int price = big->FishingLoad()->LoadFishList().front()->Price();
    int moneyBefore = user->Money();

    player->RefreshBoat(0);
    Boat* small = player->CurBoat();
    ASSERT_NE(small, big);
    int smallSlots = static_cast<int>(small->FishingLoad()->transforms.size());
    ASSERT_LT(smallSlots, bigSlots);
    EXPECT_EQ(small->FishingLoad()->FishCount(), smallSlots);
    // Only the fish that found no slot are paid for. With 15 slots against 12 and a price of 10,
    // the money would grow by 30.
    EXPECT_EQ(user->Money(), moneyBefore + (bigSlots - smallSlots) * price);
    // The refund flies to the counter as coins.
    int flying = 0;
    for (Effect_Money* coin : game.engine.scene().FindObjectsOfType<Effect_Money>())
        if (coin->Process() < 3) ++flying;
    EXPECT_GT(flying, 0);
    // The load is counted again after two steps, so a fish added or dropped late would show.
    game.RunFixedSteps(2);
    EXPECT_EQ(small->FishingLoad()->FishCount(), smallSlots);
}

TEST_F(SeaGameTest, ALoadMovedToABoatOfSmallerCapacityThanSlotsKeepsTheCapacityAndRefundsTheRest) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    UserDataManager* user = UserDataManager::instance();
    // At the lowest level the capacity is below the number of slots, so here the capacity limits
    // the load and not the slots.
    user->SetUpgradeLv(UpgradeType::BoatCapacity, 0);
    PlayerController* player = game.Player();
    player->RefreshBoat(1);
    Boat* big = player->CurBoat();
    ASSERT_NE(big, nullptr);
    int bigSlots = static_cast<int>(big->FishingLoad()->transforms.size());
    big->SetStageSaveData(std::vector<int>(static_cast<size_t>(bigSlots), ToInt(FishType::Fish_01)));
    // The saved load fills every slot of the big boat even at this low level, because restoring it
    // is not cut to the capacity. That leaves more fish than the small boat may take.
    ASSERT_EQ(big->FishingLoad()->FishCount(), bigSlots);
    int price = big->FishingLoad()->LoadFishList().front()->Price();
    int moneyBefore = user->Money();

    player->RefreshBoat(0);
    Boat* small = player->CurBoat();
    ASSERT_NE(small, big);
    const int capacity = small->FishingLoad()->Capacity();
    // Without this gap the test would only repeat the case where the slots run out. With 12 slots
    // and a capacity of 5, say, 5 fish must stay and the rest be paid for.
    ASSERT_LT(capacity, static_cast<int>(small->FishingLoad()->transforms.size()));
    EXPECT_EQ(capacity, GameManager::instance()->GetBoatCapacity());
    EXPECT_EQ(small->FishingLoad()->FishCount(), capacity);
    EXPECT_EQ(user->Money(), moneyBefore + (bigSlots - capacity) * price);
}
