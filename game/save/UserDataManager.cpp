// Sections: lifecycle and Load - storage - UserData properties - calendar - aquarium -
// shop and characters - upgrades - daily missions.

#include "game/save/UserDataManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Feature.h"
#include "game/data/DataManager.h"
#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/save/StoredRecord.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// ---- Lifecycle and Load.

bool UserDataManager::Init() {
    if (!ServiceSingleton<UserDataManager>::Init()) return false;
    std::string error;
    // The settings must be in place before any record is read or written, since both directions
    // take their key string from them. A problem here is logged and does not fail Init.
    settings = SaveSettings::Load(&error);
    if (!error.empty())
        engine::Log::Error("UserDataManager settings: " + error + "; using the built-in keys");
    LendSavedLevels();
    return true;
}

// Gives the tables two callbacks through which they can ask for saved levels. Init and Load both
// call this, so tables created between the two still get them; a callback already set is left
// alone. The callbacks look the manager up when they run instead of capturing `this`, so they do
// not point at a manager that is gone.
void UserDataManager::LendSavedLevels() {
    if (!DataManager::IsInstance()) return;
    DataManager* tables = DataManager::instance();
    if (!tables->savedUpgradeLevel)
        tables->savedUpgradeLevel = [](UpgradeType type) {
            return UserDataManager::IsInstance() ? UserDataManager::instance()->GetUpgradeLv(type) : 0;
        };
    if (!tables->savedFishLevel)
        tables->savedFishLevel = [](FishType fish) {
            const AquariumFishData* record = UserDataManager::IsInstance()
                                                 ? UserDataManager::instance()->GetAquariumFishData(fish)
                                                 : nullptr;
            // -1 tells a fish that is not in the aquarium from one kept at level 0.
            return record ? record->fishLv : -1;
        };
}

