// The aquarium's coin economy: offline coins at load, production bounded by the free
// capacity, automatic collection, collection of coins and the stat multipliers.

#include <iterator>
#include <sstream>

#include "AquariumFixture.h"
#include "engine/sdk/HouseDeviceServices.h"
#include "engine/sdk/Sdk.h"

namespace {
constexpr FishType kMinuteFish = FishType::Fish_04;  // a coin every 60 s
}

TEST_F(AquariumTest, TheTimeTheGameWasClosedBecomesCoinsUpToTheFreeCapacity) {
    struct Case {
        const char* name;
        int lastCoinAgo;
        int savedCoins;
        int autoEndedAgo;  // 0: never bought
        int newCoins;
        int paidPeriods;  // paid at once for the time inside the automatic window
        int lastCoinAgoAfter;
        float nextKey;
    };
    const Case cases[] = {
        {"5 free slots", 150, 0, 0, 2, 0, 30, 30.0f},
        {"1 free slot", 150, 4, 0, 1, 0, 90, -30.0f},
        {"automatic window ended 100 s ago", 250, 0, 100, 2, 2, 10, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        ASSERT_EQ(Aquarium()->MaxCoinCount(), 5);
        KeepFish(kMinuteFish, c.lastCoinAgo);
        const int amount = Aquarium()->GetGenerateMoney(kMinuteFish);
        ASSERT_GT(amount, 0);
        for (int i = 0; i < c.savedCoins; ++i) User()->AddAquariumCoinData(7);
        if (c.autoEndedAgo > 0) {
            const DateTime real = now;
            now = real - std::chrono::seconds(c.autoEndedAgo) - std::chrono::minutes(30);
            User()->SetAutoCollectTime(30);
            now = real;
        }
        const int money = User()->Money();
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Aquarium()->CurCoinCount(), c.savedCoins + c.newCoins);
        EXPECT_EQ(static_cast<int>(User()->GetAquariumCoins().size()), c.savedCoins + c.newCoins);
        EXPECT_EQ(User()->Money() - money, c.paidPeriods * amount);
        EXPECT_EQ(LastCoinAge(kMinuteFish), c.lastCoinAgoAfter);
        // Less the game time run since the load.
        EXPECT_NEAR(KeyOf(kMinuteFish), c.nextKey, 1.0f);
        EXPECT_LE(KeyOf(kMinuteFish), c.nextKey);
        int made = 0;
        for (FishCoin* coin : Aquarium()->Coins()) made += coin->Money() == amount ? 1 : 0;
        EXPECT_EQ(made, c.newCoins);
        session.reset();
    }
}

TEST_F(AquariumTest, AClockSetBackNeitherCrashesNorMintsCoins) {
    ASSERT_TRUE(Start());
    KeepFish(kMinuteFish, 0);
    User()->SetAutoCollectTime(30);  // a window bought now
    // The device's clock goes back a day: the saved times now lie in the future.
    AdvanceClock(-24 * 3600);
    const int money = User()->Money();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
    EXPECT_EQ(User()->Money(), money);
    // The fish starts a fresh period instead of waiting out the day.
    EXPECT_NEAR(KeyOf(kMinuteFish), 60.0f, 1.0f);
    // The window reaches no further than the longest one the table sells (240 min).
    EXPECT_LE(Aquarium()->AutoCollectSecondsLeft(), 240 * 60);
    EXPECT_GT(Aquarium()->AutoCollectSecondsLeft(), 0);
    // The clock is put right again: the round trip has made neither coins nor money.
    AdvanceClock(24 * 3600);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
    EXPECT_EQ(User()->Money(), money);
    EXPECT_FALSE(Aquarium()->IsRemainAutoCollect());
}

