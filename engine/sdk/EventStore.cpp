/*
 * Writes each event to the engine log and, while a database is open, as one row of an SQLite
 * table, then reads rows back in the order written. Open or OpenInMemory supplies the connection
 * that Record and Rows share through db. Without one, Record still logs and counts, and Rows
 * returns an empty list. Both openers close the previous connection and clear the remembered
 * failure, so a store can be pointed at another file. A failed write goes to SetFailure, which
 * holds on to the first message until the next opening.
 */
#include "engine/sdk/EventStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::sdk {
namespace {

// The inserts leave out seq, so SQLite assigns one above the largest present: after rows 1 and 2
// comes 3. IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach
// files created earlier.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY, kind TEXT NOT NULL, id TEXT NOT NULL,"
    " value REAL, parameters TEXT NOT NULL, time TEXT NOT NULL, realtime REAL NOT NULL)";

std::string LocalTimeText() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below one second: 1700000000123 ms gives 123, and %03d pads 7 to
    // 007.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// SQLite returns a null pointer for a NULL column, which must not reach the std::string
// constructor. The text is copied because SQLite's buffer lasts only until the next step or
// finalize.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

EventStore::~EventStore() {
    Close();
}

bool EventStore::Open(const std::filesystem::path& file, std::string* error) {
    Close();
    failure.clear();
    // A failed open usually still yields a handle, which holds the error text and has to be
    // closed, so the message is read before Close.
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        if (error) *error = "cannot open \"" + file.string() + "\": " + sqlite3_errmsg(db);
        Close();
        return false;
    }
    // Analytics may lose the last rows on a power cut; the game's own saves may not, and
    // they live in another file.
    char* message = nullptr;
    // The order matters: the probe touches the events table, so the schema comes first, and ||
    // stops at the first failure so that message belongs to it. The probe's table is rolled back,
    // and RELEASE then ends the savepoint, which ROLLBACK TO leaves open.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, &message) !=
            SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK ||
        // A file that cannot be written (read-only) is refused now, not at the first event.
        sqlite3_exec(db, "SAVEPOINT probe; DELETE FROM events WHERE 0; CREATE TABLE probe_write(x); "
                         "ROLLBACK TO probe; RELEASE probe;",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        if (error)
            *error = "cannot prepare \"" + file.string() + "\": " + (message ? message : "unknown error");
        sqlite3_free(message);
        Close();
        return false;
    }
    return true;
}

void EventStore::OpenInMemory() {
    Close();
    failure.clear();
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
}

void EventStore::Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

void EventStore::Record(const std::string& kind, const std::string& id, std::optional<double> value,
                        const nlohmann::ordered_json& parameters) {
    std::string parametersText = parameters.dump();
    std::string line = "[Analytics] " + kind + " " + id;
    if (value) line += " value=" + nlohmann::json(*value).dump();
    if (!parameters.empty()) line += " " + parametersText;
    Log::Info(line);
    // Counted before the check for a database, so events that are only logged are included.
    ++recordedThisRun;
    if (!db) return;

    sqlite3_stmt* statement = nullptr;
    const char* sql =
        "INSERT INTO events(kind, id, value, parameters, time, realtime) VALUES(?, ?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        SetFailure(std::string("analytics store: ") + sqlite3_errmsg(db));
        Log::Error(failure);
        return;
    }
    std::string time = LocalTimeText();
    sqlite3_bind_text(statement, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    // An absent value is stored as NULL, which keeps it distinct from a real 0.
    if (value)
        sqlite3_bind_double(statement, 3, *value);
    else
        sqlite3_bind_null(statement, 3);
    sqlite3_bind_text(statement, 4, parametersText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 5, time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(statement, 6, Time::unscaledTime());
    if (sqlite3_step(statement) != SQLITE_DONE) {
        SetFailure(std::string("analytics store: writing an event failed: ") + sqlite3_errmsg(db));
        Log::Error(failure);
    }
    // Needed after a failed step too: sqlite3_close refuses to close a connection that still has
    // an unfinalized statement.
    sqlite3_finalize(statement);
}

std::vector<EventRow> EventStore::Rows(const std::string& kind) const {
    std::vector<EventRow> rows;
    if (!db) return rows;
    sqlite3_stmt* statement = nullptr;
    const char* sql =
        kind.empty() ? "SELECT kind, id, value, parameters, time FROM events ORDER BY seq"
                     : "SELECT kind, id, value, parameters, time FROM events WHERE kind = ? ORDER BY seq";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return rows;
    if (!kind.empty()) sqlite3_bind_text(statement, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        EventRow row;
        row.kind = ColumnText(statement, 0);
        row.id = ColumnText(statement, 1);
        // The type is tested first because sqlite3_column_double turns NULL into 0.0.
        if (sqlite3_column_type(statement, 2) != SQLITE_NULL) row.value = sqlite3_column_double(statement, 2);
        row.parameters = ColumnText(statement, 3);
        row.time = ColumnText(statement, 4);
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

}  // namespace engine::sdk