namespace {

// Saved numbers past these cannot come from play; near the int limit they overflow the
// arithmetic built on them (the stage shown, the next attempt, the next rescue).
constexpr int MaxStageNo = 999999;
constexpr int MaxAttempt = 1000000000;
constexpr int MaxCharacterNo = 9999;
constexpr int MaxLevel = 10000;
// A count of days played past this would be centuries of play.
constexpr int MaxDay = 100000;
// More entries than any table holds rows.
constexpr size_t MaxListEntries = 10000;
// Stored texts longer than this are refused unread; the largest records play makes (every
// aquarium coin, every reward day) stay far below it.
constexpr size_t MaxStoredTextBytes = 1 << 20;
// A boat further than this from the origin is off every stage (stages lie within a few
// hundred units, the next stage 400 ahead).
constexpr float MaxPoseCoordinate = 10000.0f;

// The saved values of one record that were put back inside their bounds, for the log.
class SavedBounds {
public:
    // Both bounds are inclusive. The caller chooses the repair through `fallback`: the bound
    // itself, by std::clamp, or a fixed value such as 0. With bounds 0 and 10000 a fishLv of 12000
    // is noted as "fishLv 12000" and becomes 10000.
    void Hold(const char* field, int& value, int min, int max, int fallback) {
        if (value >= min && value <= max) return;
        Note(std::string(field) + " " + std::to_string(value));
        value = fallback;
    }
    // Empty text is ignored, so Load can pass on the repairs of a read without first asking
    // whether there were any.
    void Note(const std::string& what) {
        if (!what.empty()) faults += (faults.empty() ? "" : ", ") + what;
    }
    const std::string& Faults() const { return faults; }

private:
    std::string faults;
};

// Drops the entries of `list` that `known` refuses, and repeats (a list of owned items holds
// each once), naming them under `field`.
template <class Known>
void KeepListed(SavedBounds& bounds, const char* field, std::vector<int>& list, Known known,
                bool once = true) {
    // The order of the remaining entries is kept, and `list` is replaced just when something was
    // dropped. With 99 unknown to the tables, a boatList of 0, 3, 3, 99 becomes 0, 3 and the note
    // reads "boatList with 2 entries the tables do not allow (3 99)".
    std::vector<int> kept;
    std::string dropped;
    size_t droppedCount = 0;
    for (int value : list) {
        const bool repeat = once && std::find(kept.begin(), kept.end(), value) != kept.end();
        if (known(value) && !repeat && kept.size() < MaxListEntries) {
            kept.push_back(value);
        } else if (++droppedCount <= 5) {
            // The count goes on rising past five while the values stop being listed there, so a
            // badly damaged list cannot flood the log line.
            dropped += (dropped.empty() ? "" : " ") + std::to_string(value);
        }
    }
    if (droppedCount == 0) return;
    bounds.Note(std::string(field) + " with " + std::to_string(droppedCount) +
                " entries the tables do not allow (" + dropped + (droppedCount > 5 ? " ..." : "") + ")");
    list = std::move(kept);
}

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Takes the records in a fixed order, each in the same steps: read it, hold its values to their
// bounds, and report repairs after copying the stored text aside. The first three are then written
// back at once. A read that fails, or one of those writes, ends the load early and `complete` is
// not called. The pose and stage records are not touched here.
void UserDataManager::Load(std::function<void()> complete) {
    LendSavedLevels();
    const DataManager* tables = DataManager::IsInstance() ? DataManager::instance() : nullptr;
    // Without loaded tables the owned lists and the selections stay unchecked. Taking tables that
    // are still empty as the truth would drop everything the player owns.
    const bool haveTables = tables && tables->IsLoaded();
    bool kept = true;
    std::string stored;
    std::string repaired;  // the fields of the record just read that kept their defaults
    if (!ReadKeptRecord(SaveKey::GameData, userData, stored, kept, repaired)) return;
    // Done ahead of the bounds check because 0 is the default of a new record: held to
    // 1..MaxCharacterNo below, it would be reported as a fault at each first start.
    if (userData.CharacterRescueNo <= 0) userData.CharacterRescueNo = 1;
    SavedBounds gameBounds;
    gameBounds.Note(repaired);
    gameBounds.Hold("StageNo", userData.StageNo, 0, MaxStageNo, userData.StageNo < 0 ? 0 : MaxStageNo);
    gameBounds.Hold("Day", userData.Day, 0, MaxDay, std::clamp(userData.Day, 0, MaxDay));
    // A golden stage the list has not would play a normal stage as a golden one.
    if (GoldenStageCountProvider)
        gameBounds.Hold("GoldenStageNo", userData.GoldenStageNo, -1, GoldenStageCountProvider() - 1, -1);
    // A date that is not one reads as now (GetDay, GetAutoCollectTime): it is named, its text
    // kept, and left as it is. Day 0 is what the first start stores on the first of a month.
    const UserData fresh;
    // A day of 0 is tested as day 1 and so passes. A day of -3 would pass in the same way, which
    // is why negative days have their own test.
    if (!LocalClock::FromLocal(userData.LastPlayYear, userData.LastPlayMonth,
                               std::max(userData.LastPlayDay, 1), 0, 0, 0) ||
        userData.LastPlayDay < 0)
        gameBounds.Note("LastPlay " + std::to_string(userData.LastPlayYear) + "-" +
                        std::to_string(userData.LastPlayMonth) + "-" + std::to_string(userData.LastPlayDay) +
                        ", not a date");
    // A record that still holds all six defaults is not tested, so a new one cannot be reported as
    // faulty.
    const bool freshAutoCollect =
        std::tie(userData.AutoCollectYear, userData.AutoCollectMonth, userData.AutoCollectDay,
                 userData.AutoCollectHour, userData.AutoCollectMin, userData.AutoCollectSec) ==
        std::tie(fresh.AutoCollectYear, fresh.AutoCollectMonth, fresh.AutoCollectDay, fresh.AutoCollectHour,
                 fresh.AutoCollectMin, fresh.AutoCollectSec);
    if (!freshAutoCollect &&
        !LocalClock::FromLocal(userData.AutoCollectYear, userData.AutoCollectMonth, userData.AutoCollectDay,
                               userData.AutoCollectHour, userData.AutoCollectMin, userData.AutoCollectSec))
        gameBounds.Note(
            "AutoCollect " + std::to_string(userData.AutoCollectYear) + "-" +
            std::to_string(userData.AutoCollectMonth) + "-" + std::to_string(userData.AutoCollectDay) + " " +
            std::to_string(userData.AutoCollectHour) + ":" + std::to_string(userData.AutoCollectMin) + ":" +
            std::to_string(userData.AutoCollectSec) + ", not a time");
    gameBounds.Hold("Attempt", userData.Attempt, 0, MaxAttempt, 0);
    gameBounds.Hold("CharacterRescueNo", userData.CharacterRescueNo, 1, MaxCharacterNo, 1);
    // Clamping to the ceiling the setters also use means a balance of -50 becomes 0 and one above
    // MaxBalance becomes MaxBalance, rather than the whole balance being lost.
    for (auto [field, balance] : {std::pair<const char*, int*>{"Money", &userData.Money},
                                  {"Gem", &userData.Gem},
                                  {"AquariumStackMoney", &userData.AquariumStackMoney}})
        gameBounds.Hold(field, *balance, 0, MaxBalance, std::clamp(*balance, 0, MaxBalance));
    // A content update can remove the selected boat, rod or costume: the default one is
    // always owned and always in the tables.
    if (haveTables) {
        // A reward day the table has not cannot have been claimed.
        KeepListed(
            gameBounds, "GetRewardDays", userData.GetRewardDays,
            [&](int day) { return tables->GetDayMissionData(day) != nullptr; }, /*once=*/false);
        // Hold with both bounds at 0 serves as "reset and note": a selection the table does not
        // have becomes 0 and is named, while one that is already 0 passes without a note.
        if (!tables->GetShopItemData(ShopItemType::Ship, userData.BoatNo))
            gameBounds.Hold("BoatNo", userData.BoatNo, 0, 0, 0);
        if (!tables->GetShopItemData(ShopItemType::Rod, userData.RodNo))
            gameBounds.Hold("RodNo", userData.RodNo, 0, 0, 0);
        if (!tables->GetCharacterData(userData.CharacterSelectNo))
            gameBounds.Hold("CharacterSelectNo", userData.CharacterSelectNo, 0, 0, 0);
    }
    // This has to come before the write below. It copies the stored text aside, and when that
    // fails it sets storeFailure, so Save refuses and the original text stays where it is.
    ReportBounded(SaveKey::GameData, stored, gameBounds.Faults());
    // Writing the defaults over a value that could not be copied aside would destroy it.
    if (kept && !Save()) return;

    kept = true;
    if (!ReadKeptRecord(SaveKey::ItemData, itemUserData, stored, kept, repaired)) return;
    SavedBounds itemBounds;
    itemBounds.Note(repaired);
    if (haveTables) {
        KeepListed(itemBounds, "boatList", itemUserData.boatList,
                   [&](int no) { return tables->GetShopItemData(ShopItemType::Ship, no) != nullptr; });
        KeepListed(itemBounds, "rodList", itemUserData.rodList,
                   [&](int no) { return tables->GetShopItemData(ShopItemType::Rod, no) != nullptr; });
        KeepListed(itemBounds, "characterList", itemUserData.characterList,
                   [&](int no) { return tables->GetCharacterData(no) != nullptr; });
        KeepListed(itemBounds, "unlockChacterList", itemUserData.unlockChacterList,
                   [&](int no) { return tables->GetCharacterData(no) != nullptr; });
    }
    // Boat 0, rod 0 and character 0 are always owned.
    for (std::vector<int>* list :
         {&itemUserData.boatList, &itemUserData.rodList, &itemUserData.characterList})
        if (list->empty()) list->push_back(0);
    // The zeros put into empty lists are not noted as faults, so a new record gets its starting
    // items without being reported.
    ReportBounded(SaveKey::ItemData, stored, itemBounds.Faults());
    if (kept && !SaveItem()) return;

    kept = true;
    if (!ReadKeptRecord(SaveKey::UpgradeData, upgradeUserData, stored, kept, repaired)) return;
    SavedBounds upgradeBounds;
    upgradeBounds.Note(repaired);
    // Pairs of name and address let one loop check the levels and name the faulty ones. A new
    // level field needs a line here to be held to its bounds.
    const std::pair<const char*, int*> levels[] = {
        {"rodCountLv", &upgradeUserData.rodCountLv},
        {"rodPowerLv", &upgradeUserData.rodPowerLv},
        {"rodRangeLv", &upgradeUserData.rodRangeLv},
        {"boatSpeedLv", &upgradeUserData.boatSpeedLv},
        {"boatCapacityLv", &upgradeUserData.boatCapacityLv},
        {"aquariumCapacityLv", &upgradeUserData.aquariumCapacityLv},
        {"aquariumAutoMaticLv", &upgradeUserData.aquariumAutoMaticLv}};
    for (const auto& [field, level] : levels)
        upgradeBounds.Hold(field, *level, 0, MaxLevel, std::clamp(*level, 0, MaxLevel));
    ReportBounded(SaveKey::UpgradeData, stored, upgradeBounds.Faults());
    if (kept && !SaveUpgrade()) return;

    kept = true;
    if (!ReadKeptRecord(SaveKey::AquariumData, aquariumUserData, stored, kept, repaired)) return;
    // The index is built before the levels are checked. That check edits entries in place and
    // moves none, so the positions in the index still hold after it.
    RebuildAquariumIndexer(stored);
    SavedBounds aquariumBounds;
    aquariumBounds.Note(repaired);
    for (AquariumFishData& fish : aquariumUserData.aquariumFishDatas)
        aquariumBounds.Hold("fishLv", fish.fishLv, 0, MaxLevel, std::clamp(fish.fishLv, 0, MaxLevel));
    // Unlike the three records above, this one and the missions are not written back during Load.
    // Their repaired values reach storage with the next save of the record.
    ReportBounded(SaveKey::AquariumData, stored, aquariumBounds.Faults());

    kept = true;
    if (!ReadKeptRecord(SaveKey::DailyMissionData, dailyMissionSaveData, stored, kept, repaired)) return;
    SavedBounds missionBounds;
    missionBounds.Note(repaired);
    ReportBounded(SaveKey::DailyMissionData, stored, missionBounds.Faults());

    // Calling an empty std::function throws, so a caller that passes no callback has to be allowed
    // for.
    if (complete) complete();
}

// ABTest is set directly instead of through its setter because SetYesterDay saves the whole
// GameData record, so one write covers both changes.
void UserDataManager::SetFirstStartSetup() {
    userData.ABTest = 1;
    SetYesterDay();
}

// Empty `faults` means nothing was repaired, and neither a copy nor a log line is made. After an
// earlier storage failure no copy is tried: `kept` is then false, and FailStore returns at once,
// leaving the first reason in place.
void UserDataManager::ReportBounded(std::string_view saveKey, const std::string& storedText,
                                    const std::string& faults) {
    if (faults.empty()) return;
    const bool kept = !storeFailure && KeepUnreadable(saveKey, storedText);
    // The sound values are written back next: without its copy the text would be lost.
    if (!kept) FailStore("the text of " + Quoted(saveKey) + " could not be copied aside");
    engine::Log::Error("UserDataManager Load: " + Quoted(saveKey) + " holds values out of their bounds (" +
                       faults + "); they start from sound values" +
                       (kept ? " (the stored text is kept in " + Quoted(SaveKey::CorruptCopyOf(saveKey)) + ")"
                             : std::string(" (the stored text could not be copied aside)")));
}

// For a record that deciphers and parses but whose values are refused afterwards. The caller has
// just the decoded record by then, so the stored text is read again to be copied.
void UserDataManager::KeepStoredAside(std::string_view saveKey, const std::string& why) {
    const std::optional<std::string> text = ReadStored(saveKey);
    if (!text || text->empty()) return;
    ReportBounded(saveKey, *text, why);
}

// Tells three cases apart: the stored text, an empty string for a key that is absent, and nothing
// when the read itself failed. Held changes are searched first, so a read inside a transaction
// sees what was put but not yet committed; a held delete reads as empty.
std::optional<std::string> UserDataManager::ReadStored(std::string_view saveKey) {
    for (const engine::PrefsChange& change : held)
        if (change.key == saveKey) return change.value.value_or("");
    engine::PrefsRead read = engine::Prefs::Read(std::string(saveKey));
    // A failed read must not pass for an absent key. Load would take the record for a new one and
    // write defaults over text that may still be there.
    if (read.Failed()) {
        FailStore(read.error);
        return std::nullopt;
    }
    return read.value.value_or("");
}

// Records the first failure and ignores later ones, so the reason shown is the one that started
// it. WriteRecord, Put and CommitHeld test storeFailure before writing, which is how saving stops.
// Without a Session the failure is just logged.
void UserDataManager::FailStore(const std::string& reason) {
    if (storeFailure) return;
    storeFailure = "Saving failed: " + reason + ". Nothing more is saved.";
    engine::Log::Error("UserDataManager: " + *storeFailure);
    if (Session::IsInstance())
        Session::instance()->SetFatalError(*storeFailure, Session::FatalErrorKind::SaveFailed);
}

// Builds the map from fish number to position in the list, which the lookups by fish depend on.
// Positions are counted in `unique`, the list without repeats. Fish 4, 7, 4 give the list 4, 7
// with 4 at position 0 and 7 at 1, and 4 is reported as a duplicate.
void UserDataManager::RebuildAquariumIndexer(const std::string& storedText) {
    aquariumIndexer.clear();
    std::vector<AquariumFishData>& fish = aquariumUserData.aquariumFishDatas;
    std::vector<AquariumFishData> unique;
    unique.reserve(fish.size());
    std::vector<int> duplicates;
    for (const AquariumFishData& entry : fish) {
        if (aquariumIndexer.count(entry.fishNo)) {
            duplicates.push_back(entry.fishNo);
            continue;
        }
        aquariumIndexer[entry.fishNo] = static_cast<int>(unique.size());
        unique.push_back(entry);
    }
    // Without duplicates `unique` equals the list already in place, so the positions fit it and
    // nothing needs to be moved.
    if (duplicates.empty()) return;
    // The next aquarium write drops the later entries, so the text that had them is kept.
    std::string list;
    for (int fishNo : duplicates) list += (list.empty() ? "" : ", ") + std::to_string(fishNo);
    bool kept = KeepUnreadable(SaveKey::AquariumData, storedText);
    engine::Log::Error(
        "UserDataManager Load: " + Quoted(SaveKey::AquariumData) + " lists fish " + list +
        " more than once; keeping the first entry of each" +
        (kept ? " (the stored text is kept in " + Quoted(SaveKey::CorruptCopyOf(SaveKey::AquariumData)) + ")"
              : std::string(" (the stored text could not be copied aside)")));
    fish = std::move(unique);
}

// ---- Storage.

template <class Record>
bool UserDataManager::WriteRecord(std::string_view saveKey, const Record& record) {
    // After a failure a write would save this record against stale copies of the others.
    if (storeFailure) return false;
    std::optional<std::string> stored = StoredRecord::Encode(record, settings.KeyFor(saveKey));
    // A key string that cannot be used stops all saving instead of skipping this one record,
    // because the other records would otherwise move on without it.
    if (!stored) {
        FailStore("cannot encipher " + Quoted(saveKey) + " (its key string is not 32 bytes)");
        return false;
    }
    return Put(saveKey, std::move(*stored));
}

// Writes `value`, or deletes the key when there is none. Inside a transaction the change is held,
// and true then means "held", not "stored": a failure to commit shows up later through FailStore.
bool UserDataManager::Put(std::string_view saveKey, std::optional<std::string> value) {
    if (storeFailure) return false;
    if (transactionDepth > 0) {
        auto it = std::find_if(held.begin(), held.end(),
                               [&](const engine::PrefsChange& change) { return change.key == saveKey; });
        // A later change of the same key replaces the held one, so the commit carries one change
        // per key with the last value. Three saves of GameData inside one transaction end as a
        // single write.
        if (it != held.end())
            it->value = std::move(value);
        else
            held.push_back({std::string(saveKey), std::move(value)});
        return true;
    }
    std::string error;
    if (engine::Prefs::Write({{std::string(saveKey), value}}, &error)) return true;
    FailStore((value ? "writing " : "deleting ") + Quoted(saveKey) + " did not commit: " + error);
    return false;
}

// Hands the held changes to one Prefs::Write. The list is emptied before anything else, so changes
// that fail, or are refused after an earlier failure, are not tried again and ReadStored no longer
// sees them.
bool UserDataManager::CommitHeld() {
    std::vector<engine::PrefsChange> changes = std::move(held);
    held.clear();
    if (changes.empty()) return true;
    if (storeFailure) return false;
    std::string keys;
    for (const engine::PrefsChange& change : changes) keys += (keys.empty() ? "" : ", ") + change.key;
    std::string error;
    if (engine::Prefs::Write(changes, &error)) {
        // The crash check reads this line as the moment all of them became saved.
        if (changes.size() > 1) engine::Log::Info("Saved together: " + keys);
        return true;
    }
    // The destructor that calls this has no way to return a result, so FailStore is what carries
    // the failure to the player and to later writes.
    FailStore("saving " + keys + " together did not commit: " + error);
    return false;
}

// Transactions nest by counting. An inner one raises the depth from 1 to 2 and lowers it again
// without writing; the commit comes when the outermost ends and the depth is back at 0. A method
// that opens its own transaction therefore joins the one its caller has open.
UserDataManager::Transaction::Transaction(UserDataManager& owner) : user(&owner) {
    ++owner.transactionDepth;
}

UserDataManager::Transaction::~Transaction() {
    UserDataManager* owner = user.Get();
    // When the handle no longer gives an owner there is no depth to lower and nothing to commit.
    if (!owner) return;
    if (--owner->transactionDepth == 0) owner->CommitHeld();
}

template <class Record>
bool UserDataManager::ReadKeptRecord(std::string_view saveKey, Record& record, std::string& storedText,
                                     bool& kept, std::string& repaired) {
    // `record` starts as the defaults and is replaced after a successful decode, so it holds
    // usable values on each way out. False tells Load to stop: the store could not be read, or
    // unreadable text could not be copied. `kept` is assigned on the unreadable path alone, which
    // is why Load sets it back to true before each record.
    record = Record{};
    repaired.clear();
    std::optional<std::string> text = ReadStored(saveKey);
    if (!text) return false;
    storedText = std::move(*text);
    // An absent record is a new one, not a fault: the defaults stay, and `kept` stays true so that
    // Load may write them.
    if (storedText.empty()) return true;
    // Far past any record play makes: not worth deciphering and parsing into memory.
    const bool oversized = storedText.size() > MaxStoredTextBytes;
    StoredRead<Record> read;
    if (!oversized)
        read = StoredRecord::DecodeRepairing<Record>(storedText, settings.KeyFor(saveKey),
                                                     ListBoundsOf(saveKey));
    if (read.record) {
        record = std::move(*read.record);
        for (const std::string& repair : read.repairs) repaired += (repaired.empty() ? "" : ", ") + repair;
        return true;
    }
    // The copy is made before returning because Load writes the defaults under this key next.
    kept = KeepUnreadable(saveKey, storedText);
    std::string reason(StoredFaultText(read.fault));
    if (read.fault == StoredFault::NotRecord) reason += " (" + read.detail + ")";
    // Oversized text was never decoded, so `read` still has the fault None and its text would say
    // nothing useful. The size replaces it as the reason.
    if (oversized) reason = std::to_string(storedText.size()) + " bytes long, more than any record can be";
    engine::Log::Error(
        "UserDataManager Load: " + Quoted(saveKey) + " cannot be read: " + reason + "; using a new record" +
        (kept ? " (the stored text is kept in " + Quoted(SaveKey::CorruptCopyOf(saveKey)) + ")"
              : std::string(" (the stored text could not be copied aside and is left in place)")));
    // Any later write of this record would put the defaults over the only copy of its text.
    if (!kept) FailStore("the unreadable " + Quoted(saveKey) + " could not be copied aside");
    // With the text copied aside, Load goes on with the defaults. Without the copy, FailStore has
    // just set storeFailure, so this returns false and Load ends before it writes.
    return !storeFailure;
}

// Gives the repairing reader its limits, so an overlong list is cut while it is being read. These
// are limits on length; Load still checks the entries themselves with KeepListed. Limits that come
// from the tables are left out until the tables are loaded, and the general bound stands in for
// them.
ListBounds UserDataManager::ListBoundsOf(std::string_view saveKey) {
    ListBounds bounds;
    bounds.others = MaxListEntries;
    if (saveKey == SaveKey::DailyMissionData) {
        // The sizes are taken from the record's own arrays, three entries each at present, so the
        // bounds follow the struct when it changes.
        const DailyMissionSaveData fresh;
        bounds.most = {{"DailyMission", fresh.DailyMission.size()},
                       {"DailyMissionReward", fresh.DailyMissionReward.size()}};
        return bounds;
    }
    // A reward is claimed once on a day played; each fish type joins the aquarium once.
    if (saveKey == SaveKey::GameData) bounds.most["GetRewardDays"] = static_cast<size_t>(MaxDay);
    if (saveKey == SaveKey::AquariumData)
        bounds.most["aquariumFishDatas"] = EnumNames<FishType>::Entries().size();
    const DataManager* tables = DataManager::IsInstance() ? DataManager::instance() : nullptr;
    if (!tables || !tables->IsLoaded()) return bounds;
    if (saveKey == SaveKey::ItemData) {
        const auto& shop = tables->ShopItemDataDictionary();
        auto itemsOf = [&shop](ShopItemType type) {
            auto it = shop.find(type);
            return it == shop.end() ? size_t{0} : it->second.size();
        };
        const size_t characters = tables->CharacterDictionary().size();
        // The lists of owned items may hold at least one entry even if the table lists none, so
        // the default item 0 is not cut off during reading. The unlock list has no such default
        // and may be bounded at 0.
        bounds.most = {{"boatList", std::max<size_t>(itemsOf(ShopItemType::Ship), 1)},
                       {"rodList", std::max<size_t>(itemsOf(ShopItemType::Rod), 1)},
                       {"characterList", std::max<size_t>(characters, 1)},
                       {"unlockChacterList", characters}};
    }
    if (saveKey == SaveKey::AquariumData) {
        // The tank holds no more coins than its top capacity level allows.
        const int top = tables->GetUpgradeDataMaxLv(UpgradeType::AquariumCapacity);
        if (const UpgradeData* row =
                top >= 0 ? tables->GetUpgradeData(UpgradeType::AquariumCapacity, top) : nullptr)
            bounds.most["aquariumCoinDatas"] = static_cast<size_t>(
                std::clamp(std::ceil(row->Ability), 0.0f, static_cast<float>(MaxListEntries)));
    }
    return bounds;
}

template <class Record>
std::optional<Record> UserDataManager::ReadOnDemandRecord(std::string_view saveKey) {
    // The strict counterpart of ReadKeptRecord. It uses Decode, so one field of the wrong kind
    // refuses the whole record instead of mixing stored values with defaults. An absent key, a
    // failed read and unreadable text all come back as nothing.
    std::optional<std::string> text = ReadStored(saveKey);
    if (!text || text->empty()) return std::nullopt;
    const bool oversized = text->size() > MaxStoredTextBytes;
    StoredRead<Record> read;
    if (!oversized) read = StoredRecord::Decode<Record>(*text, settings.KeyFor(saveKey));
    if (read.record) return read.record;
    bool kept = KeepUnreadable(saveKey, *text);
    std::string reason(StoredFaultText(read.fault));
    if (read.fault == StoredFault::NotRecord) reason += " (" + read.detail + ")";
    if (oversized) reason = std::to_string(text->size()) + " bytes long, more than any record can be";
    engine::Log::Error("UserDataManager: " + Quoted(saveKey) + " cannot be read: " + reason +
                       "; reading it as absent" +
                       (kept ? " (the stored text is kept in " + Quoted(SaveKey::CorruptCopyOf(saveKey)) + ")"
                             : std::string(" (the stored text could not be copied aside)")));
    return std::nullopt;
}

// Tries "GameData.corrupt", then "GameData.corrupt.1", "GameData.corrupt.2" and so on, until a key
// holds this very text or is free. The comparison comes before the test for a free key, so loading
// the same bad text again adds no second copy. It writes to the preferences directly and not
// through Put, so a copy is stored at once even inside a transaction.
bool UserDataManager::KeepUnreadable(std::string_view saveKey, const std::string& text) {
    std::string copyKey = SaveKey::CorruptCopyOf(saveKey);
    for (int n = 1;; ++n) {
        engine::PrefsRead earlier = engine::Prefs::Read(copyKey);
        // A key that cannot be read may hold an earlier copy, so it is not taken for free.
        if (earlier.Failed()) return false;
        if (earlier.value == text) return true;  // already kept
        if (!earlier.value) return engine::Prefs::SetString(copyKey, text);
        // An earlier, different copy is never overwritten.
        copyKey = SaveKey::CorruptCopyOf(saveKey) + "." + std::to_string(n);
    }
}

bool UserDataManager::Save() {
    return WriteRecord(SaveKey::GameData, userData);
}
bool UserDataManager::SaveItem() {
    return WriteRecord(SaveKey::ItemData, itemUserData);
}
bool UserDataManager::SaveUpgrade() {
    return WriteRecord(SaveKey::UpgradeData, upgradeUserData);
}
bool UserDataManager::SaveAquarium() {
    return WriteRecord(SaveKey::AquariumData, aquariumUserData);
}
bool UserDataManager::SaveDailyMission() {
    return WriteRecord(SaveKey::DailyMissionData, dailyMissionSaveData);
}

// Deletes the stored records directly, without passing through the held changes. The records in
// memory keep their values, so a save after this stores them again. Copies kept under ".corrupt"
// keys are not in the list and remain.
void UserDataManager::ResetData() {
    // All at once: a reset cut short must not leave a stage record of a game that is gone.
    std::vector<engine::PrefsChange> deletes;
    for (std::string_view key : SaveKey::All) deletes.push_back({std::string(key), std::nullopt});
    engine::Prefs::Write(deletes);
}

// The pose and the stage belong to the same moment of play, so both deletes are held and committed
// as one write. Neither can then outlive the other.
void UserDataManager::ClearSave() {
    Transaction both(*this);
    for (std::string_view key : {SaveKey::PlayerSaveData, SaveKey::StageSaveData})
        if (!Put(key, std::nullopt)) return;
}

void UserDataManager::PlayerSave(const engine::Vector3& playerPosition,
                                 const engine::Quaternion& playerRotation) {
    // The values are placed by field order, here and in StageSave. The two lists of StageSaveData
    // have the same type, so swapping them would still compile.
    WriteRecord(SaveKey::PlayerSaveData, PlayerSaveData{playerPosition, playerRotation});
}

std::optional<PlayerSaveData> UserDataManager::GetPlayerSaveData() {
    std::optional<PlayerSaveData> pose = ReadOnDemandRecord<PlayerSaveData>(SaveKey::PlayerSaveData);
    if (!pose) return pose;
    const engine::Quaternion& q = pose->playerRotation;
    // A rotation must have length 1. Testing the square avoids a root: a length of 1.0004 gives
    // about 1.0008 and is accepted, 1.001 gives about 1.002 and is refused, and a quaternion of
    // four zeros gives 0 and is refused.
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    std::string fault;
    // The finite test is needed beside the limits because a NaN coordinate compares false with any
    // limit and would slip through. The height, y, has to be finite but has no limit of its own.
    if (!IsFinite(pose->playerPosition) || std::fabs(pose->playerPosition.x) > MaxPoseCoordinate ||
        std::fabs(pose->playerPosition.z) > MaxPoseCoordinate)
        fault = "playerPosition off every stage";
    else if (!std::isfinite(lengthSquared) || std::fabs(lengthSquared - 1.0f) > 1e-3f)
        fault = "playerRotation not of unit length";
    if (fault.empty()) return pose;
    // The next PlayerSave overwrites this text, so it is copied aside before the pose is reported
    // as absent.
    KeepStoredAside(SaveKey::PlayerSaveData, fault);
    return std::nullopt;
}

void UserDataManager::StageSave(int stageNo, const std::vector<int>& fishZoneData,
                                const std::vector<int>& loadFishData) {
    WriteRecord(SaveKey::StageSaveData, StageSaveData{stageNo, fishZoneData, loadFishData});
}

std::optional<StageSaveData> UserDataManager::GetStageSaveData() {
    return ReadOnDemandRecord<StageSaveData>(SaveKey::StageSaveData);
}

// ---- UserData properties.

#define REEL_GAMEDATA_SETTER(Setter, Field, Type) \
    void UserDataManager::Setter(Type value) {    \
        userData.Field = value;                   \
        Save();                                   \
    }

// These setters store the value as given, without a range check, and save the whole GameData
// record at once. Callers that change several fields together can open a Transaction to get a
// single write.
REEL_GAMEDATA_SETTER(SetABTest, ABTest, int)
REEL_GAMEDATA_SETTER(SetReview, Review, bool)
REEL_GAMEDATA_SETTER(SetStageNo, StageNo, int)
REEL_GAMEDATA_SETTER(SetAttempt, Attempt, int)
REEL_GAMEDATA_SETTER(SetCharacterSelectNo, CharacterSelectNo, int)
REEL_GAMEDATA_SETTER(SetCharacterRescueNo, CharacterRescueNo, int)
REEL_GAMEDATA_SETTER(SetEnableRescue, EnableRescue, bool)
REEL_GAMEDATA_SETTER(SetNotiNewFish, NotiNewFish, bool)
REEL_GAMEDATA_SETTER(SetBoatNo, BoatNo, int)
REEL_GAMEDATA_SETTER(SetRodNo, RodNo, int)
REEL_GAMEDATA_SETTER(SetHaptic, Haptic, bool)
REEL_GAMEDATA_SETTER(SetTutorial, Tutorial, bool)
REEL_GAMEDATA_SETTER(SetTutorialAquarium, TutorialAquarium, bool)
REEL_GAMEDATA_SETTER(SetStageRewardTwoStar, StageRewardTwoStar, bool)
REEL_GAMEDATA_SETTER(SetStageRewardThreeStar, StageRewardThreeStar, bool)
REEL_GAMEDATA_SETTER(SetGoldenStage, GoldenStageNo, int)
REEL_GAMEDATA_SETTER(SetDay, Day, int)
#undef REEL_GAMEDATA_SETTER

// Every change of the balance is logged before it is written, so the log is a ledger a
// check of the saves can follow: what is stored is always the last line's new balance, or
// its old one when the game ended in between.
void UserDataManager::SetMoney(int value) {
    // Cut to the ceiling before the comparison, so earnings on top of a full balance log no change
    // although the record is still saved.
    value = std::min(value, MaxBalance);
    if (value != userData.Money)
        engine::Log::Info("Money " + std::to_string(userData.Money) + " -> " + std::to_string(value));
    userData.Money = value;
    Save();
}

// Earnings stop at the bound a load accepts, so nothing play reaches is refused later.
void UserDataManager::SetGem(int value) {
    userData.Gem = std::min(value, MaxBalance);
    Save();
}

void UserDataManager::SetAquariumStackMoney(int value) {
    userData.AquariumStackMoney = std::min(value, MaxBalance);
    Save();
}

// The price must not exceed the balance, since nothing here holds the result at 0 or above. The
// purchase is logged ahead of the change it causes: a price of 120 from 500 gives the purchase
// line and then "Money 500 -> 380".
void UserDataManager::SpendMoney(int price, const std::string& what) {
    engine::Log::Info("Purchase " + what + " for " + std::to_string(price) + " Money");
    SetMoney(userData.Money - price);
}

// Sets both flags before one save, where the two separate setters would write the record twice.
void UserDataManager::SetStageRewardStar(bool value) {
    userData.StageRewardTwoStar = value;
    userData.StageRewardThreeStar = value;
    Save();
}

// ---- Calendar.

DateTime UserDataManager::GetDay() const {
    return LocalClock::FromLocal(userData.LastPlayYear, userData.LastPlayMonth, userData.LastPlayDay, 0, 0, 0)
        .value_or(LocalClock::Now());
}

void UserDataManager::SetDay() {
    LocalDateTime today = LocalClock::ToLocal(LocalClock::Now());
    userData.LastPlayYear = today.year;
    userData.LastPlayMonth = today.month;
    userData.LastPlayDay = today.day;
    Save();
}

void UserDataManager::SetYesterDay() {
    LocalDateTime today = LocalClock::ToLocal(LocalClock::Now());
    userData.LastPlayYear = today.year;
    userData.LastPlayMonth = today.month;
    userData.LastPlayDay = today.day - 1;
    Save();
}

bool UserDataManager::IsNewDay() const {
    // Compared as calendar dates, so a short day at a summer-time change still counts.
    LocalDateTime today = LocalClock::ToLocal(LocalClock::Now());
    LocalDateTime stored = LocalClock::ToLocal(GetDay());
    // The tuples compare by year, then month, then day, so 1 January counts as later than 31
    // December of the year before. The comparison is strict: the same date is not a new day, and
    // neither is an earlier one after the clock was set back.
    return std::tie(today.year, today.month, today.day) > std::tie(stored.year, stored.month, stored.day);
}

DateTime UserDataManager::GetAutoCollectTime() const {
    return userData.GetAutoCollectDateTime();
}

void UserDataManager::SetAutoCollectTime(int min) {
    // Counts from now, not from the end already stored: 30 minutes set while 20 are left give 30,
    // not 50.
    userData.SetAutoCollectDateTime(LocalClock::Now() + std::chrono::minutes(min));
    Save();
}

bool UserDataManager::IsGetRewardDay(int day) const {
    return Contains(userData.GetRewardDays, day);
}

void UserDataManager::AddRewardDay(int day) {
    // A day added twice is stored twice. That does not change the answer of IsGetRewardDay, and
    // Load lets repeats in this list stand.
    userData.GetRewardDays.push_back(day);
    Save();
}

// ---- Aquarium.

std::vector<int> UserDataManager::GetAquariumFishType() const {
    std::vector<int> fishNos;
    fishNos.reserve(aquariumUserData.aquariumFishDatas.size());
    for (const AquariumFishData& entry : aquariumUserData.aquariumFishDatas) fishNos.push_back(entry.fishNo);
    return fishNos;
}

bool UserDataManager::IsContainsAquariumFish(int fishNo) const {
    return aquariumIndexer.count(fishNo) > 0;
}

// Returns null for a fish that is not in the aquarium. The pointer leads into the list itself, so
// adding a fish or loading again can leave it dangling: use it at once and do not store it. A
// change made through it is not stored until SaveAquarium runs.
AquariumFishData* UserDataManager::GetAquariumFishData(int fishNo) {
    auto it = aquariumIndexer.find(fishNo);
    if (it == aquariumIndexer.end()) return nullptr;
    return &aquariumUserData.aquariumFishDatas[static_cast<size_t>(it->second)];
}

void UserDataManager::NewAquariumFishData(int fishNo) {
    if (IsContainsAquariumFish(fishNo)) {
        // A second entry would make the fish's coins count twice; the first one stays.
        engine::Log::Error("UserDataManager NewAquariumFishData: fish " + std::to_string(fishNo) +
                           " is already in the aquarium");
        return;
    }
    // Holds the new-fish flag in GameData and the new entry in AquariumData for one commit, so a
    // game cut short cannot keep one without the other. The transaction lasts to the end of the
    // method, so records saved while FishKept is being raised join the same write.
    Transaction together(*this);
    SetNotiNewFish(true);
    // The size before the push_back is the position the new entry will take, so the index must be
    // set first.
    aquariumIndexer[fishNo] = static_cast<int>(aquariumUserData.aquariumFishDatas.size());
    AquariumFishData entry;
    entry.fishNo = fishNo;
    entry.fishLv = 0;
    entry.SetDateTime();
    aquariumUserData.aquariumFishDatas.push_back(entry);
    SaveAquarium();
    if (Session::IsInstance())
        Session::instance()->Signals().FishKept.Raise(static_cast<FishType>(fishNo));
    else
        Feature::Absent("AquariumManager", "AddFish", std::to_string(fishNo));
}

void UserDataManager::SetUpgradeAquariumFishData(int fishNo) {
    AquariumFishData* entry = GetAquariumFishData(fishNo);
    if (!entry) {
        engine::Log::Error("UserDataManager SetUpgradeAquariumFishData: fish " + std::to_string(fishNo) +
                           " is not in the aquarium");
        return;
    }
    entry->fishLv += 1;
    SaveAquarium();
}

// Both single-fish overloads end in SetDateTime on the entry and one save; this one starts the
// coin timer at the present moment.
void UserDataManager::SetDateTimeAquariumFishData(int fishNo) {
    SetDateTimeAquariumFishData(fishNo, LocalClock::Now());
}

void UserDataManager::SetDateTimeAquariumFishData(int fishNo, DateTime dateTime) {
    AquariumFishData* entry = GetAquariumFishData(fishNo);
    if (!entry) {
        engine::Log::Error("UserDataManager SetDateTimeAquariumFishData: fish " + std::to_string(fishNo) +
                           " is not in the aquarium");
        return;
    }
    entry->SetDateTime(dateTime);
    SaveAquarium();
}

void UserDataManager::SetDateTimeAquariumFishData(const std::map<FishType, float>& timeDictionary) {
    // The time is read once, so all the fish are set from the same moment. A fish that is not in
    // the aquarium is logged and skipped while the others still get their times, and one save
    // after the loop covers them all.
    DateTime now = LocalClock::Now();
    for (const auto& [fishType, seconds] : timeDictionary) {
        AquariumFishData* entry = GetAquariumFishData(fishType);
        if (!entry) {
            engine::Log::Error("UserDataManager SetDateTimeAquariumFishData: fish " +
                               std::to_string(static_cast<int>(fishType)) + " is not in the aquarium");
            continue;
        }
        // The fraction of a second counts before the time is cut to whole seconds.
        // A wild value is held to a century so the clock arithmetic cannot overflow.
        constexpr double century = 100.0 * 366 * 24 * 3600;
        // std::clamp hands a NaN back unchanged, because its comparisons are false for it, so the
        // test on the next line is still needed after this one. Negative seconds are allowed:
        // -90.5 sets the timer 90.5 seconds before now.
        double held = std::clamp(static_cast<double>(seconds), -century, century);
        if (held != held) held = 0.0;  // not a number
        auto offset = std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(held));
        entry->SetDateTime(now + offset);
    }
    SaveAquarium();
}