TEST_F(AquariumTest, AFullTankKeepsItsTimeAndTheMostOverdueFishFillsTheFirstFreeSlot) {
    struct Case {
        const char* name;
        FishType first, second;
        int secondLastCoinAgo;
        FishType producer;
    };
    const Case cases[] = {
        {"lowest key", FishType::Fish_04, FishType::Fish_01, 0, FishType::Fish_01},
        {"equal keys: the one filed first", FishType::Fish_02, FishType::Fish_04, 20, FishType::Fish_02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        KeepFish(c.first, 0);
        KeepFish(c.second, c.secondLastCoinAgo);
        for (int i = 0; i < 5; ++i) User()->AddAquariumCoinData(3);
        ASSERT_TRUE(Restart());
        ASSERT_EQ(Aquarium()->CurCoinCount(), 5);
        const float firstKey = KeyOf(c.first), secondKey = KeyOf(c.second);
        // Ten minutes at sea with a full tank: nothing is made, the time piles up.
        Aquarium()->FrameStep(600.0f);
        EXPECT_EQ(Aquarium()->CurCoinCount(), 5);
        EXPECT_FLOAT_EQ(KeyOf(c.first), firstKey);
        const float piled = Aquarium()->StackTime();  // the ten minutes and the frames since the load
        EXPECT_GE(piled, 600.0f);
        Aquarium()->GetCoin(Aquarium()->Coins().front());
        Aquarium()->FrameStep(0.02f);
        Aquarium()->FrameStep(0.02f);
        EXPECT_EQ(Aquarium()->CurCoinCount(), 5);
        EXPECT_EQ(Aquarium()->Coins().back()->Money(), Aquarium()->GetGenerateMoney(c.producer));
        const FishType other = c.producer == c.first ? c.second : c.first;
        const float otherKey = other == c.first ? firstKey : secondKey;
        EXPECT_NEAR(KeyOf(other), otherKey - piled - 0.04f, 1e-3f);
        const auto& flocks = Aquarium()->FlockDatas();
        const float period = flocks[c.producer == c.first ? 0 : 1].GenerateEffectTimeMax;
        EXPECT_FLOAT_EQ(KeyOf(c.producer), period);
        session.reset();
    }
}

TEST_F(AquariumTest, ANewFishKeptAtSeaGetsAFullPeriodBeforeItsFirstCoin) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(kMinuteFish);
    ASSERT_EQ(Aquarium()->FlockDatas().size(), 1u);
    Aquarium()->FrameStep(59.5f);
    Aquarium()->FrameStep(0.4f);
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
    Aquarium()->FrameStep(0.2f);  // due now: made in the next step
    Aquarium()->FrameStep(0.01f);
    ASSERT_EQ(Aquarium()->CurCoinCount(), 1);
    EXPECT_FALSE(Aquarium()->Coins().front()->IsPlaced());  // placed at the next visit
    EXPECT_EQ(User()->GetAquariumCoins(), std::vector<int>{Aquarium()->GetGenerateMoney(kMinuteFish)});
}

TEST_F(AquariumTest, CollectingOneOfTwoEqualCoinsRemovesOneSavedAmountAndPaysIt) {
    ASSERT_TRUE(Start());
    KeepFish(kMinuteFish, 150);
    ASSERT_TRUE(Restart());
    const int amount = Aquarium()->GetGenerateMoney(kMinuteFish);
    ASSERT_EQ(User()->GetAquariumCoins(), (std::vector<int>{amount, amount}));
    const int money = User()->Money();
    Aquarium()->GetCoin(Aquarium()->Coins().back());
    EXPECT_EQ(User()->GetAquariumCoins(), std::vector<int>{amount});
    EXPECT_EQ(User()->Money(), money + amount);
    EXPECT_EQ(Aquarium()->CurCoinCount(), 1);
}

TEST_F(AquariumTest, OneTapRayThroughTwoCoinsCollectsBothWithTwoPulses) {
    ASSERT_TRUE(Start());
    KeepFish(kMinuteFish, 150);
    ASSERT_TRUE(Restart());
    EnterAquarium();
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen(360.0f, 500.0f, 0.0f);
    engine::Ray ray = camera->ScreenPointToRay(screen);
    std::vector<FishCoin*> coins = Aquarium()->Coins();
    ASSERT_EQ(coins.size(), 2u);
    coins[0]->transform().SetPosition(ray.GetPoint(15.0f));
    coins[1]->transform().SetPosition(ray.GetPoint(20.0f));
    auto* haptics = engine::sdk::Sdk::HouseHapticsPlugin();
    const int pulses = haptics->Count(engine::sdk::HapticKind::VibratePulse);
    const int money = User()->Money();
    Aquarium()->OnTouchPress(engine::Vector2(screen.x, screen.y));
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
    EXPECT_TRUE(User()->GetAquariumCoins().empty());
    EXPECT_EQ(User()->Money(), money + 2 * Aquarium()->GetGenerateMoney(kMinuteFish));
    EXPECT_EQ(haptics->Count(engine::sdk::HapticKind::VibratePulse), pulses + 2);
    // A tap beside every coin collects nothing.
    Aquarium()->OnTouchPress(engine::Vector2(20.0f, 20.0f));
    EXPECT_EQ(User()->Money(), money + 2 * Aquarium()->GetGenerateMoney(kMinuteFish));
}

