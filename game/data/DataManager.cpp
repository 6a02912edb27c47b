#include "game/data/DataManager.h"

// Sections: reading typed cells; load bookkeeping; the ten table loads; lookups.

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/Function.h"
#include "game/save/UserDataManager.h"

namespace {

// A cell that does not convert, or a column missing from a row.
struct TableCellError {
    int dataRow;  // 1-based
    std::string column;
    std::string problem;
};

// Reads the typed cells of one row; any failure throws TableCellError naming the column.
class RowReader {
public:
    RowReader(const CSVRow& row, int dataRow) : row(row), dataRow(dataRow) {}

    int32_t Int(const std::string& column) const {
        const CSVValue& value = Cell(column);
        if (const auto* integer = std::get_if<int32_t>(&value)) return *integer;
        Fail(column, Quoted(value) + " is not an integer");
    }

    float Float(const std::string& column) const {
        const CSVValue& value = Cell(column);
        if (const auto* integer = std::get_if<int32_t>(&value)) return static_cast<float>(*integer);
        if (const auto* number = std::get_if<float>(&value)) return *number;
        Fail(column, Quoted(value) + " is not a decimal number");
    }

    std::string Text(const std::string& column) const { return CSVValueText(Cell(column)); }

    // An enumeration stored as its number.
    template <class T>
    T EnumNumber(const std::string& column) const {
        return static_cast<T>(Int(column));
    }

    // An enumeration stored as its exact value name.
    template <class T>
    T EnumValueName(const std::string& column) const {
        const std::string text = Text(column);
        try {
            return Function::GetEnumType<T>(text);
        } catch (const EnumParseError&) {
            Fail(column,
                 Quoted(Cell(column)) + " is not a " + std::string(EnumNames<T>::TypeName) + " value name");
        }
    }

private:
    const CSVValue& Cell(const std::string& column) const {
        const auto it = row.find(column);
        if (it == row.end()) Fail(column, "the column is missing");
        return it->second;
    }
    static std::string Quoted(const CSVValue& value) {
        std::string quoted =
            "\"";  // appended, not concatenated: GCC 12 misreads `"x" + string&&` (-Wrestrict)
        quoted += CSVValueText(value);
        quoted += '"';
        return quoted;
    }
    [[noreturn]] void Fail(const std::string& column, std::string problem) const {
        throw TableCellError{dataRow, column, std::move(problem)};
    }

    const CSVRow& row;
    int dataRow;
};

FishData ReadFishData(const RowReader& r) {
    FishData data;
    data.FishType = r.EnumNumber<FishType>("No");
    data.Name = r.Text("Name");
    data.PrefabName = r.Text("Prefab");
    data.SpriteName = r.Text("Sprite");
    data.Power = r.Float("Power");
    data.MoveSpeed = r.Float("MoveSpeed");
    data.RotateSpeed = r.Float("RotateSpeed");
    data.AccelSpeed = r.Float("AccelSpeed");
    data.MoveTimeMin = r.Float("MoveTimeMin");
    data.MoveTimeMax = r.Float("MoveTimeMax");
    data.IdleTimeMin = r.Float("IdleTimeMin");
    data.IdleTimeMax = r.Float("IdleTimeMax");
    data.Price = r.Int("Price");
    data.Star = r.Int("Star");
    data.WaterSplash = r.EnumNumber<EffectType>("WaterSplash");
    data.GoldGenerateTime = r.Int("GoldGenerateTime");
    return data;
}

// The day-indexed rule: day 0 and 1 are entry 0, then one entry a day, repeating.
size_t DayIndex(int day, size_t count) {
    const long long index = day < 2 ? 0 : static_cast<long long>(day) - 1;
    return static_cast<size_t>(index % static_cast<long long>(count));
}

constexpr const char* FishFile = "Table/Table_Fish";
constexpr const char* FishUniqueFile = "Table/Table_FishUnique";
constexpr const char* ShopItemFile = "Table/Table_ShopItem";
constexpr const char* UpgradeFilePrefix = "Table/Table_Upgrade_";
constexpr const char* FishUpgradeFile = "Table/Table_FishUpgrade";
constexpr const char* ExplainFile = "Table/Table_Explain";
constexpr const char* CharacterFile = "Table/Table_Character";
constexpr const char* DayFile = "Table/Table_Day";
constexpr const char* DailyMissionFile = "Table/Table_DailyMission";
constexpr const char* AquariumAutomaticFile = "Table/Table_AquariumAutomatic";

}  // namespace

