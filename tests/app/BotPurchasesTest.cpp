// The autopilot's shopping list and the worth it gives each purchase.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/BotPurchases.h"
#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/stores/UIItem_Upgrade.h"
#include "tests/support/PlayingGameTest.h"

namespace {

class BotPurchasesTest : public PlayingGameTest {
protected:
    BotPurchasesTest() : PlayingGameTest("reel_purchases_") {}
    // Keeps the order in which `Candidates` lists them, so two lists made for different earnings
    // can be compared index by index.
    static std::vector<BotPurchase> Of(BotPurchase::Kind kind, const BotEarnings& earnings) {
        std::vector<BotPurchase> out;
        for (const BotPurchase& p : BotPurchases::Candidates(earnings))
            if (p.kind == kind) out.push_back(p);
        return out;
    }
    // `SetUpgradeLv` takes no level, so the loop relies on each call raising it; a call that left
    // the level as it was would never let it end. A type already at or above the level is left
    // alone.
    static void RaiseTo(UpgradeType type, int level) {
        while (UserDataManager::instance()->GetUpgradeLv(type) < level)
            UserDataManager::instance()->SetUpgradeLv(type);
    }
};

// The upgrades these tests expect to be on offer for the first boat at the start of a game.
constexpr UpgradeType kBoatUpgrades[] = {UpgradeType::RodCount, UpgradeType::RodPower, UpgradeType::BoatSpeed,
                                         UpgradeType::BoatCapacity, UpgradeType::BoatFishingRange};

}  // namespace

TEST_F(BotPurchasesTest, EveryBoatUpgradeIsOfferedAtItsNextLevelWorthTheShareItsStatGrows) {
    // The first number is the money earned at sea per minute, the second the minutes between
    // visits to the aquarium.
    const BotEarnings earnings{100.0f, 1.5f};
    DataManager* data = DataManager::instance();
    const std::vector<BotPurchase> upgrades = Of(BotPurchase::Kind::Upgrade, earnings);
    // With as many offers as types, and each type found in the loop below, there is exactly one
    // offer for each.
    ASSERT_EQ(upgrades.size(), std::size(kBoatUpgrades));
    for (UpgradeType type : kBoatUpgrades) {
        auto found = std::find_if(upgrades.begin(), upgrades.end(),
                                  [type](const BotPurchase& p) { return p.upgrade == type; });
        ASSERT_NE(found, upgrades.end()) << EnumName(type);
        // A new game has each upgrade at level 0, so the offer must be for level 1. The growth
        // between the two is the ceiling for the worth: a stat going from 10 to 12 could add at
        // most 100 x 0.2 = 20 a minute.
        const UpgradeData* now = data->GetUpgradeData(type, 0);
        const UpgradeData* next = data->GetUpgradeData(type, 1);
        EXPECT_EQ(found->level, 1);
        EXPECT_EQ(found->price, next->Price) << EnumName(type);
        EXPECT_EQ(found->priceType, next->PriceType) << EnumName(type);
        EXPECT_GT(found->addedPerMinute, 0.0f) << EnumName(type);
        // Never more than the whole growth of the stat on the whole earnings.
        EXPECT_LE(found->addedPerMinute,
                  earnings.seaPerMinute * (next->Ability / now->Ability - 1.0f) + 1e-3f);
    }
    // Twice the earnings, twice the worth.
    const std::vector<BotPurchase> richer = Of(BotPurchase::Kind::Upgrade, BotEarnings{200.0f, 1.5f});
    // Pairing by index holds only while the order of the offers does not depend on the earnings.
    for (size_t i = 0; i < upgrades.size(); ++i)
        EXPECT_FLOAT_EQ(richer[i].addedPerMinute, 2.0f * upgrades[i].addedPerMinute);
}

TEST_F(BotPurchasesTest, ABiggerBoatIsWorthSomethingOnlyOnceTheEquippedOneHasNoRoomLeft) {
    const BotEarnings earnings{100.0f, 1.5f};
    std::vector<BotPurchase> boats = Of(BotPurchase::Kind::Boat, earnings);
    ASSERT_FALSE(boats.empty());
    // The boats are on the list all the same: having no worth yet does not take them out of it.
    for (const BotPurchase& boat : boats) EXPECT_EQ(boat.addedPerMinute, 0.0f) << boat.Name();
    // Every rod mount and fish slot of the first boat in use.
    RaiseTo(UpgradeType::RodCount, UIItem_Upgrade::UsefulMaxLv(UpgradeType::RodCount));
    // The useful maximum depends on the equipped boat, so after this neither stat can grow further
    // on it.
    RaiseTo(UpgradeType::BoatCapacity, UIItem_Upgrade::UsefulMaxLv(UpgradeType::BoatCapacity));
    for (const BotPurchase& p : BotPurchases::Candidates(earnings))
        EXPECT_FALSE(p.kind == BotPurchase::Kind::Upgrade &&
                     (p.upgrade == UpgradeType::RodCount || p.upgrade == UpgradeType::BoatCapacity))
            << p.Name() << " has no room on this boat";
    // Asked for again because a candidate's worth is worked out when the list is made; the earlier
    // list still holds the zeros from before the upgrades.
    boats = Of(BotPurchase::Kind::Boat, earnings);
    for (const BotPurchase& boat : boats) EXPECT_GT(boat.addedPerMinute, 0.0f) << boat.Name();
    // A bigger boat is worth more than a smaller one.
    auto skiff = std::find_if(boats.begin(), boats.end(), [](const BotPurchase& p) { return p.itemNo == 1; });
    auto seiner =
        std::find_if(boats.begin(), boats.end(), [](const BotPurchase& p) { return p.itemNo == 4; });
    // Both searches must have found their boat before the iterators are read in the last line.
    ASSERT_NE(skiff, boats.end());
    ASSERT_NE(seiner, boats.end());
    EXPECT_GT(seiner->addedPerMinute, skiff->addedPerMinute);
}

