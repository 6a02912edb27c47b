/*
 * Picks the key string for a record and loads the three strings from the settings asset, falling
 * back to the built-in ones string by string. Load fetches the bytes and hands them to
 * FromJsonText, which checks each string with IsUsableKey. Problems are gathered as text for the
 * caller and do not stop the load, so a SaveSettings comes back either way.
 */
#include "game/save/SaveSettings.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SettingsJson.h"
#include "game/save/AES256Cipher.h"

namespace {

// Bytes of 0x80 and up fail whether char is signed (negative, so below 0x21) or unsigned (above
// 0x7E). The space, 0x20, is refused too.
bool IsUsableKey(const std::string& key) {
    if (key.size() != AES256Cipher::KeyLength) return false;
    for (char c : key)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

void AddError(std::string* error, const std::string& message) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += message;
}

}  // namespace

const std::string& SaveSettings::KeyFor(std::string_view saveKey) const {
    if (saveKey == SaveKey::GameData) return gameDataKey;
    if (saveKey == SaveKey::ItemData) return itemKey;
    return commonKey;
}

SaveSettings SaveSettings::FromJsonText(std::string_view json, std::string* error) {
    SaveSettings settings;
    std::string problems;
    engine::SettingsJson read(std::string(AssetPath), problems);
    nlohmann::json j;
    // Each key is read on its own: a bad one keeps the built-in key, the others still apply.
    if (engine::SettingsJson::Parse(json, j, read))
        for (auto [name, field] :
             {std::pair{"gameDataKey", &settings.gameDataKey}, std::pair{"itemKey", &settings.itemKey},
              std::pair{"commonKey", &settings.commonKey}})
            read.Text(j, name, *field, IsUsableKey, "32 printable ASCII characters");
    if (!problems.empty()) AddError(error, problems);
    return settings;
}

SaveSettings SaveSettings::Load(std::string* error) {
    if (!engine::Assets::Exists(std::string(AssetPath))) return SaveSettings{};
    std::string readError;
    std::optional<std::string> bytes = engine::Assets::ReadBytes(std::string(AssetPath), &readError);
    if (!bytes) {
        AddError(error, readError);
        return SaveSettings{};
    }
    return FromJsonText(*bytes, error);
}
