/*
 * Loads the CSV tables from the source tree's assets folder anew before each test, then checks the
 * rows as data, without starting a game. The fixture resets the services, builds an engine, points
 * the asset root at the folder and loads; the tests then read everything through the one
 * DataManager instance. Many of them loop over the entries of an enum instead of the rows, so a
 * value without a row fails just as a bad row does. An ASSERT guards lookups that later lines rely
 * on, while EXPECT lets a test go on and list further bad values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/DataManager.h"

// The shipped tables, checked for what play relies on.
class TableContentTest : public ::testing::Test {
protected:
    // The order counts: services are reset before the new engine is made, and the asset root is
    // set before Load looks for the tables.
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        engine = std::make_unique<engine::Engine>();
        engine::Assets::SetRoot(std::string(REEL_SOURCE_DIR) + "/assets");
        bool complete = false;
        // The callback has to run before Load returns, because the flag is a local captured by
        // reference and is tested on the next line. If it did not run, the load error is printed
        // and the test body is skipped.
        DataManager::instance()->Load([&complete] { complete = true; });
        ASSERT_TRUE(complete) << data().LoadError();
    }
    void TearDown() override { engine.reset(); }
    const DataManager& data() { return *DataManager::instance(); }

    // Reads the row without a null check, so the level must exist. The callers pass 0 or half the
    // highest level.
    float Ability(UpgradeType type, int lv) { return data().GetUpgradeData(type, lv)->Ability; }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(TableContentTest, FilesAreUtf8WithByteOrderMark) {
    for (const std::string& file : DataManager::TableFiles()) {
        const auto bytes = engine::Assets::ReadBytes(file + ".csv");
        ASSERT_TRUE(bytes.has_value()) << file;
        // A file shorter than three bytes gives a shorter string here and fails the comparison
        // instead of throwing.
        EXPECT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF") << file;
    }
    EXPECT_TRUE(data().DataWarnings().empty());
}

TEST_F(TableContentTest, EveryFishTypeIsInItsTableWithPlayableValues) {
    // Driven by the enum, so a fish type that was added without a row is found.
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        SCOPED_TRACE(std::string(name));
        const auto& table =
            IsUniqueFish(type) ? data().FishUniqueDataDictionary() : data().FishDataDictionary();
        // An ASSERT, because at() on the next line throws for a missing key.
        ASSERT_EQ(table.count(type), 1u);
        const FishData& fish = table.at(type);
        EXPECT_FALSE(fish.Name.empty());
        EXPECT_FALSE(fish.PrefabName.empty());
        EXPECT_FALSE(fish.SpriteName.empty());
        EXPECT_GT(fish.Power, 0);
        EXPECT_GT(fish.Price, 0);
        EXPECT_GT(fish.MoveSpeed, 0);
        EXPECT_GT(fish.AccelSpeed, 0);
        EXPECT_GT(fish.RotateSpeed, 0);
        // Equal bounds are allowed and give a fixed time.
        EXPECT_LE(fish.MoveTimeMin, fish.MoveTimeMax);
        EXPECT_LE(fish.IdleTimeMin, fish.IdleTimeMax);
        EXPECT_GT(fish.GoldGenerateTime, 0);
        EXPECT_TRUE(fish.WaterSplash == EffectType::WaterSplash_Big ||
                    fish.WaterSplash == EffectType::WaterSplash_Small);
        // Star fish are the unique ones: they get the big gauge.
        EXPECT_EQ(fish.Star > 0, IsUniqueFish(type));
    }
    // The loop found each type in its own table. Equal totals then leave no room for a further
    // key, such as a unique fish that is listed in the ordinary table as well.
    EXPECT_EQ(data().FishDataDictionary().size() + data().FishUniqueDataDictionary().size(),
              EnumNames<FishType>::Entries().size());
}

// Takes a fish's power divided by the rod's power as its catch time in seconds. With a starting
// rod power of 10, the first fish would need a power between 5 and 15 to pass.
TEST_F(TableContentTest, CatchTimesRunFromAboutASecondToOverAMinuteForStarFish) {
    const float startPower = Ability(UpgradeType::RodPower, 0);
    // Integer division rounds down to a level that exists: a highest level of 25 gives level 12.
    const float midPower =
        Ability(UpgradeType::RodPower, data().GetUpgradeDataMaxLv(UpgradeType::RodPower) / 2);
    const float firstFish = data().GetFishData(FishType::Fish_01)->Power / startPower;
    EXPECT_GE(firstFish, 0.5f);
    EXPECT_LE(firstFish, 1.5f);
    // The last ordinary fish is hopeless without rod upgrades.
    EXPECT_GT(data().GetFishData(FishType::Fish_30)->Power / startPower, 30.0f);
    // Fish get harder along the stages.
    for (int i = 1; i < 30; ++i)
        EXPECT_GT(data().GetFishData(static_cast<FishType>(i))->Power,
                  data().GetFishData(static_cast<FishType>(i - 1))->Power);
    // Star fish take more than a minute even half-way through the rod upgrades, so the
    // force-catch button shows.
    for (const auto& [type, fish] : data().FishUniqueDataDictionary())
        EXPECT_GT(fish.Power / midPower, 60.0f) << EnumName(type);
}

TEST_F(TableContentTest, FirstSaleBuysTheFirstUpgradeAndLaterLevelsCostMore) {
    // The boat's capacity is a float and is rounded to whole fish before it is multiplied. A
    // capacity of 10 and a price of 3 make a first load worth 30.
    const int firstLoad = engine::Mathf::RoundToInt(Ability(UpgradeType::BoatCapacity, 0)) *
                          data().GetFishData(FishType::Fish_01)->Price;
    // Starts at the largest value, so the first upgrade type replaces it.
    int cheapestFirstLevel = INT32_MAX;
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries()) {
        SCOPED_TRACE(std::string(name));
        const int maxLv = data().GetUpgradeDataMaxLv(type);
        const auto& levels = data().UpgradeDataDictionary().at(type);
        EXPECT_GE(levels.size(), 20u);
        EXPECT_LE(levels.size(), 40u);
        // The size alone would not reveal a gap, but together with the at() calls below, which
        // throw for a missing level, it does.
        ASSERT_EQ(static_cast<int>(levels.size()), maxLv + 1);  // levels 0 to max, no gaps
        std::set<PriceType> priceTypes;
        // Starts at 1 because each level is compared with the one before it. Level 0 therefore
        // adds nothing to the price types.
        for (int lv = 1; lv <= maxLv; ++lv) {
            const UpgradeData& level = levels.at(lv);
            priceTypes.insert(level.PriceType);
            EXPECT_TRUE(level.PriceType == PriceType::Money || level.PriceType == PriceType::Ads) << lv;
            EXPECT_GT(level.Price, levels.at(lv - 1).Price) << lv;
            // Ability may stand still between two levels here, while the price must rise at each
            // one. The check after the loop still demands a gain from level 0 to the top.
            EXPECT_GE(level.Ability, levels.at(lv - 1).Ability) << lv;
        }
        EXPECT_GT(levels.at(maxLv).Ability, levels.at(0).Ability);
        // Compares whole sets, so both ways of paying must occur among the levels and no third one
        // may.
        EXPECT_EQ(priceTypes, (std::set<PriceType>{PriceType::Money, PriceType::Ads}));
        // The tutorial buys the first level with money.
        EXPECT_EQ(levels.at(1).PriceType, PriceType::Money);
        // One affordable upgrade is enough. With first levels at 25 and 40 and a first load of 30,
        // the minimum of 25 passes.
        cheapestFirstLevel = std::min(cheapestFirstLevel, levels.at(1).Price);
    }
    EXPECT_LE(cheapestFirstLevel, firstLoad);
}

TEST_F(TableContentTest, AutomaticCollectionLevelsLastHalfAnHourToFourHours) {
    // Minutes by level. The whole map is compared, so an added level fails here as well as a
    // changed time.
    EXPECT_EQ(data().AquariumAutomaticDataDictionary(),
              (std::map<int, int>{{0, 30}, {1, 60}, {2, 120}, {3, 240}}));
    // Level 4 is the first one past the table, and -1 is the answer for a level that is not there.
    EXPECT_EQ(data().GetAquariumAutomaticTime(4), -1);
}

TEST_F(TableContentTest, EveryFishCanBeRaisedInTheAquariumAndEveryAbilityOccurs) {
    std::set<FishAbilityType> abilities;
    for (const auto& [type, name] : EnumNames<FishType>::Entries()) {
        SCOPED_TRACE(std::string(name));
        const int maxLv = data().GetFishUpgradeMaxLv(type);
        // At least one level above 0, so that there is something to raise and to compare.
        ASSERT_GE(maxLv, 1);
        for (int lv = 0; lv <= maxLv; ++lv) {
            const FishUpgradeData* level = data().GetFishUpgradeDatas(type, lv);
            // Stops here on a missing level, since the loop below reads through the pointer.
            ASSERT_NE(level, nullptr) << lv;
            for (const FishUpgradeAbilityData& ability : level->FishUpgradeAbilityDatas)
                abilities.insert(ability.FishAbilityType);
            EXPECT_GT(data().GetGenerateMoney(type, lv, FishAbilityType::MoneyRegen), 0) << lv;
            // Level 0 has no predecessor. Later levels may earn the same as the one before, but
            // not less.
            if (lv > 0) {
                EXPECT_GE(data().GetGenerateMoney(type, lv, FishAbilityType::MoneyRegen),
                          data().GetGenerateMoney(type, lv - 1, FishAbilityType::MoneyRegen));
            }
        }
    }
    // The set was gathered over all fish and levels, so an ability passes if a single fish has it
    // at a single level. A set counts 0 or 1, so 1 means that it occurs, not that it occurs once.
    for (const auto& [type, name] : EnumNames<FishAbilityType>::Entries())
        if (type != FishAbilityType::None) {
            EXPECT_EQ(abilities.count(type), 1u) << name;
        }
}

TEST_F(TableContentTest, ShopHasEightBoatsAndRodsForMoneyGemsAndAds) {
    for (const ShopItemType page : {ShopItemType::Ship, ShopItemType::Rod}) {
        SCOPED_TRACE(EnumName(page));
        const auto& items = data().ShopItemDataDictionary().at(page);
        ASSERT_GE(items.size(), 8u);
        std::set<PriceType> priceTypes;
        for (int no = 0; no < static_cast<int>(items.size()); ++no) {
            // With n items, finding the numbers 0 to n - 1 leaves no gap and no other number.
            ASSERT_EQ(items.count(no), 1u) << no;  // tile i shows item i
            priceTypes.insert(items.at(no).PriceType);
        }
        EXPECT_EQ(items.at(0).PriceType, PriceType::Free);  // owned from the start
        // These three must occur, but others may too, as the free first item does.
        EXPECT_TRUE(priceTypes.count(PriceType::Money) && priceTypes.count(PriceType::Gem) &&
                    priceTypes.count(PriceType::Ads));
    }
    // The calendar pictures a boat reward as "Boat_<number>"; the shop tile shows the same sprite.
    for (const auto& [no, boat] : data().ShopItemDataDictionary().at(ShopItemType::Ship)) {
        // Room for the five letters, ten digits and the terminator. The number is padded to two
        // digits, so 3 gives "Boat_03" and 12 gives "Boat_12".
        char expected[16];
        std::snprintf(expected, sizeof(expected), "Boat_%02d", no);
        EXPECT_EQ(boat.SpriteName, expected);
    }
}

TEST_F(TableContentTest, CharactersAreNumberedFromZero) {
    ASSERT_GE(data().CharacterCount(), 10);
    for (int no = 0; no < data().CharacterCount(); ++no) {
        // The count must match the highest number plus one: with ten characters, 0 to 9 all have
        // to be found.
        ASSERT_NE(data().GetCharacterData(no), nullptr) << no;
        EXPECT_FALSE(data().GetCharacterData(no)->PrefabName.empty());
    }
}

TEST_F(TableContentTest, ThirtyDayRewardsIncludeBoatsThatExist) {
    ASSERT_EQ(data().DayMissionList().size(), 30u);
    int boats = 0;
    for (const DayMissionData& day : data().DayMissionList()) {
        SCOPED_TRACE(day.Title);
        EXPECT_FALSE(day.Title.empty());
        // For a boat, RewardCount is the number of the ship in the shop and not an amount, so 0 is
        // valid. The money or gems of such a day come from the second reward, which must then be
        // filled in.
        if (day.RewardType == PriceType::Boat) {
            ++boats;
            EXPECT_NE(data().GetShopItemData(ShopItemType::Ship, day.RewardCount), nullptr);
            EXPECT_TRUE(day.RewardType2 == PriceType::Money || day.RewardType2 == PriceType::Gem);
            EXPECT_GT(day.RewardCount2, 0);
        } else {
            EXPECT_TRUE(day.RewardType == PriceType::Money || day.RewardType == PriceType::Gem);
            EXPECT_GT(day.RewardCount, 0);
        }
    }
    EXPECT_GE(boats, 2);
}

TEST_F(TableContentTest, DailyMissionsCoverEveryMissionTypeWithoutRepeatsInADay) {
    const auto& days = data().DailyMissionList();
    ASSERT_GE(days.size(), 30u);
    std::set<ExplainType> types;
    for (size_t d = 0; d < days.size(); ++d) {
        // Made anew for each day. A set drops repeats, so a day with three missions of which two
        // share a type ends with a size of 2 and fails the check for 3.
        std::set<ExplainType> today;
        for (const DailyMissionData& mission : days[d]) {
            today.insert(mission.MissionType);
            types.insert(mission.MissionType);
            EXPECT_GT(mission.Goal, 0);
            EXPECT_TRUE(mission.RewardType == PriceType::Money || mission.RewardType == PriceType::Gem);
            EXPECT_GT(mission.RewardCount, 0);
            EXPECT_GE(ToInt(mission.MissionType), ToInt(ExplainType::Mission_CatchFish));
        }
        // Progress goes to the first slot of a type, so a repeat could never be finished.
        EXPECT_EQ(today.size(), 3u) << "day " << d + 1;
    }
    // Walks the integers between the two ends, so the mission types must stay consecutive in the
    // enum.
    for (int t = ToInt(ExplainType::Mission_CatchFish); t <= ToInt(ExplainType::Mission_MerchantShip); ++t)
        EXPECT_EQ(types.count(static_cast<ExplainType>(t)), 1u) << EnumName(static_cast<ExplainType>(t));
}

TEST_F(TableContentTest, EveryExplanationHasEnglishText) {
    for (const auto& [type, name] : EnumNames<ExplainType>::Entries()) {
        const std::string text = data().GetExplain(type);
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
            // The cast is needed where plain char is signed: a byte of a multi-byte UTF-8 letter
            // would be negative there and would pass as less than 0x80.
            return static_cast<unsigned char>(c) < 0x80;
        })) << name;
    }
    // The claim popup's text breaks into two lines.
    EXPECT_NE(data().GetExplain(ExplainType::AquariumClaimPopup_Explain).find('\n'), std::string::npos);
}