TEST_F(AquariumTest, AutomaticCollectionPaysInTheTankAndStacksAtSeaUntilTheNextEntry) {
    ASSERT_TRUE(Start());
    KeepFish(kMinuteFish, 150);
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Aquarium()->CurCoinCount(), 2);
    const int amount = Aquarium()->GetGenerateMoney(kMinuteFish);
    int money = User()->Money();
    Aquarium()->EnableAutomaticCollect();  // level 0: 30 minutes
    EXPECT_EQ(Aquarium()->AutoCollectSecondsLeft(), 30 * 60);
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);  // the coins waiting are collected at once
    EXPECT_EQ(User()->Money(), money + 2 * amount);
    // At sea the production is stacked, not turned into coins.
    money = User()->Money();
    Aquarium()->FrameStep(60.0f);
    Aquarium()->FrameStep(0.01f);
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
    EXPECT_EQ(User()->AquariumStackMoney(), amount);
    EXPECT_EQ(User()->Money(), money);
    // The next entry pays the stack.
    EnterAquarium();
    EXPECT_EQ(User()->AquariumStackMoney(), 0);
    EXPECT_EQ(User()->Money(), money + amount);
    // In the tank it is paid at once.
    Aquarium()->FrameStep(60.0f);
    Aquarium()->FrameStep(0.01f);
    EXPECT_EQ(User()->Money(), money + 2 * amount);
    EXPECT_EQ(Aquarium()->CurCoinCount(), 0);
}

TEST_F(AquariumTest, KeptFishAddTheirAbilityPercentagesToTheStats) {
    // Fish 0 gives +10 % fishing power at level 0, fish 1 +25 %, fish 2 nothing of that kind.
    WriteAsset("Table/Table_FishUpgrade.csv",
               "FishNo,Lv,Price,PriceType,AbilityType,Ability,AbilityType2,Ability2\n"
               "0,0,0,Free,0,5,100,10\n0,1,50,Money,0,6,100,20\n"
               "1,0,0,Free,100,25,-1,0\n"
               "2,0,0,Free,0,5,103,3\n");
    ASSERT_TRUE(Start());
    EXPECT_FLOAT_EQ(Aquarium()->GetFishAbility(FishAbilityType::FishingPowerUp), 1.0f);
    for (FishType fish : {FishType::Fish_01, FishType::Fish_02, FishType::Fish_03})
        User()->NewAquariumFishData(fish);
    EXPECT_FLOAT_EQ(Aquarium()->GetFishAbility(FishAbilityType::FishingPowerUp), 1.35f);
    EXPECT_FLOAT_EQ(Aquarium()->GetFishAbility(FishAbilityType::CapacityUp), 1.03f);
    User()->SetUpgradeAquariumFishData(FishType::Fish_01);  // a level changes it at once
    EXPECT_FLOAT_EQ(Aquarium()->GetFishAbility(FishAbilityType::FishingPowerUp), 1.45f);
    EXPECT_EQ(Aquarium()->GetGenerateMoney(FishType::Fish_01), 6);
}

TEST_F(AquariumTest, ASavedFishWithoutATableRowIsLoggedAndSkipped) {
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_05);
    // The fish table loses the row of Fish_05 (number 4).
    std::ifstream in(root / "assets" / "Table" / "Table_Fish.csv");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("4,", 0) != 0) kept += line + "\n";
    WriteAsset("Table/Table_Fish.csv", kept);
    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Aquarium()->FlockDatas().empty());
    EXPECT_TRUE(User()->IsContainsAquariumFish(FishType::Fish_05));
    bool logged = false;
    for (const std::string& line : engine::Log::Lines())
        logged = logged || line == "Aquarium Enter Error : 0-4 ";
    EXPECT_TRUE(logged);
}