void UserDataManager::AddAquariumCoinData(int money) {
    aquariumUserData.aquariumCoinDatas.push_back(money);
    SaveAquarium();
}

void UserDataManager::AddAquariumCoinData(const std::vector<int>& moneyList) {
    // The whole batch is appended before one save, where adding coins one at a time would write
    // the record for each of them.
    aquariumUserData.aquariumCoinDatas.insert(aquariumUserData.aquariumCoinDatas.end(), moneyList.begin(),
                                              moneyList.end());
    SaveAquarium();
}

void UserDataManager::RemoveAquariumCoinData(int money) {
    std::vector<int>& coins = aquariumUserData.aquariumCoinDatas;
    // Coins have no identity beyond their value, so the first one of that value is removed: taking
    // 5 from 5, 10, 5 leaves 10, 5. When none matches, the list stays as it is.
    auto it = std::find(coins.begin(), coins.end(), money);
    if (it != coins.end()) coins.erase(it);
    SaveAquarium();
}

// ---- Shop items and characters.

std::vector<int>* UserDataManager::ShopList(ShopItemType shopItemType) {
    // The one place that ties a shop item type to its list of owned items. A type without a list
    // gives null, which callers have to test for. A new type needs a case here as well as in the
    // two methods for the selected item.
    switch (shopItemType) {
        case ShopItemType::Ship:
            return &itemUserData.boatList;
        case ShopItemType::Rod:
            return &itemUserData.rodList;
    }
    return nullptr;
}

