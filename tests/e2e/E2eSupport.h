/*
 * Builds shell commands that run a program from the binary directory without a real display or
 * sound device, then turns what the program left on disk into values a test can check. RunProgram
 * blocks until the command ends, so the output files are complete when ReadFile loads them. Lines
 * and IndexOf work on text read that way, while PrefValue and Picture open their files themselves.
 * Runs share only the scratch folder, where each one overwrites the output of the run before.
 */
#pragma once
// Running the real game binary headless and reading back what it left: its output, its
// log, and the stored preferences.

#include <sqlite3.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The paths are quoted here, but the arguments reach the shell as they are, so callers quote their
// own paths.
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

// The newlines are dropped and a final one adds no empty entry: "a\nb\n" gives two lines.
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

// Gives nullopt both when the store cannot be opened and when no row has the key. Read-only mode
// keeps a check from creating the file.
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
                // Rows are packed without padding: with w = 720, pixel (10, 2) starts at (2 * 720
                // + 10) * 3 = 4350.
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                n += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

}  // namespace e2e
