#pragma once
// The persistent string map of preferences: one SQLite file, one row per key. Every
// write is its own committed transaction before the call returns (WAL, synchronous=FULL),
// so a crash never loses a write that returned.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class Prefs {
public:
    // Opens (or creates) the store. Returns false and fills `error` when it cannot.
    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback);
    // False (with a logged error) when the write did not commit.
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static std::vector<std::string> Keys();

private:
    static sqlite3*& Db();
};

}  // namespace engine
