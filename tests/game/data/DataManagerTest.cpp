/*
 * Checks how the CSV game tables are loaded, validated and looked up. The fixture gives a test its
 * own folder of tables, its own engine and freshly reset singletons; the test overwrites the
 * tables it cares about, loads them, then queries DataManager. Overwriting must come before
 * loading, because the files are read from the folder during the load. Outcomes fall into two
 * groups: a load error stops the chain and the continuation does not run, while a warning leaves
 * the load complete and the remaining rows usable. Expected messages are compared word for word,
 * so a change to a message's wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"

namespace {

// A copy of the shipped tables in a temporary folder; a test overwrites the files it needs.
class DataManagerTest : public ::testing::Test {
protected:
    // Also called from Restart in the middle of a test, so it must cope with state left by an
    // earlier case. The old engine goes first, then the singletons are reset, and only then is the
    // new engine built.
    void SetUp() override {
        engine.reset();
        ServiceSingletonRegistry::ResetAll();
        engine = std::make_unique<engine::Engine>();
        // The log is static and outlives the engine. Without this, a Contains check could be
        // satisfied by a line from an earlier case.
        engine::Log::ClearLines();
        // The folder carries the running test's name, so two tests of this fixture don't share
        // one. The same name comes back on Restart or after an aborted run, hence the delete
        // before the folder is created.
        root = std::filesystem::temp_directory_path() /
               ("reel_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // Without the recursive option, copy creates the target folder and brings over the files
        // directly inside it. It doesn't create missing parents, so root has to exist already.
        // REEL_SOURCE_DIR must be defined by the build.
        std::filesystem::copy(std::filesystem::path(REEL_SOURCE_DIR) / "assets" / "Table", root / "Table");
        engine::Assets::SetRoot(root);
    }
    void TearDown() override {
        // This switch is static as well. Left on, it would make the next test's LoadAll return
        // before its continuation ran.
        CSVReader::SetAsynchronousReads(false);
        engine.reset();
        std::filesystem::remove_all(root);
    }
    // A fresh scene and folder for the next case of a table.
    void Restart() {
        // Brings back the shipped tables, so a file broken or removed by one case can't affect the
        // next. Lookup results and hooks from before the call must not be relied on afterwards.
        TearDown();
        SetUp();
    }

    // Takes the table name without folder or extension and replaces the whole file. Binary mode
    // keeps "\n" as one byte on every platform. The stream closes on return, so the text is on
    // disk before a load begins.
    void Write(const std::string& table, const std::string& text) {
        std::ofstream out(root / "Table" / (table + ".csv"), std::ios::binary);
        out << text;
    }
    // Removing a file that isn't there is no error, so a misspelt table name would pass unnoticed
    // here.
    void Remove(const std::string& table) { std::filesystem::remove(root / "Table" / (table + ".csv")); }

    // Loads synchronously; returns how often the continuation ran.
    int LoadAll() {
        // The continuation holds a reference to this local, so it must not run after the return.
        // That is why the asynchronous test keeps its own counter instead of calling this. The
        // result is 1 for a completed load and 0 for one stopped by an error.
        int completions = 0;
        data()->Load([&completions] { ++completions; });
        return completions;
    }
    // Asked for again at each use rather than stored, so that nothing points at the instance from
    // before a Restart.
    DataManager* data() { return DataManager::instance(); }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
};

std::string Rows(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

}  // namespace

TEST_F(DataManagerTest, ShippedTablesLoadAndCompleteBeforeLoadReturns) {
    EXPECT_EQ(LoadAll(), 1);
    EXPECT_FALSE(data()->HasLoadError()) << data()->LoadError();
    EXPECT_TRUE(data()->DataWarnings().empty());
}

// The continuation must not run inside Load, and must have run exactly once within five frames.
// The counter lives in the test body, so it is still valid when a later frame increments it.
TEST_F(DataManagerTest, AsynchronousLoadCompletesOnceAfterTheFetchFrames) {
    CSVReader::SetAsynchronousReads(true);
    int completions = 0;
    data()->Load([&completions] { ++completions; });
    EXPECT_EQ(completions, 0);
    engine->RunFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(data()->GetFishData(FishType::Fish_01), nullptr);
}

// An error has to show up in four places: the HasLoadError flag, the LoadError text, the
// onLoadError hook and the log. The hook's list is compared as a whole, so a second report for the
// same load would fail the test.
TEST_F(DataManagerTest, BrokenTablesStopTheChainWithOneErrorNamingFileRowAndColumn) {
    struct Case {
        std::string table;
        std::string text;  // empty: the file is removed
        std::string error;
    };
    const std::string fishHeader =
        "No,Name,Prefab,Sprite,Power,MoveSpeed,RotateSpeed,AccelSpeed,MoveTimeMin,MoveTimeMax,IdleTimeMin,"
        "IdleTimeMax,"
        "Price,Star,WaterSplash,GoldGenerateTime";
    // In the first case row 1 is valid and row 2 is bad, which proves the numbering. Price refuses
    // "9.5" although columns such as RotateSpeed accept decimals. A column absent from the header
    // is reported at the first data row, not at the header line.
    const std::vector<Case> cases = {
        {"Table_Fish",
         Rows(fishHeader, {"0,A,Fish_01,Fish_01,1,2,0.1,1,1,2,1,2,10,0,2,30",
                           "1,B,Fish_02,Fish_02,fast,2,0.1,1,1,2,1,2,10,0,2,30"}),
         "Table load error: \"Table/Table_Fish.csv\" data row 2 (line 3), column \"Power\": \"fast\" is not "
         "a decimal "
         "number"},
        {"Table_Fish", Rows(fishHeader, {"0,A,Fish_01,Fish_01,1,2,0.1,1,1,2,1,2,9.5,0,2,30"}),
         "Table load error: \"Table/Table_Fish.csv\" data row 1 (line 2), column \"Price\": \"9.5\" is not "
         "an integer"},
        {"Table_Upgrade_RodPower", Rows("Lv,Ability,Price", {"0,1,0"}),
         "Table load error: \"Table/Table_Upgrade_RodPower.csv\" data row 1 (line 2), column \"PriceType\": "
         "the column "
         "is missing"},
        {"Table_ShopItem",
         Rows("ShopItemType,ItemNo,Name,Sprite,Prefab,PriceType,Price", {"0,0,Boat,B,B,Mony,5"}),
         "Table load error: \"Table/Table_ShopItem.csv\" data row 1 (line 2), column \"PriceType\": \"Mony\" "
         "is not a "
         "PriceType value name"},
        {"Table_DailyMission", "",
         "Table load error: \"Table/Table_DailyMission.csv\": the file is missing or unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Restart();
        if (c.text.empty())
            Remove(c.table);
        else
            Write(c.table, c.text);
        std::vector<std::string> reported;
        // Set after Restart and before the load: the instance must be the one that loads, and the
        // error is raised during LoadAll.
        data()->onLoadError = [&reported](const std::string& error) { reported.push_back(error); };
        EXPECT_EQ(LoadAll(), 0);
        EXPECT_TRUE(data()->HasLoadError());
        EXPECT_EQ(data()->LoadError(), c.error);
        EXPECT_EQ(reported, std::vector<std::string>{c.error});
        EXPECT_TRUE(engine::Log::Contains(c.error));
    }
}

// Separates the exact lookup from the forgiving one. GetUpgradeData returns null for a level
// without a row, while GetCurrentUpgradeData replaces it: a level above the highest gives the
// highest row, and a gap or a negative level gives level 0.
TEST_F(DataManagerTest, CurrentUpgradeFallsBackToTheTopLevelAboveAndToLevelZeroInAGap) {
    Write("Table_Upgrade_BoatSpeed",
          Rows("Lv,Ability,Price,PriceType",
               {"0,5,0,Free", "1,6,10,Money", "2,7,20,Money", "3,8,30,Money", "4,9,40,Ads", "5,10,50,Money",
                "6,11,60,Money", "7,12,70,Money", "8,13,80,Money", "9,14,90,Money", "10,15,100,Money"}));
    // Level 2 is left out on purpose. It lies below the highest level, 3, so a saved level of 2 is
    // a gap and gives level 0, neither level 1 nor level 3.
    Write("Table_Upgrade_RodPower",
          Rows("Lv,Ability,Price,PriceType", {"0,1,0,Free", "1,2,10,Money", "3,4,30,Money"}));
    Write("Table_Upgrade_AquariumCapacity", Rows("Lv,Ability,Price,PriceType", {}));
    ASSERT_EQ(LoadAll(), 1);
    int savedLevel = 0;
    // Stands in for the player's saved level. The variable is captured by reference, so each
    // assignment below changes what the next lookup sees without another load.
    data()->savedUpgradeLevel = [&savedLevel](UpgradeType) { return savedLevel; };

    EXPECT_EQ(data()->GetUpgradeDataMaxLv(UpgradeType::BoatSpeed), 10);
    savedLevel = 15;
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::BoatSpeed)->Lv, 10);
    savedLevel = 4;
    // Abilities here are 5 + Lv, so level 4 gives 9. Its row is also the one priced in Ads, which
    // shows that the price type comes from the same row.
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::BoatSpeed)->Ability, 9.0f);
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::BoatSpeed)->PriceType, PriceType::Ads);
    savedLevel = 2;
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::RodPower)->Lv, 0);
    savedLevel = -1;
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::RodPower)->Lv, 0);
    EXPECT_EQ(data()->GetUpgradeData(UpgradeType::RodPower, 2), nullptr);
    // A header-only file still gives its type a (empty) table and no highest level.
    EXPECT_EQ(data()->GetUpgradeDataMaxLv(UpgradeType::AquariumCapacity), -1);
    EXPECT_EQ(data()->UpgradeDataDictionary().count(UpgradeType::AquariumCapacity), 1u);
}

// The amounts 2.5 and 3.5 are exact in binary and together pin the rounding down: half to even
// gives 2 and 4, half up would give 3 and 4, and truncation 2 and 3.
TEST_F(DataManagerTest, FishUpgradeAbilitiesLeaveOutNonePairsAndRoundHalvesToEven) {
    // A type of -1 means no ability in that pair. Level 0 has it in the first pair, so its single
    // ability comes from the second. Levels 3 and 4 are missing, and the last row repeats level 1
    // with 99, which must not replace 3.5.
    Write("Table_FishUpgrade",
          Rows("FishNo,Lv,Price,PriceType,AbilityType,Ability,AbilityType2,Ability2",
               {"0,0,0,Free,-1,0,0,2.5", "0,1,10,Money,0,3.5,-1,0", "0,2,20,Gem,100,10,-1,0",
                "0,5,50,Money,0,7,1,3", "0,1,99,Money,0,99,-1,0"}));
    ASSERT_EQ(LoadAll(), 1);
    const FishUpgradeData* level0 = data()->GetFishUpgradeDatas(FishType::Fish_01, 0);
    ASSERT_NE(level0, nullptr);
    ASSERT_EQ(level0->FishUpgradeAbilityDatas.size(), 1u);
    EXPECT_EQ(level0->FishUpgradeAbilityDatas[0].FishAbilityType, FishAbilityType::MoneyRegen);

    EXPECT_EQ(data()->GetGenerateMoney(FishType::Fish_01, 0, FishAbilityType::MoneyRegen), 2);
    EXPECT_EQ(data()->GetGenerateMoney(FishType::Fish_01, 1, FishAbilityType::MoneyRegen),
              4);  // the repeat is skipped
    // Level 2 exists but has no MoneyRegen, and level 3 below has no row at all. Both give 0, so
    // callers can't tell the two apart by the amount.
    EXPECT_EQ(data()->GetGenerateMoney(FishType::Fish_01, 2, FishAbilityType::MoneyRegen), 0);
    EXPECT_EQ(data()->GetGenerateMoney(FishType::Fish_01, 2, FishAbilityType::FishingPowerUp), 10);
    EXPECT_EQ(data()->GetGenerateMoney(FishType::Fish_01, 3, FishAbilityType::MoneyRegen), 0);
    // The highest level is the largest Lv, 5, not the number of levels, 4. A fish without rows
    // gives -1.
    EXPECT_EQ(data()->GetFishUpgradeMaxLv(FishType::Fish_01), 5);
    EXPECT_EQ(data()->GetFishUpgradeMaxLv(FishType::Fish_02), -1);

    data()->savedFishLevel = [](FishType) { return 5; };
    ASSERT_NE(data()->GetFishUpgradeDatasCurLv(FishType::Fish_01), nullptr);
    EXPECT_EQ(data()->GetFishUpgradeDatasCurLv(FishType::Fish_01)->FishUpgradeAbilityDatas.size(), 2u);
}

// Days count from 1 and wrap round the table: row = (day - 1) % count. With ten rows, day 25 gives
// 24 % 10 = row 4, whose reward is 104. Day 0 is treated like day 1.
TEST_F(DataManagerTest, DayLookupsStartAtDayOneAndRepeat) {
    std::vector<std::string> days;
    for (int i = 0; i < 10; ++i)
        days.push_back("Day " + std::to_string(i + 1) + ",Money," + std::to_string(100 + i) + ",Money,0");
    Write("Table_Day", Rows("Title,RewardType,Reward,RewardType2,Reward2", days));
    std::vector<std::string> missions;
    // Goals 1 to 7 (a goal is at least 1) tell the rows apart.
    for (int i = 0; i < 7; ++i) missions.push_back("Mission_CatchFish," + std::to_string(i + 1) + ",Gem,1");
    Write("Table_DailyMission", Rows("MissionType,Goal,RewardType,Reward", missions));
    ASSERT_EQ(LoadAll(), 1);

    const std::vector<std::pair<int, int>> dayToRow = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {11, 0}, {25, 4}};
    for (const auto& [day, row] : dayToRow)
        EXPECT_EQ(data()->GetDayMissionData(day)->RewardCount, 100 + row) << day;
    EXPECT_FALSE(engine::Log::Contains("Check Day Mission Count"));

    // Missions are grouped three to a day, so seven rows make two days and leave one over. Day 2
    // starts at goal 4, and day 3 wraps round to day 1 with goal 1.
    ASSERT_EQ(data()->DailyMissionList().size(), 2u);  // the seventh row makes no day
    EXPECT_TRUE(engine::Log::Contains("Check Daily Mission Count"));
    EXPECT_EQ((*data()->GetDailyMissionDatas(1))[2].Goal, 3);
    EXPECT_EQ((*data()->GetDailyMissionDatas(2))[0].Goal, 4);
    EXPECT_EQ((*data()->GetDailyMissionDatas(3))[0].Goal, 1);
}

// Unlike the leftover daily mission, which is dropped, the surplus days stay usable: all twelve
// rows are kept and day 12 finds the last one, with reward 11.
TEST_F(DataManagerTest, DayCountThatIsNoMultipleOfFiveIsReportedButKept) {
    std::vector<std::string> days;
    for (int i = 0; i < 12; ++i) days.push_back("D,Gem," + std::to_string(i) + ",Money,0");
    Write("Table_Day", Rows("Title,RewardType,Reward,RewardType2,Reward2", days));
    ASSERT_EQ(LoadAll(), 1);
    EXPECT_TRUE(engine::Log::Contains("Check Day Mission Count"));
    EXPECT_EQ(data()->DayMissionList().size(), 12u);
    EXPECT_EQ(data()->GetDayMissionData(12)->RewardCount, 11);
}

TEST_F(DataManagerTest, UniqueFishAreLookedUpOnlyInTheUniqueTable) {
    const std::string header =
        "No,Name,Prefab,Sprite,Power,MoveSpeed,RotateSpeed,AccelSpeed,MoveTimeMin,MoveTimeMax,IdleTimeMin,"
        "IdleTimeMax,"
        "Price,Star,WaterSplash,GoldGenerateTime";
    // Number 1000 is the Mermaid, placed here under another name to show that the ordinary table
    // is not consulted for it. This text replaces the whole shipped table, so Fish_01 has no row
    // either, while number 5 is Fish_06.
    Write("Table_Fish", Rows(header, {"1000,Impostor,X,X,1,1,1,1,1,1,1,1,1,0,2,10",
                                      "5,Five,F,F,1,1,1,1,1,1,1,1,7,0,2,10"}));
    Write("Table_FishUnique", Rows(header, {"1000,Mermaid,Mermaid,Mermaid,150,3,0.1,2,2,4,1,2,600,1,1,150"}));
    ASSERT_EQ(LoadAll(), 1);
    ASSERT_NE(data()->GetFishData(FishType::Mermaid), nullptr);
    EXPECT_EQ(data()->GetFishData(FishType::Mermaid)->Name, "Mermaid");
    EXPECT_EQ(data()->GetFishData(FishType::Fish_06)->Price, 7);
    EXPECT_EQ(data()->GetFishData(FishType::PatrickStar), nullptr);
    EXPECT_EQ(data()->GetFishData(FishType::Fish_01), nullptr);
}

// A repeated key is a warning, not an error: the load completes and later rows are still read. The
// warning list is compared as a whole, so exactly one message is allowed per case.
TEST_F(DataManagerTest, RepeatedKeysKeepTheFirstRowAndSayWhichKey) {
    struct Case {
        std::string table;
        std::string text;
        std::string message;  // empty: skipped without a message
    };
    const std::string fishHeader =
        "No,Name,Prefab,Sprite,Power,MoveSpeed,RotateSpeed,AccelSpeed,MoveTimeMin,MoveTimeMax,IdleTimeMin,"
        "IdleTimeMax,"
        "Price,Star,WaterSplash,GoldGenerateTime";
    // A fish number with a FishType name is reported by that name, as 0 becomes Fish_01, while 500
    // has none and appears as the number. A repeated Explain row is skipped silently.
    const std::vector<Case> cases = {
        {"Table_Fish",
         Rows(fishHeader, {"0,First,F,F,1,1,1,1,1,1,1,1,1,0,2,10", "0,Second,F,F,1,1,1,1,1,1,1,1,1,0,2,10"}),
         "Already contains FishType : Fish_01"},
        {"Table_Fish",
         Rows(fishHeader,
              {"500,First,F,F,1,1,1,1,1,1,1,1,1,0,2,10", "500,Second,F,F,1,1,1,1,1,1,1,1,1,0,2,10"}),
         "Already contains FishType : 500"},
        {"Table_ShopItem",
         Rows("ShopItemType,ItemNo,Name,Sprite,Prefab,PriceType,Price",
              {"1,0,First,R,R,Free,0", "1,0,Second,R,R,Gem,5"}),
         "Already contains ShopItemTpye (Rod) : ItemNo(0)"},
        {"Table_Upgrade_RodPower",
         Rows("Lv,Ability,Price,PriceType", {"0,1,0,Free", "1,2,10,Money", "1,3,10,Money"}),
         "Already contains UpgradeType (RodPower) : LV(1)"},
        {"Table_Character", Rows("No,Name,Image,Prefab", {"3,First,I,P", "3,Second,I,P"}),
         "Character already contains : 3"},
        {"Table_AquariumAutomatic", Rows("Lv,Time", {"1,30", "1,60"}),
         "Table_AquariumAutomatic - Already contains lv : 1"},
        {"Table_Explain", Rows("Type,String", {"Upgrade_RodPower,First", "Upgrade_RodPower,Second"}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + ": " + c.message);
        Restart();
        Write(c.table, c.text);
        ASSERT_EQ(LoadAll(), 1);
        if (c.message.empty())
            EXPECT_TRUE(data()->DataWarnings().empty());
        else
            EXPECT_EQ(data()->DataWarnings(), std::vector<std::string>{c.message});
    }
    // The first row is the one kept.
    Restart();
    // The row after the repeat shows that reading goes on: three rows, two characters.
    Write("Table_Character", Rows("No,Name,Image,Prefab", {"3,First,I,P", "3,Second,I,P", "4,Other,I,P"}));
    Write("Table_Explain", Rows("Type,String", {"Upgrade_RodPower,First", "Upgrade_RodPower,Second"}));
    ASSERT_EQ(LoadAll(), 1);
    EXPECT_EQ(data()->GetCharacterData(3)->Name, "First");
    EXPECT_EQ(data()->CharacterCount(), 2);
    EXPECT_EQ(data()->GetExplain(ExplainType::Upgrade_RodPower), "First");
    EXPECT_EQ(data()->GetExplain(ExplainType::Mission_Shark), "");
}

// Leaves the savedUpgradeLevel and savedFishLevel hooks alone, so the levels come from
// UserDataManager. The comparisons are between pointers: the current-level lookup must return the
// very row that the exact lookup returns.
TEST_F(DataManagerTest, PlayerLevelsComeFromTheSavedRecordsByDefault) {
    ASSERT_TRUE(engine::Prefs::Open(root / "prefs.sqlite3"));
    ASSERT_EQ(LoadAll(), 1);
    int saved = 0;
    UserDataManager::instance()->Load([&saved] { ++saved; });
    ASSERT_EQ(saved, 1);
    UserDataManager::instance()->SetUpgradeLv(UpgradeType::BoatSpeed, 3);
    // The fish has to be in the aquarium before it can be upgraded. One upgrade takes it to level
    // 1, the level expected below.
    UserDataManager::instance()->NewAquariumFishData(FishType::Fish_02);
    UserDataManager::instance()->SetUpgradeAquariumFishData(FishType::Fish_02);

    EXPECT_EQ(data()->GetUpgradeDataCurLv(UpgradeType::BoatSpeed), 3);
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::BoatSpeed),
              data()->GetUpgradeData(UpgradeType::BoatSpeed, 3));
    EXPECT_EQ(data()->GetCurrentUpgradeData(UpgradeType::RodPower)->Lv, 0);
    EXPECT_EQ(data()->GetFishUpgradeDatasCurLv(FishType::Fish_02),
              data()->GetFishUpgradeDatas(FishType::Fish_02, 1));
    EXPECT_EQ(data()->GetFishUpgradeDatasCurLv(FishType::Fish_03), nullptr);  // not in the aquarium
    // The engine is destroyed while the store is still open, then the store is closed before
    // TearDown deletes the folder that holds its file. The second reset in TearDown does nothing
    // on an empty pointer.
    engine.reset();
    engine::Prefs::Close();
}

TEST_F(DataManagerTest, EmptyRequiredTablesAndCellsOutsideTheirRangeAreLoadErrorsNamingFileRowAndColumn) {
    struct Case {
        std::string table;
        std::string text;
        std::string error;
    };
    const std::string fishHeader =
        "No,Name,Prefab,Sprite,Power,MoveSpeed,RotateSpeed,AccelSpeed,MoveTimeMin,MoveTimeMax,IdleTimeMin,"
        "IdleTimeMax,Price,Star,WaterSplash,GoldGenerateTime";
    const std::string upgradeHeader = "Lv,Ability,Price,PriceType";
    const std::string file = "Table load error: \"Table/";
    // 1e39 exceeds the float range, so it is reported as "inf" rather than as written. Power and
    // Ability must be above 0, so 0 itself fails, whereas a Price of 0 is fine. An overlong text
    // is reported by its length. The 20001 identical rows show that the row limit is an error
    // although repeated keys alone are not.
    const std::vector<Case> cases = {
        {"Table_Fish", Rows(fishHeader, {}),
         file + "Table_Fish.csv\": the table needs at least 1 data row(s) and has 0"},
        {"Table_Upgrade_BoatSpeed", "",
         file + "Table_Upgrade_BoatSpeed.csv\": the table needs at least 1 data row(s) and has 0"},
        {"Table_Character", Rows("No,Name,Image,Prefab", {}),
         file + "Table_Character.csv\": the table needs at least 1 data row(s) and has 0"},
        {"Table_DailyMission", Rows("MissionType,Goal,RewardType,Reward", {"Mission_CatchFish,3,Gem,1"}),
         file + "Table_DailyMission.csv\": the table needs at least 3 data row(s) and has 1"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,nan,2,0.1,1,1,2,1,2,10,0,2,30"}),
         file + "Table_Fish.csv\" data row 1 (line 2), column \"Power\": \"nan\" is not a finite number"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,1,inf,0.1,1,1,2,1,2,10,0,2,30"}),
         file + "Table_Fish.csv\" data row 1 (line 2), column \"MoveSpeed\": \"inf\" is not a finite number"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,1,2,0.1,1e39,1,2,1,2,10,0,2,30"}),
         file +
             "Table_Fish.csv\" data row 1 (line 2), column \"AccelSpeed\": \"inf\" is not a finite number"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,1,2,0.1,1,1,2,1,2,-10,0,2,30"}),
         file + "Table_Fish.csv\" data row 1 (line 2), column \"Price\": \"-10\" is outside its range 0 to "
                "1000000000"},
        {"Table_Fish",
         Rows(fishHeader, {"0,A,F,F,1,2,0.1,1,1,2,1,2,10,0,2,30", "9999,B,F,F,1,2,0.1,1,1,2,1,2,10,0,2,30"}),
         file +
             "Table_Fish.csv\" data row 2 (line 3), column \"No\": \"9999\" is outside its range 0 to 1999"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,1,2,0.1,1,1,2,1,2,10,0,7,30"}),
         file + "Table_Fish.csv\" data row 1 (line 2), column \"WaterSplash\": \"7\" is not a EffectType "
                "number"},
        {"Table_Upgrade_RodCount", Rows(upgradeHeader, {"0,1,0,Free", "1,1000,10,Money"}),
         file + "Table_Upgrade_RodCount.csv\" data row 2 (line 3), column \"Ability\": \"1000\" is outside "
                "its range 1 to 64"},
        {"Table_ShopItem",
         Rows("ShopItemType,ItemNo,Name,Sprite,Prefab,PriceType,Price", {"0,0,B,B,B,Free,-1"}),
         file + "Table_ShopItem.csv\" data row 1 (line 2), column \"Price\": \"-1\" is outside its range 0 "
                "to 1000000000"},
        {"Table_Fish", Rows(fishHeader, {"0,A,F,F,0,2,0.1,1,1,2,1,2,10,0,2,30"}),
         file + "Table_Fish.csv\" data row 1 (line 2), column \"Power\": \"0\" is not above 0"},
        {"Table_Upgrade_RodPower", Rows(upgradeHeader, {"0,1,0,Free", "1,0,10,Money"}),
         file + "Table_Upgrade_RodPower.csv\" data row 2 (line 3), column \"Ability\": \"0\" is not above 0"},
        {"Table_Fish", Rows(fishHeader, {"0," + std::string(300, 'N') + ",F,F,1,2,0.1,1,1,2,1,2,10,0,2,30"}),
         file +
             "Table_Fish.csv\" data row 1 (line 2), column \"Name\": a text of 300 bytes, longer than 256"},
        {"Table_Fish", Rows(fishHeader, {"0,A,../../../../etc/passwd,F,1,2,0.1,1,1,2,1,2,10,0,2,30"}),
         file +
             "Table_Fish.csv\" data row 1 (line 2), column \"Prefab\": \"../../../../etc/passwd\" is not a "
             "resource name (letters, digits, '_', '-', ' ', '.')"},
        {"Table_ShopItem",
         Rows("ShopItemType,ItemNo,Name,Sprite,Prefab,PriceType,Price", {"0,0,B,/etc/shadow,B,Free,0"}),
         file + "Table_ShopItem.csv\" data row 1 (line 2), column \"Sprite\": \"/etc/shadow\" is not a "
                "resource name (letters, digits, '_', '-', ' ', '.')"},
        {"Table_Character", Rows("No,Name,Image,Prefab", {"0,A,Character_01,..\\x"}),
         file + "Table_Character.csv\" data row 1 (line 2), column \"Prefab\": \"..x\" is not a resource "
                "name (letters, digits, '_', '-', ' ', '.')"},
        {"Table_DailyMission",
         Rows("MissionType,Goal,RewardType,Reward",
              {"Mission_CatchFish,3,Gem,1", "Mission_CatchFish,0,Gem,1", "Mission_CatchFish,3,Gem,1"}),
         file + "Table_DailyMission.csv\" data row 2 (line 3), column \"Goal\": \"0\" is outside its range 1 "
                "to 1000000000"},
        {"Table_Fish",
         Rows(fishHeader, std::vector<std::string>(20001, "0,A,F,F,1,2,0.1,1,1,2,1,2,10,0,2,30")),
         file + "Table_Fish.csv\" data row 20001 (line 20002): more rows than a table may hold (20000)"},
        {"Table_AquariumAutomatic", Rows("Lv,Time", {"0,0"}),
         file + "Table_AquariumAutomatic.csv\" data row 1 (line 2), column \"Time\": \"0\" is outside its "
                "range 1 to "
                "527040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Restart();
        // An empty text writes an empty file here, whereas the broken-table test removes the file.
        // The messages differ accordingly: too few rows, as opposed to missing or unreadable.
        Write(c.table, c.text);
        EXPECT_EQ(LoadAll(), 0);
        EXPECT_EQ(data()->LoadError(), c.error);
        EXPECT_TRUE(engine::Log::Contains(c.error));
    }
}

// Counterpart of the required tables above: these three may consist of a header alone. Lookups
// then give their "nothing found" value, null for a fish and -1 for a time.
TEST_F(DataManagerTest, TablesThatMayBeEmptyStillLoad) {
    Write("Table_FishUnique", Rows("No,Name,Prefab,Sprite,Power,MoveSpeed,RotateSpeed,AccelSpeed,MoveTimeMin,"
                                   "MoveTimeMax,IdleTimeMin,"
                                   "IdleTimeMax,Price,Star,WaterSplash,GoldGenerateTime",
                                   {}));
    Write("Table_Explain", Rows("Type,String", {}));
    Write("Table_AquariumAutomatic", Rows("Lv,Time", {}));
    EXPECT_EQ(LoadAll(), 1) << data()->LoadError();
    EXPECT_EQ(data()->GetFishData(FishType::Mermaid), nullptr);
    EXPECT_EQ(data()->GetAquariumAutomaticTime(0), -1);
}

TEST_F(DataManagerTest, LinesAfterTheBlankLineThatEndsATableAreAWarning) {
    Write("Table_Explain", "Type,String\nUpgrade_RodPower,Power\n\nUpgrade_RodCount,Count\n\n,x\n");
    ASSERT_EQ(LoadAll(), 1);
    const std::string warning =
        "\"Table/Table_Explain.csv\": 2 non-blank line(s) after the end of the table are not read (from line "
        "4)";
    EXPECT_EQ(data()->DataWarnings(), std::vector<std::string>{warning});
    EXPECT_TRUE(engine::Log::Contains(warning));
    EXPECT_EQ(data()->GetExplain(ExplainType::Upgrade_RodCount), "");  // the table still ends there
}
