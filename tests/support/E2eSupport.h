#pragma once
// Running the real game binary headless and reading back what it left: its output, its
// log, the stored preferences and records, its pictures; and the scratch folder a run test
// plays in.
//
// Sections: running a program, reading what it left, pictures, the run folder.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/AES256Cipher.h"

namespace e2e {

namespace fs = std::filesystem;

// ---- Running a program ----

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// ---- Reading what it left ----

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline RunResult RunProgram(const std::string& program, const std::string& arguments,
                            const fs::path& scratch) {
    fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(REEL_BINARY_DIR) +
                          "/" + program + "' " + arguments + " > '" + out.string() + "' 2> '" + err.string() +
                          "'";
    int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline long IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<long>(i);
    return -1;
}

inline std::optional<std::string> PrefValue(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<std::string> value;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// ---- Pictures ----

// A PNG the game wrote, as RGB rows from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool Load(const fs::path& path) {
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
        if (!pixels) return false;
        rgb.assign(pixels, pixels + static_cast<size_t>(w) * h * 3);
        stbi_image_free(pixels);
        return true;
    }
    // Pixels inside the rectangle (top-left origin) that pass `test(r, g, b)`.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

// ---- The run folder ----

// A fresh folder under the temporary directory named `<prefix><pid>_<name>`, with an empty
// `save/` in it.
inline fs::path ScratchDir(const std::string& prefix, const std::string& name) {
    fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    return dir;
}

// The arguments of a headless run on the save folder of `dir` and the assets folder `assets`,
// then `extra`.
inline std::string HeadlessArgs(const fs::path& dir, const std::string& assets, const std::string& extra) {
    return "--headless --save-dir '" + (dir / "save").string() + "' --assets '" + assets + "' " + extra;
}

// A run test: each test plays in a scratch folder of its own (`dir`, with `save/`), which
// goes with the test.
class RunFolderTest : public ::testing::Test {
protected:
    explicit RunFolderTest(std::string folderPrefix) : prefix(std::move(folderPrefix)) {}
    void SetUp() override {
        dir = ScratchDir(prefix, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The shipped assets folder.
    static std::string ShippedAssets() { return REEL_SOURCE_DIR "/assets"; }
    // The test's own copy of the assets folder, `dir/assets` (made by CopyAssets).
    std::string OwnAssets() const { return (dir / "assets").string(); }
    void CopyAssets() const { fs::copy(ShippedAssets(), dir / "assets", fs::copy_options::recursive); }

    // Writes `text` as the run's script and gives its argument.
    std::string Script(const std::string& text) const {
        const fs::path path = dir / "script.txt";
        std::ofstream(path) << text;
        return "--script '" + path.string() + "'";
    }
    // The argument that asks for the state dump, and the dump the run wrote.
    std::string DumpArg() const { return "--dump-state '" + (dir / "dump.json").string() + "'"; }
    nlohmann::json Dump() const { return nlohmann::json::parse(ReadFile(dir / "dump.json")); }
    // A stored record of the save folder as its JSON; null when it is absent.
    nlohmann::json SavedRecord(const std::string& key, const std::string& cipherKey) const {
        auto stored = PrefValue(dir / "save" / "prefs.sqlite3", key);
        if (!stored) return nlohmann::json();
        return nlohmann::json::parse(AES256Cipher::AES_decrypt(*stored, cipherKey).value_or("null"));
    }

    fs::path dir;

private:
    std::string prefix;
};

}  // namespace e2e
