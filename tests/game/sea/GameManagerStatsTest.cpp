// The effective stats with their boosts and aquarium multipliers, the upgrade purchase
// and its ad path, and the resource grant.

#include <set>

#include "SeaFixture.h"

namespace {
// Takes the aquarium's place as a multiplier: 20 percent gives 1.2 for the wanted ability. Any
// other ability gets 1, so a stat that asks for the wrong one stays unchanged and the test
// notices.
float AquariumWith(FishAbilityType wanted, float percent, FishAbilityType asked) {
    return asked == wanted ? (100.0f + percent) * 0.01f : 1.0f;
}
}  // namespace

// Each row holds level, value, price and currency. Level 3 gives 5; the boost takes the top row's
// 9 without changing the stored level; the aquarium then makes it 9 x 1.2 = 10.8. With the boost
// gone, 5 x 1.2 = 6 remains.
TEST_F(SeaTest, BoatSpeedTakesTheLevelTheTopLevelWhileBoostedAndTheAquariumMultiplier) {
    WriteUpgradeTable("BoatSpeed",
                      "0,3,0,Free\n1,4,10,Money\n2,4.5,10,Money\n3,5,10,Money\n4,7,10,Money\n5,9,10,Money\n");
    ASSERT_TRUE(Start());
    User()->SetUpgradeLv(UpgradeType::BoatSpeed, 3);
    EXPECT_FLOAT_EQ(Game()->GetBoatSpeed(), 5.0f);
    Game()->RegistItem(ItemType::BoatSpeedUp, {});
    EXPECT_FLOAT_EQ(Game()->GetBoatSpeed(), 9.0f);
    Game()->fishAbility = [](FishAbilityType t) {
        return AquariumWith(FishAbilityType::BoatSpeedUp, 20.0f, t);
    };
    EXPECT_NEAR(Game()->GetBoatSpeed(), 10.8f, 1e-5f);
    Game()->UnregistItem(ItemType::BoatSpeedUp);
    EXPECT_NEAR(Game()->GetBoatSpeed(), 6.0f, 1e-5f);
}

TEST_F(SeaTest, CapacityRoundsHalvesToEvenAndIsUnboundedWhileTheInfiniteBoostRuns) {
    WriteUpgradeTable("BoatCapacity", "0,10,0,Free\n");
    ASSERT_TRUE(Start());
    struct Case {
        float percent;
        int capacity;
    };
    // 10 x 1.25 = 12.5 becomes 12 and 10 x 1.35 = 13.5 becomes 14. Rounding halves up would give
    // 13 for the first, so the pair tells the two rules apart.
    for (Case c : {Case{25.0f, 12}, Case{35.0f, 14}, Case{0.0f, 10}}) {
        // The case is captured by value because the game keeps this function after the loop
        // variable is gone.
        Game()->fishAbility = [c](FishAbilityType t) {
            return AquariumWith(FishAbilityType::CapacityUp, c.percent, t);
        };
        EXPECT_EQ(Game()->GetBoatCapacity(), c.capacity) << "aquarium +" << c.percent << "%";
    }
    Game()->RegistItem(ItemType::CapacityInfinity, {});
    // The largest int stands for no limit, so adding to this result would overflow.
    EXPECT_EQ(Game()->GetBoatCapacity(), 2147483647);
    // The load never takes more than its slots, also then.
    Load()->RefreshCapacity();
    EXPECT_EQ(Load()->Capacity(), Load()->SettingCount());
}

TEST_F(SeaTest, OverpowerIsMinusOneWhateverTheLevelAndRangeIgnoresBoosts) {
    WriteUpgradeTable("RodPower", "0,1,0,Free\n1,3.5,10,Money\n");
    WriteUpgradeTable("BoatFishingRange", "0,4,0,Free\n");
    ASSERT_TRUE(Start());
    User()->SetUpgradeLv(UpgradeType::RodPower, 1);
    Game()->fishAbility = [](FishAbilityType t) {
        return AquariumWith(FishAbilityType::FishingPowerUp, 100.0f, t);
    };
    // 3.5 from level 1, doubled by the 100 percent ability.
    EXPECT_FLOAT_EQ(Game()->GetFishingPower(), 7.0f);
    Game()->RegistItem(ItemType::FishingOverPower, {});
    // The doubling ability is still set, so exactly -1 shows that the marker is not multiplied; it
    // would be -2 otherwise.
    EXPECT_EQ(Game()->GetFishingPower(), -1.0f);
    for (ItemType boost : {ItemType::BoatSpeedUp, ItemType::CapacityInfinity, ItemType::FishVauleUp})
        Game()->RegistItem(boost, {});
    EXPECT_FLOAT_EQ(Game()->GetFishingRange(), 4.0f);
}

TEST_F(SeaTest, FishValueRatioDrawsWholePercentsInItsRangeOnlyWhileTheBoostRuns) {
    ASSERT_TRUE(Start());
    InstanceRVData money;
    // The money entry comes first with far larger numbers: taking the wrong entry would give a
    // ratio of 6 or more and fail the range check.
    money.InstanceRvType = InstanceRvType::Money;
    money.RewardAmount = {500.0f, 900.0f};
    InstanceRVData value;
    value.InstanceRvType = InstanceRvType::FishValueUp;
    value.RewardAmount = {10.0f, 30.0f};
    Game()->instanceRVDatas = {money, value};
    // The data alone has no effect; without the running boost the ratio stays 1.
    EXPECT_EQ(Game()->FishValueUpRatio(), 1.0f);
    Game()->RegistItem(ItemType::FishVauleUp, {});
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        float ratio = Game()->FishValueUpRatio();
        ASSERT_GE(ratio, 1.1f - 1e-5f);
        ASSERT_LE(ratio, 1.3f + 1e-5f);
        float percent = (ratio - 1.0f) * 100.0f;
        // Turning the ratio back into percent leaves a small float error, so it is compared with
        // the nearest whole number within a tolerance.
        ASSERT_NEAR(percent, std::round(percent), 1e-3f);
        seen.insert(static_cast<int>(std::round(percent)));
    }
    EXPECT_GT(seen.size(), 15u);  // a new number on every call, not one fixed draw
    // The boost still runs, but with no entry for it there is no range to draw from, and the ratio
    // falls back to 1.
    Game()->instanceRVDatas = {money};
    EXPECT_EQ(Game()->FishValueUpRatio(), 1.0f);
}

