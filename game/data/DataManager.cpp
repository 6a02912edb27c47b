/*
 * Loads the game's tables through CSVReader and answers lookups in them. Load runs one action per
 * table; each goes through ReadTable, which checks the number of rows and calls the table's fill
 * function, where RowReader turns cells into typed values within their ranges. A table that is
 * filled counts down in TableLoaded, the upgrade files first among themselves in
 * UpgradeFileLoaded, and the last one sets `loaded` and runs LoadFinish. A table that fails is
 * recorded by RecordLoadError and does not count down, so its load does not finish. Most lookups
 * return pointers into the filled tables, with null or a default value for a missing entry.
 */
#include "game/data/DataManager.h"

// Sections: reading typed cells; load bookkeeping; the ten table loads; lookups.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/Function.h"

namespace {

// A cell that does not convert or lies outside its column's range, or a column missing
// from a row.
struct TableCellError {
    int dataRow;  // 1-based
    std::string column;
    std::string problem;
};

// The values a number column allows, both ends included.
template <class T>
struct Range {
    T min;
    T max;
};

// Every number column has a range: wide enough for any table worth playing, narrow enough
// that no sum, count or timer built from it can overflow or stall the game.
constexpr Range<int32_t> FishNumbers{0, 1999};  // ordinary fish below 1000, unique fish from 1000
constexpr Range<int32_t> ItemNumbers{0, 9999};  // boats, rods and characters
constexpr Range<int32_t> Levels{0, 10000};
constexpr Range<int32_t> Amounts{0, 1000000000};  // prices and rewards
constexpr Range<int32_t> Goals{1, 1000000000};    // a goal of 0 would be met before play
constexpr Range<int32_t> Stars{0, 5};
// One second to one week (604,800 seconds); starting at 1 refuses an interval of zero.
constexpr Range<int32_t> CoinSeconds{1, 7 * 24 * 3600};
// One minute to 366 days, which is 527,040 minutes.
constexpr Range<int32_t> CollectMinutes{1, 366 * 24 * 60};
// The range lets 0 through; the Power column is read with PositiveFloat, which refuses it.
constexpr Range<float> FishPowers{0.0f, 1e7f};
constexpr Range<float> FishMotions{0.0f, 100.0f};  // speeds and the turn rate
constexpr Range<float> FishSeconds{0.0f, 3600.0f};
constexpr Range<float> Percentages{0.0f, 1e6f};

// The stat of each upgrade: rods and slots are built one object each, so they stay countable.
Range<float> UpgradeAbilities(UpgradeType type) {
    switch (type) {
        case UpgradeType::RodCount:
            return {1.0f, 64.0f};
        case UpgradeType::BoatCapacity:
        case UpgradeType::AquariumCapacity:
            return {1.0f, 10000.0f};
        default:
            return {0.0f, 1e6f};
    }
}

template <class T>
std::string RangeText(Range<T> range) {
    // Both ends are printed the way a cell is, so an upper end of 1e6f reads "0 to 1e+06" in the
    // message.
    return "outside its range " + CSVValueText(CSVValue(range.min)) + " to " +
           CSVValueText(CSVValue(range.max));
}

// Reads the typed cells of one row; any failure throws TableCellError naming the column.
class RowReader {
public:
    // Keeps a reference to the row, so a reader must not outlive it. The fill functions build one
    // as a temporary for each row they read.
    RowReader(const CSVRow& row, int dataRow) : row(row), dataRow(dataRow) {}

    int32_t Int(const std::string& column, Range<int32_t> range) const {
        const CSVValue& value = Cell(column);
        const auto* integer = std::get_if<int32_t>(&value);
        // The type was settled when the cell was converted: 3.0 is a float and is refused here,
        // though it is whole. 3000000000 does not fit 32 bits, arrives as a float too and is
        // quoted in the message as 3e+09.
        if (!integer) Fail(column, Quoted(value) + " is not an integer");
        if (*integer < range.min || *integer > range.max)
            Fail(column, Quoted(value) + " is " + RangeText(range));
        return *integer;
    }