// ---------------------------------------------------------------- load bookkeeping

std::vector<std::string> DataManager::TableFiles() {
    std::vector<std::string> files = {FishFile, FishUniqueFile, ShopItemFile};
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries())
        files.push_back(UpgradeFilePrefix + std::string(name));
    files.insert(files.end(), {FishUpgradeFile, ExplainFile, CharacterFile, DayFile, DailyMissionFile,
                               AquariumAutomaticFile});
    return files;
}

void DataManager::Load(std::function<void()> complete) {
    LoadFinish = std::move(complete);
    loadList.clear();
    loadList.push_back([this] { LoadFish(); });
    loadList.push_back([this] { LoadFishUnique(); });
    loadList.push_back([this] { LoadShopItem(); });
    loadList.push_back([this] { LoadUpgrade(); });
    loadList.push_back([this] { LoadFishUpgrade(); });
    loadList.push_back([this] { LoadExplain(); });
    loadList.push_back([this] { LoadCharacter(); });
    loadList.push_back([this] { LoadDayMission(); });
    loadList.push_back([this] { LoadDailyMission(); });
    loadList.push_back([this] { LoadAquariumAutomatic(); });
    loadCount = static_cast<int>(loadList.size());
    // A copy: an action that finishes the load may hand control to code that reloads.
    const std::vector<std::function<void()>> actions = loadList;
    for (const auto& action : actions) action();
}

void DataManager::ReadTable(const std::string& file, std::function<void(const CSVTable&)> fill,
                            std::function<void()> loaded) {
    CSVReader* reader = CSVReader::instance();
    if (!reader) {
        RecordLoadError("Table load error: \"" + file + ".csv\": no CSV reader");
        return;
    }
    // The handler may run in a later frame; it reaches this service again through its handle.
    engine::Handle<DataManager> self(this);
    reader->ReadNew(
        file, [self, file, fill = std::move(fill), loaded = std::move(loaded)](std::optional<CSVTable> rows) {
            DataManager* manager = self.Get();
            if (!manager) return;
            if (!rows) {
                manager->RecordLoadError("Table load error: \"" + file +
                                         ".csv\": the file is missing or unreadable");
                return;
            }
            try {
                fill(*rows);
            } catch (const TableCellError& error) {
                manager->RecordLoadError("Table load error: \"" + file + ".csv\" data row " +
                                         std::to_string(error.dataRow) + " (line " +
                                         std::to_string(error.dataRow + 1) + "), column \"" + error.column +
                                         "\": " + error.problem);
                return;
            }
            loaded();
        });
}

void DataManager::TableLoaded() {
    loadCount -= 1;
    if (loadCount == 0 && LoadFinish) {
        // Moved out first: the continuation may start the next service, which may load again.
        std::function<void()> finish = std::move(LoadFinish);
        LoadFinish = nullptr;
        finish();
    }
}

void DataManager::UpgradeFileLoaded() {
    upgradeLoadCount -= 1;
    if (upgradeLoadCount == 0) TableLoaded();
}

void DataManager::RecordLoadError(const std::string& message) {
    engine::Log::Error(message);
    loadErrors.push_back(message);
    if (firstLoadError.empty()) firstLoadError = message;
    if (loadErrors.size() == 1 && onLoadError) onLoadError(message);
}

void DataManager::WarnData(const std::string& message) {
    engine::Log::Error(message);
    dataWarnings.push_back(message);
}

// ---------------------------------------------------------------- the ten tables