const std::vector<int>* UserDataManager::ShopList(ShopItemType shopItemType) const {
    // Reuses the mapping above so that the two overloads cannot drift apart. The result is again a
    // pointer to const, so callers cannot change the list through it.
    return const_cast<UserDataManager*>(this)->ShopList(shopItemType);
}

void UserDataManager::AddShopItem(ShopItemType shopItemType, int itemNo) {
    std::vector<int>* list = ShopList(shopItemType);
    // An item that is already owned is not added again and nothing is saved. This keeps the rule
    // that Load enforces, that a list of owned items holds each number once.
    if (!list || Contains(*list, itemNo)) return;
    list->push_back(itemNo);
    SaveItem();
}

bool UserDataManager::IsContainsShopItem(ShopItemType shopItemType, int itemNo) const {
    const std::vector<int>* list = ShopList(shopItemType);
    return list && Contains(*list, itemNo);
}

void UserDataManager::SetSelectShopItem(ShopItemType shopItemType, int no) {
    switch (shopItemType) {
        case ShopItemType::Ship:
            SetBoatNo(no);
            break;
        case ShopItemType::Rod:
            SetRodNo(no);
            break;
    }
}

int UserDataManager::GetSelectShopItem(ShopItemType shopItemType) const {
    switch (shopItemType) {
        case ShopItemType::Ship:
            return userData.BoatNo;
        case ShopItemType::Rod:
            return userData.RodNo;
    }
    // Items are numbered from 0, so -1 cannot be mistaken for a selected item.
    return -1;
}

