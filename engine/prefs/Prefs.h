#pragma once
// The persistent string map of preferences: one SQLite file, one row per key. Every
// write (one key, or a batch of several that must stay together) is one committed
// transaction before the call returns (WAL, synchronous=FULL), so a crash never loses a
// write that returned and never keeps part of a batch.
//
// A store that cannot be written (read-only, another program's table, locked) is refused
// at Open. A read that fails is told apart from a key that is absent: callers that would
// otherwise start from defaults and write them over the real record must stop instead.

#include <filesystem>
#include <functional>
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

// One change of a batch: the value to store under `key`, or none to delete the key.
struct PrefsChange {
    std::string key;
    std::optional<std::string> value;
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
    // All of `changes` in one committed transaction, or none of them: a crash or a failure
    // part way leaves every key as it was. False (logged, also put in `error`) when the
    // batch did not commit.
    static bool Write(const std::vector<PrefsChange>& changes, std::string* error = nullptr);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    static std::vector<std::string> Keys();

    // Fault injection for tests: called inside every write (SetString and DeleteKey are
    // batches of one) after each change, with its place in the batch, before the commit;
    // returning false fails the batch there. Empty to turn it off.
    using BatchProbe = std::function<bool(const std::string& key, size_t index)>;
    static void SetBatchProbe(BatchProbe probe);

private:
    static sqlite3*& Db();
    static BatchProbe& Probe();
    // Empty while the file the store was opened on is still the one at its path; a file
    // deleted or replaced under the running game would take every later write with it.
    static std::string WhyFileGone();
};

}  // namespace engine
