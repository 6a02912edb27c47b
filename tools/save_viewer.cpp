// The save inspector: prints every saved record of a save folder as readable JSON, or
// says which record is missing or cannot be read and why. It only reads the store.
//
//   save_viewer [--save-dir DIR] [--assets DIR] [--json]
//
// --json prints one JSON object instead: each record key with its record, null when
// missing, or {"unreadable": reason}; and "corrupt": the keys of values kept aside.
//
// --save-dir defaults to the game's ($XDG_DATA_HOME/reelharbor, else
// ~/.local/share/reelharbor); --assets is where Settings/save.json (the key strings) is
// looked for, by default the assets folder of the installed or source tree; without it the
// built-in key strings are used.
//
// Exit status: 0 every present record is readable, 1 some record cannot be read,
// 2 bad command line, 3 the store cannot be opened.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"

namespace fs = std::filesystem;

namespace {

std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/reelharbor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/reelharbor";
    return "reelharbor";
}

std::string DefaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path() / ".." / ".." / "assets",
          fs::current_path(ec) / "assets"})
        if (fs::is_directory(candidate, ec)) return candidate.string();
    return {};
}

const char* Usage() {
    return "usage: save_viewer [--save-dir DIR] [--assets DIR] [--json]\n"
           "Prints each saved record of the save folder as JSON, or why it cannot be read.\n";
}

// The record's check against its own shape: a text can be JSON and still not fit.
StoredFault CheckShape(std::string_view key, const std::string& json, std::string& detail) {
    auto check = [&](auto record) {
        switch (ReadJson(json, record, &detail)) {
            case JsonRead::Ok:
                return StoredFault::None;
            case JsonRead::NotJson:
                return StoredFault::NotJson;
            case JsonRead::NotRecord:
                return StoredFault::NotRecord;
        }
        return StoredFault::NotRecord;
    };
    if (key == SaveKey::GameData) return check(UserData{});
    if (key == SaveKey::ItemData) return check(ItemUserData{});
    if (key == SaveKey::UpgradeData) return check(UpgradeUserData{});
    if (key == SaveKey::AquariumData) return check(AquariumUserData{});
    if (key == SaveKey::DailyMissionData) return check(DailyMissionSaveData{});
    if (key == SaveKey::PlayerSaveData) return check(PlayerSaveData{});
    return check(StageSaveData{});
}

}  // namespace

int main(int argc, char** argv) {
    std::string saveDir, assetsDir;
    bool asJson = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--json") {
            asJson = true;
        } else if ((arg == "--save-dir" || arg == "--assets") && i + 1 < argc) {
            (arg == "--save-dir" ? saveDir : assetsDir) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage(), stdout);
            return 0;
        } else {
            std::fprintf(stderr, "save_viewer: unknown or incomplete option \"%s\"\n%s", arg.c_str(),
                         Usage());
            return 2;
        }
    }
    if (saveDir.empty()) saveDir = DefaultSaveDir();
    if (assetsDir.empty()) assetsDir = DefaultAssetsDir();
    engine::Log::SetEchoToStderr(true);

    fs::path store = fs::path(saveDir) / "prefs.sqlite3";
    std::error_code ec;
    // Opening would create an empty store; a missing one is reported instead.
    if (!fs::is_regular_file(store, ec)) {
        std::fprintf(stderr, "save_viewer: there is no save in \"%s\" (no prefs.sqlite3)\n", saveDir.c_str());
        return 3;
    }
    std::string error;
    if (!engine::Prefs::Open(store, &error)) {
        std::fprintf(stderr, "save_viewer: %s\n", error.c_str());
        return 3;
    }

    SaveSettings settings;
    if (!assetsDir.empty()) {
        engine::Assets::SetRoot(assetsDir);
        std::string settingsError;
        settings = SaveSettings::Load(&settingsError);
        if (!settingsError.empty()) std::fprintf(stderr, "save_viewer: %s\n", settingsError.c_str());
    }

    if (!asJson) std::printf("save folder: %s\n", saveDir.c_str());
    int unreadable = 0;
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (std::string_view key : SaveKey::All) {
        std::string name(key);
        std::optional<std::string> stored = engine::Prefs::GetString(name);
        if (!stored || stored->empty()) {
            if (asJson)
                all[name] = nullptr;
            else
                std::printf("\n%s: missing\n", name.c_str());
            continue;
        }
        Deciphered plain = StoredRecord::Decipher(*stored, settings.KeyFor(key));
        std::string detail;
        StoredFault fault = plain.json ? CheckShape(key, *plain.json, detail) : plain.fault;
        if (asJson) {
            if (fault == StoredFault::None)
                all[name] = nlohmann::ordered_json::parse(*plain.json);
            else
                all[name] = {{"unreadable", std::string(StoredFaultText(fault)) + " " + detail}};
            unreadable += fault == StoredFault::None ? 0 : 1;
            continue;
        }
        if (fault == StoredFault::None) {
            std::printf("\n%s:\n%s\n", name.c_str(),
                        nlohmann::ordered_json::parse(*plain.json).dump(2).c_str());
        } else {
            ++unreadable;
            std::string reason(StoredFaultText(fault));
            if (fault == StoredFault::NotRecord && !detail.empty()) reason += " (" + detail + ")";
            std::printf("\n%s: unreadable: %s\n", name.c_str(), reason.c_str());
            if (fault == StoredFault::NotRecord)
                std::printf("%s\n", nlohmann::ordered_json::parse(*plain.json).dump(2).c_str());
        }
    }
    if (asJson) {
        all["corrupt"] = nlohmann::ordered_json::array();
        for (const std::string& key : engine::Prefs::Keys())
            if (key.find(".corrupt") != std::string::npos) all["corrupt"].push_back(key);
        std::printf("%s\n", all.dump().c_str());
        engine::Prefs::Close();
        return unreadable ? 1 : 0;
    }
    // Copies the game kept of values it could not read.
    for (const std::string& key : engine::Prefs::Keys())
        if (key.find(".corrupt") != std::string::npos)
            std::printf("\n%s: an unreadable value the game kept aside (%zu characters)\n", key.c_str(),
                        engine::Prefs::GetString(key, "").size());
    engine::Prefs::Close();
    return unreadable ? 1 : 0;
}