    float Float(const std::string& column, Range<float> range) const {
        const CSVValue& value = Cell(column);
        float number = 0.0f;
        // A decimal column may hold whole numbers, which arrive as integers. The conversion is
        // exact up to 16,777,216, and the float ranges in use end at or below 1e7, so no accepted
        // value is rounded here.
        if (const auto* integer = std::get_if<int32_t>(&value))
            number = static_cast<float>(*integer);
        else if (const auto* decimal = std::get_if<float>(&value))
            number = *decimal;
        else
            Fail(column, Quoted(value) + " is not a decimal number");
        // "nan", "inf" and numbers past the float range (read as infinity) are no stat at all.
        if (!std::isfinite(number)) Fail(column, Quoted(value) + " is not a finite number");
        // Must follow the finite check: both comparisons are false for NaN, which would otherwise
        // pass as lying within the range.
        if (number < range.min || number > range.max) Fail(column, Quoted(value) + " is " + RangeText(range));
        return number;
    }

    std::string Text(const std::string& column) const {
        // A cell that looks like a number was converted before it got here, so its text is the
        // printed number and not the characters of the file: 1.50 comes back as "1.5" and 007 as
        // "7".
        std::string text = CSVValueText(Cell(column));
        // Names are shown on one line; megabytes in a cell can only be a broken file.
        constexpr size_t longest = 256;
        // The size counts bytes, not characters. A Hangul syllable takes three bytes in UTF-8, so
        // 85 of them fit.
        if (text.size() > longest)
            Fail(column, "a text of " + std::to_string(text.size()) + " bytes, longer than " +
                             std::to_string(longest));
        return text;
    }
    // A name a resource path is built from ("Prefabs/Fish/" + name): letters, digits, '_',
    // '-', ' ' and '.', never a folder of its own or a way out of the assets folder.
    std::string ResourceName(const std::string& column) const {
        std::string name = Text(column);
        // The cast is needed because std::isalnum is undefined for negative values, and the bytes
        // of a non-ASCII character are negative where char is signed.
        const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
                   c == '.';
        });
        // Slashes and backslashes already fail the character test. Two dots in a row are refused
        // anywhere in the name, so "a..b" fails as well. An empty name passes, since all_of holds
        // for an empty range.
        if (!plain || name.find("..") != std::string::npos)
            Fail(column,
                 Quoted(Cell(column)) + " is not a resource name (letters, digits, '_', '-', ' ', '.')");
        return name;
    }
    // A number that divides: above zero.
    float PositiveFloat(const std::string& column, Range<float> range) const {
        const float number = Float(column, range);
        if (!(number > 0.0f)) Fail(column, Quoted(Cell(column)) + " is not above 0");
        return number;
    }

    // An enumeration stored as the number of one of its values.
    template <class T>
    T EnumNumber(const std::string& column) const {
        // The range is left fully open so that a number without an enumerator is reported as such,
        // with the name of the enumeration, and not as lying outside some range.
        const int32_t number = Int(column, {INT32_MIN, INT32_MAX});
        if (!IsDefinedEnum<T>(number))
            Fail(column,
                 Quoted(Cell(column)) + " is not a " + std::string(EnumNames<T>::TypeName) + " number");
        return static_cast<T>(number);
    }

    // A fish by number: tables may list fish that have no name yet.
    FishType FishNumber(const std::string& column) const {
        return static_cast<FishType>(Int(column, FishNumbers));
    }

    // An enumeration stored as its exact value name.
    template <class T>
    T EnumValueName(const std::string& column) const {
        const std::string text = Text(column);
        // Only the parse error is translated, because it knows neither the row nor the column.
        // Fail never returns, so each path out of here either returns a value or throws.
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
        // Also the case for a row with fewer cells than the header, because the parser leaves out
        // the columns it has no cell for.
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

// ---------------------------------------------------------------- reading rows

// Each record straight from its columns (designated, so the order is the record's own).
FishData ReadFishData(const RowReader& r) {
    // The initialisers run in the order written, so when a row has several bad cells the first of
    // them in this list is the one reported.
    return {.FishType = r.FishNumber("No"),
            .Name = r.Text("Name"),
            .PrefabName = r.ResourceName("Prefab"),
            .SpriteName = r.ResourceName("Sprite"),
            .Power = r.PositiveFloat("Power", FishPowers),
            .MoveSpeed = r.Float("MoveSpeed", FishMotions),
            .RotateSpeed = r.Float("RotateSpeed", FishMotions),
            .AccelSpeed = r.Float("AccelSpeed", FishMotions),
            .MoveTimeMin = r.Float("MoveTimeMin", FishSeconds),
            .MoveTimeMax = r.Float("MoveTimeMax", FishSeconds),
            .IdleTimeMin = r.Float("IdleTimeMin", FishSeconds),
            .IdleTimeMax = r.Float("IdleTimeMax", FishSeconds),
            .Price = r.Int("Price", Amounts),
            .Star = r.Int("Star", Stars),
            .WaterSplash = r.EnumNumber<EffectType>("WaterSplash"),
            .GoldGenerateTime = r.Int("GoldGenerateTime", CoinSeconds)};
}

// The two enumerations are stored differently: ShopItemType as a number, PriceType as the name of
// its value. The columns are not interchangeable.
ShopItemData ReadShopItemData(const RowReader& r) {
    return {.ShopItemType = r.EnumNumber<ShopItemType>("ShopItemType"),
            .ItemNo = r.Int("ItemNo", ItemNumbers),
            .Name = r.Text("Name"),
            .SpriteName = r.ResourceName("Sprite"),
            .PrefabName = r.ResourceName("Prefab"),
            .PriceType = r.EnumValueName<PriceType>("PriceType"),
            .Price = r.Int("Price", Amounts)};
}

UpgradeData ReadUpgradeData(const RowReader& r, UpgradeType type) {
    // Catch times divide by the rod's power.
    return {.Lv = r.Int("Lv", Levels),
            .Ability = type == UpgradeType::RodPower ? r.PositiveFloat("Ability", UpgradeAbilities(type))
                                                     : r.Float("Ability", UpgradeAbilities(type)),
            .Price = r.Int("Price", Amounts),
            .PriceType = r.EnumValueName<PriceType>("PriceType")};
}

FishUpgradeData ReadFishUpgradeData(const RowReader& r) {
    FishUpgradeData data{.FishType = r.FishNumber("FishNo"),
                         .Lv = r.Int("Lv", Levels),
                         .Price = r.Int("Price", Amounts),
                         .PriceType = r.EnumValueName<PriceType>("PriceType"),
                         .FishUpgradeAbilityDatas = {}};
    const std::pair<const char*, const char*> pairs[] = {{"AbilityType", "Ability"},
                                                         {"AbilityType2", "Ability2"}};
    for (const auto& [typeColumn, valueColumn] : pairs) {
        // Both cells are read before the type is looked at, so the value column must hold a valid
        // number even when the type is None.
        const FishUpgradeAbilityData ability{.FishAbilityType = r.EnumNumber<FishAbilityType>(typeColumn),
                                             .Ability = r.Float(valueColumn, Percentages)};
        // Leaving out None means the list holds zero, one or two abilities, in column order.
        // GetGenerateMoney takes the first match, so the first pair wins when both name the same
        // type.
        if (ability.FishAbilityType != FishAbilityType::None) data.FishUpgradeAbilityDatas.push_back(ability);
    }
    return data;
}

// The sprite name comes from the column "Image" here, while the fish and shop tables call it
// "Sprite".
CharacterData ReadCharacterData(const RowReader& r) {
    return {.No = r.Int("No", ItemNumbers),
            .Name = r.Text("Name"),
            .SpriteName = r.ResourceName("Image"),
            .PrefabName = r.ResourceName("Prefab")};
}

DayMissionData ReadDayMissionData(const RowReader& r) {
    return {.Title = r.Text("Title"),
            .RewardType = r.EnumValueName<PriceType>("RewardType"),
            .RewardCount = r.Int("Reward", Amounts),
            .RewardType2 = r.EnumValueName<PriceType>("RewardType2"),
            .RewardCount2 = r.Int("Reward2", Amounts)};
}

DailyMissionData ReadDailyMissionData(const RowReader& r) {
    return {.MissionType = r.EnumValueName<ExplainType>("MissionType"),
            .Goal = r.Int("Goal", Goals),
            .RewardType = r.EnumValueName<PriceType>("RewardType"),
            .RewardCount = r.Int("Reward", Amounts)};
}

template <class Key>
void RaiseMaxLevel(std::map<Key, int>& maxLevels, Key key, int lv) {
    // emplace leaves an existing entry as it is, so `first` tells a new key, which already has its
    // level, from a known one, which is only ever raised. Levels 2, 5, 1 give 5.
    const auto [it, first] = maxLevels.emplace(key, lv);
    if (!first && lv > it->second) it->second = lv;
}

// The day-indexed rule: day 0 and 1 are entry 0, then one entry a day, repeating.
size_t DayIndex(int day, size_t count) {
    // With 5 entries, day 5 gives index 4, day 6 gives 5 % 5 = 0 and starts over, and day 7 gives
    // 1. Negative days count as entry 0. `count` must not be 0, because it divides; the callers
    // check for an empty list first.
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

// Rows a table must hold before the game can use it. The unique fish, the texts, the
// automatic-collect levels and the aquarium's capacity levels may be empty: the game has
// an answer for each missing row. Every other table is played from its first row.
constexpr int Optional = 0;
constexpr int Required = 1;
constexpr int OneDayOfMissions = 3;

// Used for each upgrade file on its own: an empty AquariumCapacity table is accepted, an empty one
// of another type is a load error.
int RequiredRows(UpgradeType type) {
    return type == UpgradeType::AquariumCapacity ? Optional : Required;
}

}  // namespace

// ---------------------------------------------------------------- load bookkeeping

std::vector<std::string> DataManager::TableFiles() {
    // The names carry no ".csv"; the reader adds it. A new table has to be added here and to the
    // list in Load, as neither is built from the other.
    std::vector<std::string> files = {FishFile, FishUniqueFile, ShopItemFile};
    for (const auto& [type, name] : EnumNames<UpgradeType>::Entries())
        files.push_back(UpgradeFilePrefix + std::string(name));
    files.insert(files.end(), {FishUpgradeFile, ExplainFile, CharacterFile, DayFile, DailyMissionFile,
                               AquariumAutomaticFile});
    return files;
}

// Starts all table loads and returns. `complete` runs once the last table is filled: before this
// call returns when reads are synchronous, in a later frame when they are not.
void DataManager::Load(std::function<void()> complete) {
    LoadFinish = std::move(complete);
    loaded = false;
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
    // Set before the first action runs: with synchronous reads a table is finished inside the loop
    // below, and TableLoaded counts down at once.
    loadCount = static_cast<int>(loadList.size());
    // A copy: an action that finishes the load may hand control to code that reloads.
    const std::vector<std::function<void()>> actions = loadList;
    for (const auto& action : actions) action();
}

void DataManager::ReadTable(const std::string& file, int requiredRows,
                            std::function<void(const CSVTable&)> fill, std::function<void()> loaded) {
    // Reads one file and passes its rows to `fill`, then calls `loaded`. Every failure on the way
    // is recorded and returns early without calling `loaded`, which leaves the count of open
    // tables above zero.
    CSVReader* reader = CSVReader::instance();
    if (!reader) {
        RecordLoadError("Table load error: \"" + file + ".csv\": no CSV reader");
        return;
    }
    // The handler may run in a later frame; it reaches this service again through its handle.
    engine::Handle<DataManager> self(this);
    reader->ReadNew(
        file,
        [self, file, requiredRows, fill = std::move(fill),
         loaded = std::move(loaded)](std::optional<CSVTable> rows) {
            DataManager* manager = self.Get();
            // The service is gone, so the result is dropped. This check also covers `fill` and
            // `loaded`, which capture a plain `this` and are called only after it.
            if (!manager) return;
            const std::string where = "Table load error: \"" + file + ".csv\"";
            if (!rows) {
                manager->RecordLoadError(where + ": the file is missing or unreadable");
                return;
            }
            if (rows->size() > CSVReader::MostDataRows) {
                manager->RecordLoadError(where + " data row " + std::to_string(CSVReader::MostDataRows + 1) +
                                         " (line " + std::to_string(CSVReader::MostDataRows + 2) +
                                         "): more rows than a table may hold (" +
                                         std::to_string(CSVReader::MostDataRows) + ")");
                return;
            }
            if (static_cast<int>(rows->size()) < requiredRows) {
                manager->RecordLoadError(where + ": the table needs at least " +
                                         std::to_string(requiredRows) + " data row(s) and has " +
                                         std::to_string(rows->size()));
                return;
            }
            try {
                // Rows are stored as they are read, so those before a bad one are already in their
                // table when the error arrives.
                fill(*rows);
            } catch (const TableCellError& error) {
                std::string place = where;
                if (error.dataRow > 0)
                    place += " data row " + std::to_string(error.dataRow) + " (line " +
                             std::to_string(error.dataRow + 1) + ")";
                manager->RecordLoadError(place + ", column \"" + error.column + "\": " + error.problem);
                return;
            }
            // Called outside the try block: the last table runs the load's continuation from here,
            // and an exception from that code must not be reported as a bad cell of this table.
            loaded();
        },
        [self](const std::string& warning) {
            // A warning is noted and the read goes on; the rows before the end of the table are
            // still delivered to the handler above.
            if (DataManager* manager = self.Get()) manager->WarnData(warning);
        });
}

// The one loop of every keyed table: rows in file order, each read into a record and
// stored under its key in the table `tableFor` picks; the first row of a key is kept and a
// repeat is handed to `repeated` (which warns, or stays silent where the table allows it).
template <class ReadRow, class TableFor, class Repeated, class Stored>
void DataManager::FillKeyed(const CSVTable& rows, ReadRow read, TableFor tableFor, Repeated repeated,
                            Stored stored) {
    for (size_t i = 0; i < rows.size(); ++i) {
        // The row number is counted from 1 for the error messages. A bad cell throws out of this
        // call and ends the whole fill, not just the row.
        auto [key, record] = read(RowReader(rows[i], static_cast<int>(i) + 1));
        // Asked before the test for a repeat, because the table may depend on the record and may
        // be created by this very call.
        auto& table = tableFor(record);
        if (table.count(key)) {
            repeated(key, record);
            continue;
        }
        // Must come before the emplace, which moves the record away.
        stored(key, record);
        table.emplace(key, std::move(record));
    }
}

void DataManager::TableLoaded() {
    loadCount -= 1;
    // Set before the continuation runs, so code called from it already finds the tables marked as
    // loaded.
    if (loadCount == 0) loaded = true;
    if (loadCount == 0 && LoadFinish) {
        // Moved out first: the continuation may start the next service, which may load again.
        std::function<void()> finish = std::move(LoadFinish);
        LoadFinish = nullptr;
        finish();
    }
}

void DataManager::UpgradeFileLoaded() {
    // All upgrade files together count as one table: only the last of them takes one off
    // `loadCount`.
    upgradeLoadCount -= 1;
    if (upgradeLoadCount == 0) TableLoaded();
}

void DataManager::RecordLoadError(const std::string& message) {
    engine::Log::Error(message);
    loadErrors.push_back(message);
    if (firstLoadError.empty()) firstLoadError = message;
    // Tells the callback about the first recorded error only, though a load goes on after a
    // failure and may record several. The others can be found in `loadErrors`.
    if (loadErrors.size() == 1 && onLoadError) onLoadError(message);
}

void DataManager::WarnData(const std::string& message) {
    // Logged as an error but kept apart from `loadErrors`: a warning neither calls `onLoadError`
    // nor keeps the load from finishing.
    engine::Log::Error(message);
    dataWarnings.push_back(message);
}

// ---------------------------------------------------------------- the ten tables

namespace {
// Two names for the same empty function: this one fills the `stored` place of FillKeyed, the other
// the `repeated` place, where it means that a repeat is allowed.
const auto NothingMore = [](const auto&, const auto&) {};
const auto Silently = [](const auto&, const auto&) {};
}  // namespace

// Serves both fish tables. `table` must be a member of this service: the handler keeps a reference
// to it and may run in a later frame.
void DataManager::LoadFishTable(const char* file, int requiredRows, std::map<FishType, FishData>& table) {
    ReadTable(
        file, requiredRows,
        [this, &table](const CSVTable& rows) {
            // Cleared only when the new rows have arrived and passed the row count checks; until
            // then, lookups still see the previous rows.
            table.clear();
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    FishData data = ReadFishData(r);
                    // The pair initialises its first member before its second, so the key is
                    // copied before the record is moved.
                    return std::pair(data.FishType, std::move(data));
                },
                [&table](const FishData&) -> auto& { return table; },
                [this](FishType key, const FishData&) {
                    WarnData("Already contains FishType : " + EnumName(key));
                },
                NothingMore);
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadFish() {
    LoadFishTable(FishFile, Required, fishDataDictionary);
}

void DataManager::LoadFishUnique() {
    LoadFishTable(FishUniqueFile, Optional, fishUniqueDataDictionary);
}

void DataManager::LoadShopItem() {
    ReadTable(
        ShopItemFile, Required,
        [this](const CSVTable& rows) {
            shopItemDataDictionary.clear();
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    ShopItemData data = ReadShopItemData(r);
                    return std::pair(data.ItemNo, std::move(data));
                },
                [this](const ShopItemData& data) -> auto& {
                    // The first row of a shop type creates its table. Item numbers need to be
                    // unique only within one type, so number 1 may appear once under each.
                    return shopItemDataDictionary[data.ShopItemType];
                },
                [this](int itemNo, const ShopItemData& data) {
                    WarnData("Already contains ShopItemTpye (" + EnumName(data.ShopItemType) + ") : ItemNo(" +
                             std::to_string(itemNo) + ")");
                },
                NothingMore);
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadUpgrade() {
    upgradeDataDictionary.clear();
    // Set before the first file is asked for, since a synchronous read counts down inside the
    // loop.
    upgradeLoadCount = static_cast<int>(EnumNames<UpgradeType>::Entries().size());
    for (const auto& [upgradeType, name] : EnumNames<UpgradeType>::Entries()) {
        // A plain local that the lambdas can copy; they may run after this loop has ended.
        const UpgradeType type = upgradeType;
        ReadTable(
            UpgradeFilePrefix + std::string(name), RequiredRows(type),
            [this, type](const CSVTable& rows) {
                auto& levels = upgradeDataDictionary[type];  // even an empty file gives its type a table
                FillKeyed(
                    rows,
                    [type](const RowReader& r) {
                        UpgradeData data = ReadUpgradeData(r, type);
                        return std::pair(data.Lv, data);
                    },
                    [&levels](const UpgradeData&) -> auto& { return levels; },
                    [this, type](int lv, const UpgradeData&) {
                        WarnData("Already contains UpgradeType (" + EnumName(type) + ") : LV(" +
                                 std::to_string(lv) + ")");
                    },
                    [this, type](int lv, const UpgradeData&) {
                        // Runs only for rows that are kept. The highest level is raised and never
                        // counted, so gaps in the level numbers do no harm.
                        RaiseMaxLevel(upgradeMaxLvDictionary, type, lv);
                    });
            },
            [this] { UpgradeFileLoaded(); });
    }
}

void DataManager::LoadFishUpgrade() {
    fishUpgradeDataDictionary.clear();
    ReadTable(
        FishUpgradeFile, Required,
        [this](const CSVTable& rows) {
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    FishUpgradeData data = ReadFishUpgradeData(r);
                    return std::pair(data.Lv, std::move(data));
                },
                [this](const FishUpgradeData& data) -> auto& {
                    // A fish's first row starts its highest level afresh.
                    const auto [fish, first] = fishUpgradeDataDictionary.try_emplace(data.FishType);
                    // For rows of one fish with levels 2, 5 and 1, the entry starts at 2, is
                    // raised to 5 by the second row and stays at 5.
                    if (first) fishUpgradeMaxLvDictionary[data.FishType] = data.Lv;
                    return fish->second;
                },
                Silently,
                [this](int lv, const FishUpgradeData& data) {
                    RaiseMaxLevel(fishUpgradeMaxLvDictionary, data.FishType, lv);
                });
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadExplain() {
    ReadTable(
        ExplainFile, Optional,
        [this](const CSVTable& rows) {
            explainDictionary.clear();
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    // The text itself is the record, so no struct is needed. When a type occurs
                    // twice the first text is kept, without a warning.
                    return std::pair(r.EnumValueName<ExplainType>("Type"), r.Text("String"));
                },
                [this](const std::string&) -> auto& { return explainDictionary; }, Silently, NothingMore);
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadCharacter() {
    // Counted up once for each stored row, so a repeated number, which only gives a warning, does
    // not add to it.
    characterCount = 0;
    ReadTable(
        CharacterFile, Required,
        [this](const CSVTable& rows) {
            characterDictionary.clear();
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    CharacterData data = ReadCharacterData(r);
                    return std::pair(data.No, std::move(data));
                },
                [this](const CharacterData&) -> auto& { return characterDictionary; },
                [this](int no, const CharacterData&) {
                    WarnData("Character already contains : " + std::to_string(no));
                },
                [this](int, const CharacterData&) { characterCount += 1; });
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadDayMission() {
    ReadTable(
        DayFile, Required,
        [this](const CSVTable& rows) {
            // These rows have no key: a day is known by its place in the list, so the order of
            // rows in the file is the order of the calendar.
            for (size_t i = 0; i < rows.size(); ++i)
                dayMissionList.push_back(ReadDayMissionData(RowReader(rows[i], static_cast<int>(i) + 1)));
            // The calendar shows pages of five days.
            if (dayMissionList.size() % 5 != 0) WarnData("Check Day Mission Count");
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadDailyMission() {
    ReadTable(
        DailyMissionFile, OneDayOfMissions,
        [this](const CSVTable& rows) {
            std::array<DailyMissionData, 3> day;
            for (size_t i = 0; i < rows.size(); ++i) {
                // Three rows in a row make one day, and the array is reused for the next. Seven
                // rows give two days; the seventh is still read and checked but belongs to no full
                // day, so it is not stored.
                day[i % 3] = ReadDailyMissionData(RowReader(rows[i], static_cast<int>(i) + 1));
                if (i % 3 == 2) dailyMissionList.push_back(day);
            }
            if (rows.size() % 3 != 0) WarnData("Check Daily Mission Count");
        },
        [this] { TableLoaded(); });
}

void DataManager::LoadAquariumAutomatic() {
    ReadTable(
        AquariumAutomaticFile, Optional,
        [this](const CSVTable& rows) {
            aquariumAutomaticDataDictionary.clear();
            FillKeyed(
                rows,
                [](const RowReader& r) {
                    // The table maps a level straight to its minutes, so the record is a plain
                    // int.
                    return std::pair(r.Int("Lv", Levels), r.Int("Time", CollectMinutes));
                },
                [this](int) -> auto& { return aquariumAutomaticDataDictionary; },
                [this](int lv, int) {
                    WarnData("Table_AquariumAutomatic - Already contains lv : " + std::to_string(lv));
                },
                NothingMore);
        },
        [this] { TableLoaded(); });
}

// ---------------------------------------------------------------- lookups

const FishData* DataManager::GetFishData(FishType fishType) const {
    // A fish is looked for only in the table its number belongs to; a row placed in the wrong file
    // is not found. The pointer leads into that table and ends when the table is cleared for a new
    // load.
    const auto& table = IsUniqueFish(fishType) ? fishUniqueDataDictionary : fishDataDictionary;
    const auto it = table.find(fishType);
    return it == table.end() ? nullptr : &it->second;
}

const ShopItemData* DataManager::GetShopItemData(ShopItemType shopItemType, int no) const {
    // Uses find and not operator[], which would add an empty table for an unknown type and is not
    // available in a const method.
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
    // Level 0 stands in while no source of saved levels is set.
    return savedUpgradeLevel ? savedUpgradeLevel(upgradeType) : 0;
}

int DataManager::GetUpgradeDataMaxLv(UpgradeType upgradeType) const {
    const auto it = upgradeMaxLvDictionary.find(upgradeType);
    // The value -1 cannot be mistaken for a level, as the tables accept levels from 0 only.
    return it == upgradeMaxLvDictionary.end() ? -1 : it->second;
}

const UpgradeData* DataManager::GetCurrentUpgradeData(UpgradeType upgradeType) const {
    return GetCurrentUpgradeData(upgradeType, GetUpgradeDataCurLv(upgradeType));
}

// Answers for any saved level, even one the table does not list. With levels 0, 1, 2 and 5, a
// saved 2 gives level 2, a saved 9 the highest, 5, and a saved 3 or -1 falls back to level 0. The
// result is null when the type has no table or the fallback level has no row.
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
    // Null stands both for a fish without upgrade rows and for a level that the fish does not
    // list.
    const auto fish = fishUpgradeDataDictionary.find(fishType);
    if (fish == fishUpgradeDataDictionary.end()) return nullptr;
    const auto it = fish->second.find(lv);
    return it == fish->second.end() ? nullptr : &it->second;
}

const FishUpgradeData* DataManager::GetFishUpgradeDatasCurLv(FishType fishType) const {
    // Unlike the upgrade lookup, this one has no fallback: without a source of saved levels, or
    // with a negative level, there is no data.
    if (!savedFishLevel) return nullptr;
    const int lv = savedFishLevel(fishType);
    return lv < 0 ? nullptr : GetFishUpgradeDatas(fishType, lv);
}

int DataManager::GetGenerateMoney(FishType fishType, int lv, FishAbilityType fishAbilityType) const {
    const FishUpgradeData* data = GetFishUpgradeDatas(fishType, lv);
    if (!data) return 0;
    // The ability is a decimal percentage or amount in the table and is rounded to a whole number
    // here. Both a missing level and an ability the fish lacks give 0, so the caller cannot tell
    // them apart.
    for (const FishUpgradeAbilityData& ability : data->FishUpgradeAbilityDatas)
        if (ability.FishAbilityType == fishAbilityType) return engine::Mathf::RoundToInt(ability.Ability);
    return 0;
}

std::string DataManager::GetExplain(ExplainType type) const {
    const auto it = explainDictionary.find(type);
    // Returns a copy, so the text stays usable after a reload. A type without a row gives an empty
    // text.
    return it == explainDictionary.end() ? std::string() : it->second;
}

const CharacterData* DataManager::GetCharacterData(int no) const {
    const auto it = characterDictionary.find(no);
    return it == characterDictionary.end() ? nullptr : &it->second;
}

const DayMissionData* DataManager::GetDayMissionData(int day) const {
    // Must come before DayIndex, which divides by the size of the list.
    if (dayMissionList.empty()) return nullptr;
    return &dayMissionList[DayIndex(day, dayMissionList.size())];
}

const std::array<DailyMissionData, 3>* DataManager::GetDailyMissionDatas(int day) const {
    // The size is counted in days, not rows: with two full days, day 3 shows the first day's three
    // missions again.
    if (dailyMissionList.empty()) return nullptr;
    return &dailyMissionList[DayIndex(day, dailyMissionList.size())];
}

int DataManager::GetAquariumAutomaticTime(int lv) const {
    const auto it = aquariumAutomaticDataDictionary.find(lv);
    // No row can hold -1, because the column accepts times from 1 minute up, so it clearly means
    // that the level has no entry.
    return it == aquariumAutomaticDataDictionary.end() ? -1 : it->second;
}
