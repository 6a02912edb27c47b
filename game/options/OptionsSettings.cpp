/*
 * Reads the options from a JSON file, starting from the defaults and replacing each value that
 * passes its own check. Load fetches the bytes and FromJsonText judges them; problems are gathered
 * as text in the caller's string, and one bad value does not discard the others.
 */
#include "game/options/OptionsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"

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
    const std::string file(AssetPath);
    auto parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    // An array such as [] parses but has no keys to look up, so it is refused along with broken
    // text.
    if (parsed.is_discarded() || !parsed.is_object()) {
        AddError(error, file + " is not a JSON object");
        return settings;
    }
    if (auto it = parsed.find("storePageUrl"); it != parsed.end()) {
        if (it->is_string() && IsWebAddress(it->get<std::string>()))
            settings.storePageUrl = it->get<std::string>();
        else
            AddError(error, file + ": \"storePageUrl\" is not an https address");
    }
    if (auto it = parsed.find("developerTapCount"); it != parsed.end()) {
        // Compared as long long before the conversion, so 5000000000 is rejected rather than cut
        // down to an int. A value written as 7.0 is not an integer here and is refused too.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() <= 100)
            settings.developerTapCount = it->get<int>();
        else
            AddError(error, file + ": \"developerTapCount\" is not a whole number from 1 to 100");
    }
    if (auto it = parsed.find("developerTimeLimit"); it != parsed.end()) {
        if (it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= 600.0)
            settings.developerTimeLimit = it->get<float>();
        else
            AddError(error, file + ": \"developerTimeLimit\" is not a number of seconds from 0 to 600");
    }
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
