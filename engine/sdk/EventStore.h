#pragma once
// The analytics sink of the stand-ins: one SQLite row per event (kind, id, value,
// parameters as JSON, time), each also written to the engine log.
//
// Table events(seq INTEGER PRIMARY KEY, kind TEXT, id TEXT, value REAL NULL,
// parameters TEXT, time TEXT, realtime REAL): `time` is the local wall-clock time
// (ISO 8601, milliseconds), `realtime` the engine's real seconds since start.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace engine::sdk {

struct EventRow {
    std::string kind;
    std::string id;
    std::optional<double> value;
    std::string parameters;  // JSON object text
    std::string time;
};

class EventStore {
public:
    EventStore() = default;
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    // Opens or creates the file; false with `error` when it cannot (events are then only logged).
    bool Open(const std::filesystem::path& file, std::string* error);
    // A store that lives in memory only (no save folder given).
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return db != nullptr; }
    // Why the file store failed (could not be opened or written), empty while it works. A
    // store the player's events cannot reach is a failure the game reports, not one it hides.
    const std::string& Failure() const { return failure; }
    void SetFailure(const std::string& why) {
        if (failure.empty()) failure = why;
    }

    // Stores one row and logs it.
    void Record(const std::string& kind, const std::string& id, std::optional<double> value,
                const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());

    // Queries. `kind` empty: every row. Oldest first.
    std::vector<EventRow> Rows(const std::string& kind = "") const;
    int64_t RecordedThisRun() const { return recordedThisRun; }

private:
    sqlite3* db = nullptr;
    int64_t recordedThisRun = 0;
    std::string failure;  // the first failure of the file store
};

}  // namespace engine::sdk
