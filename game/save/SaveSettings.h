#pragma once
// Where each record is stored and which key string enciphers it. The key strings are
// settings: they must stay the same for the life of an installation, or the stored
// records can no longer be read. They are never written to the log.

#include <array>
#include <string>
#include <string_view>

namespace SaveKey {
inline constexpr std::string_view GameData = "GameData";
inline constexpr std::string_view ItemData = "ItemData";
inline constexpr std::string_view UpgradeData = "UpgradeData";
inline constexpr std::string_view PlayerSaveData = "PlayerSaveData";
inline constexpr std::string_view StageSaveData = "StageSaveData";
inline constexpr std::string_view AquariumData = "AquariumData";
inline constexpr std::string_view DailyMissionData = "DailyMissionData";
// Every record's key, in the order a reset deletes them.
inline constexpr std::array<std::string_view, 7> All{
    GameData, ItemData, UpgradeData, PlayerSaveData, StageSaveData, AquariumData, DailyMissionData};
// Where an unreadable stored value is kept when a record falls back to its defaults.
inline std::string CorruptCopyOf(std::string_view key) {
    return std::string(key) + ".corrupt";
}
}  // namespace SaveKey

struct SaveSettings {
    static constexpr std::string_view AssetPath = "Settings/save.json";

    std::string gameDataKey = "Mv8Qr2Tz6Xp1Wn5Hb9Ly3Ck7Ua0Gd4F$";  // "GameData"
    std::string itemKey = "Rw3Nk7Zc1Ph5Vt9Jm2Xb6Qe0Hs4Ly8T%";      // "ItemData"
    std::string commonKey = "Bx6Gu0Yd4Rn8Kf2Wq7Mz1Ta5Pc9Vh3J&";    // every other record

    // The key string of a record's preference key.
    const std::string& KeyFor(std::string_view saveKey) const;

    // The settings of the assets folder's Settings/save.json; a missing file keeps the
    // defaults above. A file that cannot be read, or a key that is not 32 printable ASCII
    // characters, keeps that default and says why in `error` (without the key itself).
    static SaveSettings Load(std::string* error = nullptr);
    // The same from JSON text, for the loader and its tests.
    static SaveSettings FromJsonText(std::string_view json, std::string* error = nullptr);
};
