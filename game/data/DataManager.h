#pragma once
// The service that owns every data table. Its Load is the first step of the start-up
// chain: it reads the fifteen CSV files through CSVReader, turns their rows into typed
// records and calls the continuation once the last table is stored. Afterwards the tables
// are read-only and every other part of the game reads them through the lookups below.
//
// A table that cannot be loaded (missing file, a cell that does not convert, a missing
// column, an unknown value name) is never counted as loaded, so the continuation is not
// called: the chain stops there. Instead the first such error is kept (LoadError), logged,
// and handed to `onLoadError`, which start-up uses to stop headless runs with a non-zero
// exit or to show an error screen.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/CSVReader.h"
#include "game/data/GameData.h"

class DataManager : public ServiceSingleton<DataManager> {
public:
    static constexpr std::string_view TypeName = "DataManager";

    // --- loading -------------------------------------------------------------------
    // Starts the ten table loads; `complete` runs once, when all ten are stored.
    void Load(std::function<void()> complete) override;

    // Every table stored (the continuation has run or is running).
    bool IsLoaded() const { return loaded; }
    bool HasLoadError() const { return !loadErrors.empty(); }
    // The first load error: file, 1-based data row (and its line) and column; empty if none.
    const std::string& LoadError() const { return firstLoadError; }
    // Every table that failed, one message each, in the order they failed.
    const std::vector<std::string>& LoadErrors() const { return loadErrors; }
    // Problems that do not stop the load (duplicate keys, odd mission counts), as logged.
    const std::vector<std::string>& DataWarnings() const { return dataWarnings; }

    // Called once, with the first load error. Set by start-up before Load.
    std::function<void(const std::string&)> onLoadError;

    // Where the player's saved levels come from: the save service sets these when it starts
    // (unless they are set already: the table checker and tests use tables without a save).
    // A fish level below 0 means the fish is not kept.
    std::function<int(UpgradeType)> savedUpgradeLevel;
    std::function<int(FishType)> savedFishLevel;

    // --- lookups -------------------------------------------------------------------
    // Records are shared: callers read them and never keep them past the game.
    const FishData* GetFishData(FishType fishType) const;  // 1000 and above: unique table
    const ShopItemData* GetShopItemData(ShopItemType shopItemType, int no) const;
    const UpgradeData* GetUpgradeData(UpgradeType upgradeType, int lv) const;
    int GetUpgradeDataCurLv(UpgradeType upgradeType) const;
    int GetUpgradeDataMaxLv(UpgradeType upgradeType) const;  // -1 without a table
    const UpgradeData* GetCurrentUpgradeData(UpgradeType upgradeType) const;
    // The row for a saved level: that level, else the top level when above it, else level 0.
    const UpgradeData* GetCurrentUpgradeData(UpgradeType upgradeType, int savedLv) const;
    int GetFishUpgradeMaxLv(FishType fishType) const;  // -1 for a fish that is not in the table
    const FishUpgradeData* GetFishUpgradeDatas(FishType fishType, int lv) const;
    const FishUpgradeData* GetFishUpgradeDatasCurLv(FishType fishType) const;
    // The ability of that type at that level, rounded halves to even; 0 without one.
    int GetGenerateMoney(FishType fishType, int lv, FishAbilityType fishAbilityType) const;
    std::string GetExplain(ExplainType type) const;  // empty when absent
    int CharacterCount() const { return characterCount; }
    const CharacterData* GetCharacterData(int no) const;
    // Day-indexed (1-based, repeating after the last entry); null only for an empty table.
    const DayMissionData* GetDayMissionData(int day) const;
    const std::array<DailyMissionData, 3>* GetDailyMissionDatas(int day) const;
    int GetAquariumAutomaticTime(int lv) const;  // minutes; -1 when absent

    // --- whole tables (stores list them; the table checker walks them) -------------
    const std::map<FishType, FishData>& FishDataDictionary() const { return fishDataDictionary; }
    const std::map<FishType, FishData>& FishUniqueDataDictionary() const { return fishUniqueDataDictionary; }
    const std::map<ShopItemType, std::map<int, ShopItemData>>& ShopItemDataDictionary() const {
        return shopItemDataDictionary;
    }
    const std::map<UpgradeType, std::map<int, UpgradeData>>& UpgradeDataDictionary() const {
        return upgradeDataDictionary;
    }
    const std::map<FishType, std::map<int, FishUpgradeData>>& FishUpgradeDataDictionary() const {
        return fishUpgradeDataDictionary;
    }
    const std::map<ExplainType, std::string>& ExplainDictionary() const { return explainDictionary; }
    const std::map<int, CharacterData>& CharacterDictionary() const { return characterDictionary; }
    const std::vector<DayMissionData>& DayMissionList() const { return dayMissionList; }
    const std::vector<std::array<DailyMissionData, 3>>& DailyMissionList() const { return dailyMissionList; }
    const std::map<int, int>& AquariumAutomaticDataDictionary() const {
        return aquariumAutomaticDataDictionary;
    }

    // The file of each table, in load order ("Table/Table_Fish" and so on, without ".csv").
    static std::vector<std::string> TableFiles();

private:
    // One table load action per table; each starts its CSVReader reads.
    void LoadFish();
    void LoadFishUnique();
    void LoadShopItem();
    void LoadUpgrade();
    void LoadFishUpgrade();
    void LoadExplain();
    void LoadCharacter();
    void LoadDayMission();
    void LoadDailyMission();
    void LoadAquariumAutomatic();

    void LoadFishTable(const char* file, int requiredRows, std::map<FishType, FishData>& table);

    // Runs `fill` over the rows of `file`; a missing file, fewer rows than `requiredRows` or
    // a bad cell records the error and keeps the table from being counted.
    void ReadTable(const std::string& file, int requiredRows, std::function<void(const CSVTable&)> fill,
                   std::function<void()> loaded);
    template <class ReadRow, class TableFor, class Repeated, class Stored>
    void FillKeyed(const CSVTable& rows, ReadRow read, TableFor tableFor, Repeated repeated, Stored stored);
    void TableLoaded();
    void UpgradeFileLoaded();
    void RecordLoadError(const std::string& message);
    void WarnData(const std::string& message);

    std::map<FishType, FishData> fishDataDictionary;
    std::map<FishType, FishData> fishUniqueDataDictionary;
    std::map<ShopItemType, std::map<int, ShopItemData>> shopItemDataDictionary;
    std::map<UpgradeType, std::map<int, UpgradeData>> upgradeDataDictionary;
    std::map<UpgradeType, int> upgradeMaxLvDictionary;
    std::map<FishType, std::map<int, FishUpgradeData>> fishUpgradeDataDictionary;
    std::map<FishType, int> fishUpgradeMaxLvDictionary;
    std::map<ExplainType, std::string> explainDictionary;
    std::map<int, CharacterData> characterDictionary;
    int characterCount = 0;
    std::vector<DayMissionData> dayMissionList;
    std::vector<std::array<DailyMissionData, 3>> dailyMissionList;
    std::map<int, int> aquariumAutomaticDataDictionary;

    std::vector<std::function<void()>> loadList;  // the ten table-load actions, in order
    int loadCount = 0;                            // tables still outstanding
    int upgradeLoadCount = 0;                     // upgrade files still outstanding
    bool loaded = false;                          // written by Load and TableLoaded
    std::function<void()> LoadFinish;             // the continuation given to Load

    std::vector<std::string> loadErrors;    // written by RecordLoadError
    std::string firstLoadError;             // written by RecordLoadError
    std::vector<std::string> dataWarnings;  // written by WarnData
};