void UserDataManager::AddCharacter(int no) {
    if (!Contains(itemUserData.characterList, no)) itemUserData.characterList.push_back(no);
    SaveItem();
}

bool UserDataManager::IsContainsCharacter(int no) const {
    return Contains(itemUserData.characterList, no);
}

int UserDataManager::GetCharacterCount() const {
    return static_cast<int>(itemUserData.characterList.size());
}

bool UserDataManager::IsRemainRescueCharacter() const {
    // Until a provider is set the table counts as empty, and the answer is that no character
    // remains.
    int tableCount = CharacterCountProvider ? CharacterCountProvider() : 0;
    return GetCharacterCount() < tableCount;
}

void UserDataManager::SetNextRescueCharacter() {
    if (!IsRemainRescueCharacter()) return;
    // Calling the provider without a test is possible because the check above has just passed,
    // which it cannot do without a provider.
    int tableCount = CharacterCountProvider();
    // The walk starts after the current number and wraps at the end of the table. With 5
    // characters, 0, 1 and 4 owned and the current number 4, it goes to 5, wraps to 0, passes over
    // 1 and saves 2.
    int c = userData.CharacterRescueNo;
    // Some character 1..tableCount-1 is not owned (fewer owned than in the table, and 0 is
    // always owned), so the walk ends within two rounds; the bound guards a bad table.
    for (int step = 0; step <= 2 * tableCount + 2; ++step) {
        c = c + 1;
        if (c >= tableCount) {
            c = 0;  // 0 is owned from the first start: the next candidate is 1
            continue;
        }
        if (!Contains(itemUserData.characterList, c)) {
            SetCharacterRescueNo(c);
            return;
        }
    }
    // Reached when the walk runs out of steps; CharacterRescueNo then keeps its old value.
    engine::Log::Error("UserDataManager SetNextRescueCharacter: no character left to rescue");
}