void DataManager::LoadFish() {
    ReadTable(
        FishFile,
        [this](const CSVTable& rows) {
            fishDataDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                FishData data = ReadFishData(RowReader(rows[i], static_cast<int>(i) + 1));
                if (fishDataDictionary.count(data.FishType)) {
                    WarnData("Already contains FishType : " + EnumName(data.FishType));
                    continue;
                }
                fishDataDictionary.emplace(data.FishType, std::move(data));
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadFishUnique() {
    ReadTable(
        FishUniqueFile,
        [this](const CSVTable& rows) {
            fishUniqueDataDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                FishData data = ReadFishData(RowReader(rows[i], static_cast<int>(i) + 1));
                if (fishUniqueDataDictionary.count(data.FishType)) {
                    WarnData("Already contains FishType : " + EnumName(data.FishType));
                    continue;
                }
                fishUniqueDataDictionary.emplace(data.FishType, std::move(data));
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadShopItem() {
    ReadTable(
        ShopItemFile,
        [this](const CSVTable& rows) {
            shopItemDataDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                ShopItemData data;
                data.ShopItemType = r.EnumNumber<ShopItemType>("ShopItemType");
                data.ItemNo = r.Int("ItemNo");
                data.Name = r.Text("Name");
                data.SpriteName = r.Text("Sprite");
                data.PrefabName = r.Text("Prefab");
                data.PriceType = r.EnumValueName<PriceType>("PriceType");
                data.Price = r.Int("Price");
                auto& items = shopItemDataDictionary[data.ShopItemType];
                if (items.count(data.ItemNo)) {
                    WarnData("Already contains ShopItemTpye (" + EnumName(data.ShopItemType) + ") : ItemNo(" +
                             std::to_string(data.ItemNo) + ")");
                    continue;
                }
                items.emplace(data.ItemNo, std::move(data));
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadUpgrade() {
    upgradeDataDictionary.clear();
    upgradeLoadCount = static_cast<int>(EnumNames<UpgradeType>::Entries().size());
    for (const auto& [upgradeType, name] : EnumNames<UpgradeType>::Entries()) {
        const UpgradeType type = upgradeType;
        ReadTable(
            UpgradeFilePrefix + std::string(name),
            [this, type](const CSVTable& rows) {
                auto& levels = upgradeDataDictionary[type];
                for (size_t i = 0; i < rows.size(); ++i) {
                    const RowReader r(rows[i], static_cast<int>(i) + 1);
                    UpgradeData data;
                    data.Lv = r.Int("Lv");
                    data.Ability = r.Float("Ability");
                    data.Price = r.Int("Price");
                    data.PriceType = r.EnumValueName<PriceType>("PriceType");
                    if (levels.count(data.Lv)) {
                        WarnData("Already contains UpgradeType (" + EnumName(type) + ") : LV(" +
                                 std::to_string(data.Lv) + ")");
                        continue;
                    }
                    auto maxLv = upgradeMaxLvDictionary.find(type);
                    if (maxLv == upgradeMaxLvDictionary.end())
                        upgradeMaxLvDictionary[type] = data.Lv;
                    else if (data.Lv > maxLv->second)
                        maxLv->second = data.Lv;
                    levels.emplace(data.Lv, data);
                }
            },
            [this] { UpgradeFileLoaded(); });
    }
}

void DataManager::LoadFishUpgrade() {
    fishUpgradeDataDictionary.clear();
    ReadTable(
        FishUpgradeFile,
        [this](const CSVTable& rows) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                FishUpgradeData data;
                data.FishType = r.EnumNumber<FishType>("FishNo");
                data.Lv = r.Int("Lv");
                data.Price = r.Int("Price");
                data.PriceType = r.EnumValueName<PriceType>("PriceType");
                const std::pair<const char*, const char*> pairs[] = {{"AbilityType", "Ability"},
                                                                     {"AbilityType2", "Ability2"}};
                for (const auto& [typeColumn, valueColumn] : pairs) {
                    FishUpgradeAbilityData ability;
                    ability.FishAbilityType = r.EnumNumber<FishAbilityType>(typeColumn);
                    ability.Ability = r.Float(valueColumn);
                    if (ability.FishAbilityType != FishAbilityType::None)
                        data.FishUpgradeAbilityDatas.push_back(ability);
                }
                auto fish = fishUpgradeDataDictionary.find(data.FishType);
                if (fish == fishUpgradeDataDictionary.end()) {
                    fish = fishUpgradeDataDictionary.emplace(data.FishType, std::map<int, FishUpgradeData>{})
                               .first;
                    fishUpgradeMaxLvDictionary[data.FishType] = data.Lv;
                }
                if (fish->second.count(data.Lv)) continue;
                int& maxLv = fishUpgradeMaxLvDictionary[data.FishType];
                if (data.Lv > maxLv) maxLv = data.Lv;
                fish->second.emplace(data.Lv, std::move(data));
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadExplain() {
    ReadTable(
        ExplainFile,
        [this](const CSVTable& rows) {
            explainDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                const ExplainType type = r.EnumValueName<ExplainType>("Type");
                std::string text = r.Text("String");
                explainDictionary.emplace(type, std::move(text));  // the first row of a type wins
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadCharacter() {
    characterCount = 0;
    ReadTable(
        CharacterFile,
        [this](const CSVTable& rows) {
            characterDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                CharacterData data;
                data.No = r.Int("No");
                data.Name = r.Text("Name");
                data.SpriteName = r.Text("Image");
                data.PrefabName = r.Text("Prefab");
                if (characterDictionary.count(data.No)) {
                    WarnData("Character already contains : " + std::to_string(data.No));
                    continue;
                }
                characterDictionary.emplace(data.No, std::move(data));
                characterCount += 1;
            }
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadDayMission() {
    ReadTable(
        DayFile,
        [this](const CSVTable& rows) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                DayMissionData data;
                data.Title = r.Text("Title");
                data.RewardType = r.EnumValueName<PriceType>("RewardType");
                data.RewardCount = r.Int("Reward");
                data.RewardType2 = r.EnumValueName<PriceType>("RewardType2");
                data.RewardCount2 = r.Int("Reward2");
                dayMissionList.push_back(std::move(data));
            }
            // The calendar shows pages of five days.
            if (dayMissionList.size() % 5 != 0) WarnData("Check Day Mission Count");
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadDailyMission() {
    ReadTable(
        DailyMissionFile,
        [this](const CSVTable& rows) {
            std::array<DailyMissionData, 3> day;
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                DailyMissionData& data = day[i % 3];
                data.MissionType = r.EnumValueName<ExplainType>("MissionType");
                data.Goal = r.Int("Goal");
                data.RewardType = r.EnumValueName<PriceType>("RewardType");
                data.RewardCount = r.Int("Reward");
                if (i % 3 == 2) dailyMissionList.push_back(day);
            }
            if (rows.size() % 3 != 0) WarnData("Check Daily Mission Count");
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadAquariumAutomatic() {
    ReadTable(
        AquariumAutomaticFile,
        [this](const CSVTable& rows) {
            aquariumAutomaticDataDictionary.clear();
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowReader r(rows[i], static_cast<int>(i) + 1);
                const int lv = r.Int("Lv");
                const int time = r.Int("Time");
                if (aquariumAutomaticDataDictionary.count(lv)) {
                    WarnData("Table_AquariumAutomatic - Already contains lv : " + std::to_string(lv));
                    continue;
                }
                aquariumAutomaticDataDictionary.emplace(lv, time);
            }
        },
        [this] { TableLoaded(); });
}

// ---------------------------------------------------------------- lookups

const FishData* DataManager::GetFishData(FishType fishType) const {
    const auto& table = IsUniqueFish(fishType) ? fishUniqueDataDictionary : fishDataDictionary;
    const auto it = table.find(fishType);
    return it == table.end() ? nullptr : &it->second;
}

const ShopItemData* DataManager::GetShopItemData(ShopItemType shopItemType, int no) const {
    const auto items = shopItemDataDictionary.find(shopItemType);
    if (items == shopItemDataDictionary.end()) return nullptr;
    const auto it = items->second.find(no);
    return it == items->second.end() ? nullptr : &it->second;
}

const UpgradeData* DataManager::GetUpgradeData(UpgradeType upgradeType, int lv) const {
    const auto levels = upgradeDataDictionary.find(upgradeType);
    if (levels == upgradeDataDictionary.end()) return nullptr;
    const auto it = levels->second.find(lv);
    return it == levels->second.end() ? nullptr : &it->second;
}

int DataManager::GetUpgradeDataCurLv(UpgradeType upgradeType) const {
    if (savedUpgradeLevel) return savedUpgradeLevel(upgradeType);
    const UserDataManager* user = UserDataManager::instance();
    return user ? user->GetUpgradeLv(upgradeType) : 0;
}

int DataManager::GetUpgradeDataMaxLv(UpgradeType upgradeType) const {
    const auto it = upgradeMaxLvDictionary.find(upgradeType);
    return it == upgradeMaxLvDictionary.end() ? -1 : it->second;
}

const UpgradeData* DataManager::GetCurrentUpgradeData(UpgradeType upgradeType) const {
    return GetCurrentUpgradeData(upgradeType, GetUpgradeDataCurLv(upgradeType));
}

const UpgradeData* DataManager::GetCurrentUpgradeData(UpgradeType upgradeType, int savedLv) const {
    const auto levels = upgradeDataDictionary.find(upgradeType);
    if (levels == upgradeDataDictionary.end()) {
        engine::Log::Error("DataManager: no upgrade table for " + EnumName(upgradeType));
        return nullptr;
    }
    if (const auto it = levels->second.find(savedLv); it != levels->second.end()) return &it->second;
    const int maxLv = GetUpgradeDataMaxLv(upgradeType);
    if (savedLv > maxLv) return GetUpgradeData(upgradeType, maxLv);
    return GetUpgradeData(upgradeType, 0);
}

int DataManager::GetFishUpgradeMaxLv(FishType fishType) const {
    const auto it = fishUpgradeMaxLvDictionary.find(fishType);
    return it == fishUpgradeMaxLvDictionary.end() ? -1 : it->second;
}

const FishUpgradeData* DataManager::GetFishUpgradeDatas(FishType fishType, int lv) const {
    const auto fish = fishUpgradeDataDictionary.find(fishType);
    if (fish == fishUpgradeDataDictionary.end()) return nullptr;
    const auto it = fish->second.find(lv);
    return it == fish->second.end() ? nullptr : &it->second;
}

const FishUpgradeData* DataManager::GetFishUpgradeDatasCurLv(FishType fishType) const {
    if (savedFishLevel) return GetFishUpgradeDatas(fishType, savedFishLevel(fishType));
    UserDataManager* user = UserDataManager::instance();
    const AquariumFishData* record = user ? user->GetAquariumFishData(fishType) : nullptr;
    return record ? GetFishUpgradeDatas(fishType, record->fishLv) : nullptr;
}

int DataManager::GetGenerateMoney(FishType fishType, int lv, FishAbilityType fishAbilityType) const {
    const FishUpgradeData* data = GetFishUpgradeDatas(fishType, lv);
    if (!data) return 0;
    for (const FishUpgradeAbilityData& ability : data->FishUpgradeAbilityDatas)
        if (ability.FishAbilityType == fishAbilityType) return engine::Mathf::RoundToInt(ability.Ability);
    return 0;
}

std::string DataManager::GetExplain(ExplainType type) const {
    const auto it = explainDictionary.find(type);
    return it == explainDictionary.end() ? std::string() : it->second;
}

const CharacterData* DataManager::GetCharacterData(int no) const {
    const auto it = characterDictionary.find(no);
    return it == characterDictionary.end() ? nullptr : &it->second;
}

const DayMissionData* DataManager::GetDayMissionData(int day) const {
    if (dayMissionList.empty()) return nullptr;
    return &dayMissionList[DayIndex(day, dayMissionList.size())];
}

const std::array<DailyMissionData, 3>* DataManager::GetDailyMissionDatas(int day) const {
    if (dailyMissionList.empty()) return nullptr;
    return &dailyMissionList[DayIndex(day, dailyMissionList.size())];
}

int DataManager::GetAquariumAutomaticTime(int lv) const {
    const auto it = aquariumAutomaticDataDictionary.find(lv);
    return it == aquariumAutomaticDataDictionary.end() ? -1 : it->second;
}
