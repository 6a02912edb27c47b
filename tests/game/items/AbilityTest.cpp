// The timed abilities: the registry, the HUD countdowns and the stat changes while they run.

#include "game/flow/GameStateDump.h"
#include "tests/game/items/ItemsFixture.h"

// Minutes are the whole sixties and seconds the rest, each padded to two digits: 65 is 1 * 60 + 5,
// so "01:05". The cases sit on both sides of the minute change and at zero.
TEST_F(ItemsTest, TheCountdownTextIsMinutesAndSecondsOfTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{65, "01:05"}, {64, "01:04"},  {60, "01:00"},  {59, "00:59"},
                 {0, "00:00"},  {600, "10:00"}, {3599, "59:59"}};
    for (const Case& c : cases) EXPECT_EQ(UIRewardTimeController::TimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(ItemsTest, ACountdownOf65SecondsReads0105Then0104AndEndsWithTheStatBackToNormal) {
    ASSERT_TRUE(Start());
    // The ratio of 2.0 lies above full progress, so no catch can drop this box; the ability starts
    // only through the direct call below. The last value is the running time in seconds.
    Items()->itemRvDatas = {Record(ItemType::BoatSpeedUp, 2.0f, 1, 65)};
    const float normal = Player()->MaxSpeed();
    Items()->RegistItemRv(ItemType::BoatSpeedUp);
    EXPECT_TRUE(Game()->IsRegistItem(ItemType::BoatSpeedUp));
    EXPECT_GT(Player()->MaxSpeed(), normal);  // the refresh ran at the start
    EXPECT_TRUE(Countdowns()->IsShown(ItemType::BoatSpeedUp));
    EXPECT_EQ(Countdowns()->ShownTime(ItemType::BoatSpeedUp), "01:05");
    // The extra half second keeps each later check midway between two ticks: after 1.5 s one tick
    // has passed and 64 are left, after 64.5 s one is left, and after 65.5 s the ability is over.
    Seconds(1.5f);
    EXPECT_EQ(Countdowns()->ShownTime(ItemType::BoatSpeedUp), "01:04");
    EXPECT_EQ(Items()->SecondsLeft(ItemType::BoatSpeedUp), 64);
    Seconds(63.0f);
    EXPECT_EQ(Countdowns()->ShownTime(ItemType::BoatSpeedUp), "00:01");
    EXPECT_TRUE(Game()->IsRegistItem(ItemType::BoatSpeedUp));
    Seconds(1.0f);
    EXPECT_FALSE(Game()->IsRegistItem(ItemType::BoatSpeedUp));
    EXPECT_FALSE(Countdowns()->IsShown(ItemType::BoatSpeedUp));
    // -1 marks an ability that is not running, as distinct from one with 0 seconds left.
    EXPECT_EQ(Items()->SecondsLeft(ItemType::BoatSpeedUp), -1);
    EXPECT_FLOAT_EQ(Player()->MaxSpeed(), normal);  // and at the end
}

// Registering an ability resets the ones already running to their full time, whether the new one
// is of another type or the same. Both cases expect the same result for the speed ability.
TEST_F(ItemsTest, TakingAnyAbilityRestartsEveryRunningCountdownFromItsFullTime) {
    struct Case {
        const char* what;
        ItemType second;
    } cases[] = {{"another ability", ItemType::CapacityInfinity}, {"the same again", ItemType::BoatSpeedUp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh session for each case, so no countdown is carried over from the case before.
        ASSERT_TRUE(Restart());
        Items()->itemRvDatas = {Record(ItemType::BoatSpeedUp, 2.0f, 1, 60),
                                Record(ItemType::CapacityInfinity, 2.0f, 1, 30)};
        Items()->RegistItemRv(ItemType::BoatSpeedUp);
        // 40 of the 60 ticks have passed, which leaves 20.
        Seconds(40.5f);
        ASSERT_EQ(Items()->SecondsLeft(ItemType::BoatSpeedUp), 20);
        Items()->RegistItemRv(c.second);
        EXPECT_EQ(Items()->SecondsLeft(ItemType::BoatSpeedUp), 60);
        EXPECT_EQ(Countdowns()->ShownTime(ItemType::BoatSpeedUp), "01:00");
        if (c.second == ItemType::CapacityInfinity) {
            EXPECT_EQ(Items()->SecondsLeft(ItemType::CapacityInfinity), 30);
            // The largest int stands for a boat without a limit while the capacity ability runs.
            EXPECT_EQ(Game()->GetBoatCapacity(), 2147483647);
        }
        // Still running well after the 20 s that were left.
        Seconds(30.5f);
        // 71 s have passed since the first registration, more than its 60, so it can only be
        // running because of the restart. 30 ticks after that restart 30 are left, while the 30 s
        // capacity ability, where it was taken, has just run out.
        EXPECT_TRUE(Game()->IsRegistItem(ItemType::BoatSpeedUp));
        EXPECT_EQ(Items()->SecondsLeft(ItemType::BoatSpeedUp), 30);
        EXPECT_FALSE(Game()->IsRegistItem(ItemType::CapacityInfinity));
    }
}

TEST_F(ItemsTest, TheNewestCountdownIsListedLastUnderTheOthers) {
    ASSERT_TRUE(Start());
    Items()->itemRvDatas = {Record(ItemType::FishVauleUp, 2.0f), Record(ItemType::FishingOverPower, 2.0f)};
    Items()->RegistItemRv(ItemType::FishVauleUp);
    Items()->RegistItemRv(ItemType::FishingOverPower);
    // The positions compared below are read after a step has run with both countdowns listed.
    Steps(1);
    engine::GameObject* first = Countdowns()->itemTimes[ToInt(ItemType::FishVauleUp)].Get();
    engine::GameObject* second = Countdowns()->itemTimes[ToInt(ItemType::FishingOverPower)].Get();
    EXPECT_LT(first->transform().GetSiblingIndex(), second->transform().GetSiblingIndex());
    // The y axis points up, so the older countdown with the larger y stands above the newer one.
    EXPECT_GT(first->transform().position().y, second->transform().position().y);
    EXPECT_FALSE(Countdowns()->IsShown(ItemType::CapacityInfinity));
    // While the overpower ability runs, the fishing power reads as -1, a marker and not a strength
    // to compare with.
    EXPECT_FLOAT_EQ(Game()->GetFishingPower(), -1.0f);
}

TEST_F(ItemsTest, TheStateDumpListsTheRunningAbilitiesAndTheBoxesOfTheStage) {
    ASSERT_TRUE(Start());
    ClearSea();
    Items()->itemRvDatas = {Record(ItemType::CapacityInfinity, 2.0f, 1, 90)};
    Items()->RegistItemRv(ItemType::CapacityInfinity);
    Seconds(2.5f);
    MoveBoat(40.0f, 10.0f);
    // The dump is built with no step in between, so the box is still in the air and must be
    // reported as not landed.
    DropBox(ItemType::BoatSpeedUp, 3.0f);
    auto dump = nlohmann::json::parse(GameStateDump::Build());
    const auto& items = dump["items"];
    ASSERT_TRUE(items.is_object()) << dump.dump();
    ASSERT_EQ(items["abilities"].size(), 1u);
    EXPECT_EQ(items["abilities"][0]["ItemType"], "CapacityInfinity");
    // Two whole ticks in 2.5 s: 90 - 2 = 88.
    EXPECT_EQ(items["abilities"][0]["seconds"], 88);
    ASSERT_EQ(items["boxes"].size(), 1u);
    EXPECT_EQ(items["boxes"][0]["ItemType"], "BoatSpeedUp");
    EXPECT_EQ(items["boxes"][0]["landed"], false);
    // The box may lie up to its range of 3 to either side of the boat's x of 40; the extra 0.01
    // allows for rounding.
    EXPECT_NEAR(items["boxes"][0]["x"].get<float>(), 40.0f, 3.01f);
    EXPECT_TRUE(items.contains("merchant"));
}
