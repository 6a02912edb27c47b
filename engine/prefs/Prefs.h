#pragma once
// The persistent string map of preferences: one SQLite file, one row per key. Every
// write is its own committed transaction before the call returns (WAL, synchronous=FULL),
// so a crash never loses a write that returned.
//
// A store that cannot be written (read-only, another program's table, locked) is refused
// at Open. A read that fails is told apart from a key that is absent: callers that would
// otherwise start from defaults and write them over the real record must stop instead.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One read: the value (none when the key is absent), or why the store could not answer.
struct PrefsRead {
    std::optional<std::string> value;
    std::string error;  // empty when the store answered
    bool Failed() const { return !error.empty(); }
};

class Prefs {
public:
    // Opens (or creates) the store. Returns false and fills `error` when it cannot.
    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    static void Close();
    static bool IsOpen();

    static bool HasKey(const std::string& key);
    static PrefsRead Read(const std::string& key);
    // Nothing when absent; a failed read is logged and also gives nothing.
    static std::optional<std::string> GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback);
    // False (with a logged error, also put in `error`) when the write did not commit.
    static bool SetString(const std::string& key, const std::string& value, std::string* error = nullptr);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static std::vector<std::string> Keys();

private:
    static sqlite3*& Db();
};

}  // namespace engine