void UserDataManager::AddUnlockCharacter(int no) {
    if (!Contains(itemUserData.unlockChacterList, no)) itemUserData.unlockChacterList.push_back(no);
    SaveItem();
}

void UserDataManager::RemoveUnlockCharacter(int no) {
    std::vector<int>& list = itemUserData.unlockChacterList;
    auto it = std::find(list.begin(), list.end(), no);
    if (it != list.end()) list.erase(it);
    SaveItem();
}

bool UserDataManager::IsContainsUnlockCharacter(int no) const {
    return Contains(itemUserData.unlockChacterList, no);
}

// ---- Upgrades.

int* UserDataManager::UpgradeField(UpgradeType upgradeType) {
    // The names do not all match: BoatFishingRange is stored in rodRangeLv. aquariumAutoMaticLv
    // has no case here and is set through SetAquariumAutomaticLv. A type without a field gives
    // null.
    switch (upgradeType) {
        case UpgradeType::RodCount:
            return &upgradeUserData.rodCountLv;
        case UpgradeType::RodPower:
            return &upgradeUserData.rodPowerLv;
        case UpgradeType::BoatSpeed:
            return &upgradeUserData.boatSpeedLv;
        case UpgradeType::BoatCapacity:
            return &upgradeUserData.boatCapacityLv;
        case UpgradeType::BoatFishingRange:
            return &upgradeUserData.rodRangeLv;
        case UpgradeType::AquariumCapacity:
            return &upgradeUserData.aquariumCapacityLv;
    }
    return nullptr;
}

