#include "game/options/OptionsSettings.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SettingsJson.h"

namespace {
// Messages are joined with "; ", so several bad values can be reported together. A null pointer
// means the caller wants none.
void AddError(std::string* error, const std::string& message) {
    if (!error) return;
    if (!error->empty()) *error += "; ";
    *error += message;
}

// Only a web address: the page is handed to the device, which must not be told to run or
// open anything else.
bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8 &&
           url.find_first_of(" \t\r\n\"'`\\") == std::string::npos;
}
}  // namespace

OptionsSettings OptionsSettings::FromJsonText(std::string_view json, std::string* error) {
    OptionsSettings settings;
    std::string problems;
    engine::SettingsJson read(std::string(AssetPath), problems);
    nlohmann::json j;
    // Each member is read on its own: a bad one keeps its default, the others still apply.
    if (engine::SettingsJson::Parse(json, j, read)) {
        read.Text(j, "storePageUrl", settings.storePageUrl, IsWebAddress, "an https address");
        read.Int(j, "developerTapCount", settings.developerTapCount, 1, 100);
        // Seconds above zero: the smallest double above it is where the range starts.
        read.Number(j, "developerTimeLimit", settings.developerTimeLimit, std::nextafter(0.0, 1.0), 600.0);
    }
    if (!problems.empty()) AddError(error, problems);
    return settings;
}

OptionsSettings OptionsSettings::Load(std::string* error) {
    const std::string path(AssetPath);
    // A missing file is normal and reports nothing, unlike one that exists but cannot be read.
    if (!engine::Assets::Exists(path)) return OptionsSettings{};
    std::string readError;
    std::optional<std::string> bytes = engine::Assets::ReadBytes(path, &readError);
    if (!bytes) {
        AddError(error, readError);
        return OptionsSettings{};
    }
    return FromJsonText(*bytes, error);
}