TEST_F(SeaTest, UpgradeWithMoneyPaysRaisesTheLevelAndRefreshesTheRods) {
    WriteUpgradeTable("RodCount", "0,1,0,Free\n1,2,50,Money\n");
    ASSERT_TRUE(Start());
    User()->SetTutorial(true);
    CurStage()->Tutorial = false;
    User()->SetMoney(80);
    // The counter must be idle and the boat must have one rod now, or the later checks could pass
    // without the purchase.
    ASSERT_FALSE(Bar()->IsCountingMoney());
    ASSERT_EQ(Boat_()->RodCount(), 1);
    Game()->Upgrade(UpgradeType::RodCount);
    // 80 less the price of 50 for level 1.
    EXPECT_EQ(User()->Money(), 30);
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::RodCount), 1);
    EXPECT_EQ(Boat_()->RodCount(), 2);
    // The money counter was refreshed: it counts to the new balance.
    EXPECT_TRUE(Bar()->IsCountingMoney());
    Seconds(0.5f);
    EXPECT_EQ(Bar()->moneyText->text, "30");
    // The log counts levels from one, so the stored level 1 is written as Lv2.
    EXPECT_TRUE(engine::Log::Contains("Upgrade:RodCount:Normal:Lv2:Stage1"));
}

TEST_F(SeaTest, UpgradeShortOfMoneyInTheTutorialNotifiesAndOffersNoAd) {
    WriteUpgradeTable("RodPower", "0,1,0,Free\n1,1.2,500,Money\n");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(CurStage()->Tutorial);
    ASSERT_FALSE(Bar()->notification_noMoney->IsPlaying());
    // Old lines are dropped, so the missing ad line below speaks for this purchase alone; the
    // three seconds leave time for an offer to show up.
    engine::Log::ClearLines();
    Game()->Upgrade(UpgradeType::RodPower);
    EXPECT_TRUE(Bar()->notification_noMoney->IsPlaying());
    Seconds(3.0f);
    EXPECT_FALSE(engine::Log::Contains("RewardedAd.IsAdReady"));
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::RodPower), 0);
}

TEST_F(SeaTest, UpgradeShortOfMoneyOutsideTheTutorialOffersTheRodPowerAdAndUpgradesOnItsReward) {
    WriteUpgradeTable("RodPower", "0,1,0,Free\n1,1.5,500,Money\n");
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    // Waits up to 1500 steps for an ad to be ready, since the offer depends on it. The upgrade
    // loop below is bounded too, so a missing reward ends in a failed check and not in a hang.
    for (int i = 0; i < 1500 && !engine::sdk::Publisher::Get().Rewarded().IsAdReady(); ++i) Steps(1);
    engine::Log::ClearLines();
    Game()->Upgrade(UpgradeType::RodPower);
    EXPECT_FALSE(Bar()->notification_noMoney->IsPlaying());
    for (int i = 0; i < 1500 && User()->GetUpgradeLv(UpgradeType::RodPower) == 0; ++i) Steps(1);
    EXPECT_TRUE(engine::Log::Contains("RV_Upgrade_RodPower"));
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::RodPower), 1);
    // The reward stands in for the price of 500: the level rises while the balance stays at 0, and
    // the rod on the boat already has the new power.
    EXPECT_EQ(User()->Money(), 0);
    EXPECT_FLOAT_EQ(Boat_()->Rod(0)->Power(), 1.5f);
    EXPECT_TRUE(engine::Log::Contains("Upgrade:RodPower:RV:Lv2:Stage1"));
}

TEST_F(SeaTest, GetResourceMoneyWithNoEffectAddsAndRefreshesWithoutAFlight) {
    ASSERT_TRUE(Start());
    const size_t iconsBefore = FlyingIcons();
    ASSERT_FALSE(Bar()->IsCountingMoney());
    Game()->GetResource(PriceType::Money, 100, EffectType::None, nullptr, false, false, 0.0f);
    EXPECT_EQ(User()->Money(), 100);
    EXPECT_TRUE(Bar()->IsCountingMoney());
    EXPECT_EQ(FlyingIcons(), iconsBefore);
    // Gems fly to their counter, anything else as money; a price type that is no currency
    // changes no balance.
    Game()->GetResource(PriceType::Gem, 7, EffectType::UIFlyMoney, nullptr, false, true, 0.01f);
    Game()->GetResource(PriceType::Boat, 3, EffectType::UIFlyMoney, nullptr, false, true, 0.01f);
    EXPECT_EQ(User()->Gem(), 7);
    EXPECT_EQ(User()->Money(), 100);
    // No step runs after the two grants, so their icons are still counted as flying. The Boat
    // grant adds money icons although the money balance stays at 100.
    EXPECT_EQ(FlyingIcons(),
              iconsBefore + static_cast<size_t>(UIGlobal::GemIconCount(7) + UIGlobal::MoneyIconCount(3)));
}