TEST_F(BotPurchasesTest, AFishLevelIsWorthItsExtraCoinsAsFarAsTheTankKeepsThem) {
    UserDataManager* user = UserDataManager::instance();
    AquariumManager* aquarium = AquariumManager::instance();
    DataManager* data = DataManager::instance();
    // The fish has to be in the aquarium before a level for it can be offered. It starts at level
    // 0, so the next level's gain is the difference between levels 1 and 0 worked out below.
    user->NewAquariumFishData(FishType::Fish_01);
    const float period = aquarium->FlockDatas().front().GenerateEffectTimeMax;
    const int extra = data->GetGenerateMoney(FishType::Fish_01, 1, FishAbilityType::MoneyRegen) -
                      data->GetGenerateMoney(FishType::Fish_01, 0, FishAbilityType::MoneyRegen);
    // Gives -1 when the level is not on offer at all, so that a missing offer cannot pass for one
    // that is worth 0.
    auto worth = [](float visitMinutes) {
        for (const BotPurchase& p : BotPurchases::Candidates(BotEarnings{100.0f, visitMinutes}))
            if (p.kind == BotPurchase::Kind::FishLevel && p.fish == FishType::Fish_01)
                return p.addedPerMinute;
        return -1.0f;
    };
    // Visits often enough: every coin is kept.
    EXPECT_FLOAT_EQ(worth(0.1f), extra * 60.0f / period);
    // Visits so rare that the tank fills: only what it holds counts.
    const float rare = 100.0f;
    // With an extra of 2 money a coin, a coin every 30 seconds is worth 2 x 60 / 30 = 4 a minute
    // while all are collected. If the tank held 50 coins and were emptied every 100 minutes, only
    // 2 x 50 / 100 = 1 would be left. The number of coins kept sets the worth then, and no longer
    // the period.
    EXPECT_FLOAT_EQ(worth(rare), extra * aquarium->MaxCoinCount() / rare);
    // A bigger tank is worth something then, and nothing while every coin is kept.
    auto tank = [](float visitMinutes) {
        for (const BotPurchase& p : BotPurchases::Candidates(BotEarnings{100.0f, visitMinutes}))
            if (p.kind == BotPurchase::Kind::TankCapacity) return p.addedPerMinute;
        return -1.0f;
    };
    // The -1 for a missing offer matters here: the tank must be on the list with a worth of
    // exactly 0, not absent from it.
    EXPECT_EQ(tank(0.1f), 0.0f);
    EXPECT_GT(tank(rare), 0.0f);
}

TEST_F(BotPurchasesTest, ValueIsTheAddedMoneyPerMinuteForEachCoinAndAnAdCostsHalfAMinuteOfEarnings) {
    // The value is the added money divided by the cost: 5 / 100 = 0.05 for money and 1 / 10 = 0.1
    // for gems, which are counted as they are and not turned into money. An ad costs half a minute
    // at sea, so 60 a minute gives 6 / 30 = 0.2 and the 500 plays no part. With no earnings the
    // cost is 1, which also avoids dividing by zero.
    struct Case {
        PriceType type;
        int price;
        float added;
        float seaPerMinute;
        float value;
    } cases[] = {
        {PriceType::Money, 100, 5.0f, 60.0f, 0.05f},
        {PriceType::Gem, 10, 1.0f, 60.0f, 0.1f},
        {PriceType::Ads, 500, 6.0f, 60.0f, 0.2f},  // the ad's "price" in money is not paid
        {PriceType::Ads, 0, 6.0f, 0.0f, 6.0f},     // no earnings yet: an ad costs one coin's worth
    };
    for (const Case& k : cases) {
        BotPurchase p;
        p.priceType = k.type;
        p.price = k.price;
        p.addedPerMinute = k.added;
        EXPECT_FLOAT_EQ(p.Value(k.seaPerMinute), k.value) << EnumName(k.type) << " " << k.price;
    }
}

TEST_F(BotPurchasesTest, APurchaseIsPossibleWhenTheMoneyCoversOneThatIsSold) {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    // Start from an empty purse, so that whatever the new game hands out does not count.
    user->SetMoney(0);
    EXPECT_EQ(BotPurchases::AffordableCount(), 0);
    // Enough for the cheapest money-priced next level: that one, and every other as cheap.
    int cheapest = std::numeric_limits<int>::max();
    for (UpgradeType type : kBoatUpgrades)
        cheapest = std::min(cheapest, data->GetUpgradeData(type, 1)->Price);
    // Exactly the price and not a coin more, so this also checks that a price equal to the money
    // is affordable.
    user->SetMoney(cheapest);
    // Counted from the table instead of taken as 1, since several upgrades may share the lowest
    // price. Only boat upgrades are counted, so nothing else may be for sale at that sum.
    int expected = 0;
    for (UpgradeType type : kBoatUpgrades)
        if (data->GetUpgradeData(type, 1)->Price <= cheapest) ++expected;
    EXPECT_EQ(BotPurchases::AffordableCount(), expected);
    user->SetMoney(10000000);
    // More than the five boat upgrades must be affordable now, which proves that other kinds of
    // purchase are counted too.
    EXPECT_GT(BotPurchases::AffordableCount(), static_cast<int>(std::size(kBoatUpgrades)))
        << "boats, rods and the tank too";
}