int UserDataManager::GetUpgradeLv(UpgradeType upgradeType) const {
    const int* field = const_cast<UserDataManager*>(this)->UpgradeField(upgradeType);
    // -1 stands for a type that has no field, as opposed to level 0, an upgrade not yet bought.
    return field ? *field : -1;
}

// Sets the level outright, while the overload without a level adds one to it. Neither compares the
// result with the top level of the table. For a type without a field no level changes, but the
// record is still written.
void UserDataManager::SetUpgradeLv(UpgradeType upgradeType, int lv) {
    if (int* field = UpgradeField(upgradeType)) *field = lv;
    SaveUpgrade();
}

void UserDataManager::SetUpgradeLv(UpgradeType upgradeType) {
    if (int* field = UpgradeField(upgradeType)) *field += 1;
    SaveUpgrade();
}

void UserDataManager::SetAquariumAutomaticLv(int lv) {
    upgradeUserData.aquariumAutoMaticLv = lv;
    SaveUpgrade();
}

// ---- Daily missions.

bool UserDataManager::IsDailyMissionNo(int no, std::string_view operation) const {
    // Accepts 0 to 2, the positions of the day's three missions. The test runs on the signed
    // number, before the callers cast it to size_t, where -1 would turn into a huge index.
    if (no >= 0 && no < static_cast<int>(dailyMissionSaveData.DailyMission.size())) return true;
    engine::Log::Error("UserDataManager " + std::string(operation) + ": there is no daily mission " +
                       std::to_string(no));
    return false;
}

// Progress and claims are cleared together in one save, so a new day cannot start with the claims
// of the day before.
void UserDataManager::ClearDailyMissionCount() {
    dailyMissionSaveData.DailyMission.fill(0);
    dailyMissionSaveData.DailyMissionReward.fill(false);
    SaveDailyMission();
}

void UserDataManager::AddDailyMissionCount(int no, int count) {
    if (!IsDailyMissionNo(no, "AddDailyMissionCount")) return;
    dailyMissionSaveData.DailyMission[static_cast<size_t>(no)] += count;
    SaveDailyMission();
}

int UserDataManager::GetDailyMissionCount(int no) const {
    // An unknown mission reads as no progress, and in IsGetDailyMissionReward as not claimed. The
    // error is logged, so a caller cannot tell these answers from real ones except by the log.
    if (!IsDailyMissionNo(no, "GetDailyMissionCount")) return 0;
    return dailyMissionSaveData.DailyMission[static_cast<size_t>(no)];
}

void UserDataManager::SetDailyMissionReward(int no, bool get) {
    if (!IsDailyMissionNo(no, "SetDailyMissionReward")) return;
    dailyMissionSaveData.DailyMissionReward[static_cast<size_t>(no)] = get;
    SaveDailyMission();
}

bool UserDataManager::IsGetDailyMissionReward(int no) const {
    if (!IsDailyMissionNo(no, "IsGetDailyMissionReward")) return false;
    return dailyMissionSaveData.DailyMissionReward[static_cast<size_t>(no)];
}
