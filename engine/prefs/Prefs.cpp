/*
 * Stores text values by key in one SQLite table, through a single connection shared by the whole
 * process. `Open` publishes the connection only after the store has proved writable, and the other
 * methods reach it through `Db()`. Each of them prepares its own short-lived statement, so none is
 * left open when `Close` runs.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Statement with bound text parameters; finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A closed store or SQL that does not prepare leaves `ok` false; `Bind` then does nothing
        // and `Step` returns an error, so callers need only check the step.
        ok = db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the
        // call.
        if (ok) sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int Step() { return ok ? sqlite3_step(stmt) : SQLITE_ERROR; }
    std::string Column(int index) {
        // Valid only after a step that returned a row. The text is fetched before its size because
        // fetching may convert the value, and the byte count keeps embedded zeros.
        const unsigned char* text = sqlite3_column_text(stmt, index);
        int size = sqlite3_column_bytes(stmt, index);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                    : std::string();
    }
    bool ok = false;

private:
    sqlite3_stmt* stmt = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // Copied before the free below, since the message belongs to SQLite.
    if (error) *error = message ? message : "unknown SQLite error";
    sqlite3_free(message);
    return false;
}

}  // namespace

sqlite3*& Prefs::Db() {
    static sqlite3* db = nullptr;  // the open preferences store
    return db;
}

bool Prefs::Open(const std::filesystem::path& file, std::string* error) {
    // The old store goes first, so a failed open leaves none open rather than the previous one.
    Close();
    std::error_code ec;
    // An error here is not reported by itself: if the folder is missing, opening the file fails
    // next and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails; it holds the error text
        // and must still be closed.
        if (error)
            *error = std::string("cannot open preferences \"") + file.string() + "\": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    // One running game holds the save folder; a short wait covers a tool reading the file.
    sqlite3_busy_timeout(db, 250);
    // The checks below stop at the first failure, so this holds the message of the one that
    // failed.
    std::string message;
    // The probe writes a row and takes it back: a store that cannot be written, or whose
    // table is another program's, is refused now rather than at the first save.
    if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", &message) ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);", &message) ||
        !Exec(db,
              "SAVEPOINT probe; INSERT INTO prefs(key, value) VALUES('', '') "
              "ON CONFLICT(key) DO UPDATE SET value = value; ROLLBACK TO probe; RELEASE probe;",
              &message)) {
        if (error) *error = "preferences \"" + file.string() + "\" are not usable: " + message;
        // Closing also rolls back the savepoint if the probe stopped halfway.
        sqlite3_close(db);
        return false;
    }
    Db() = db;
    return true;
}

void Prefs::Close() {
    if (Db()) sqlite3_close(Db());
    Db() = nullptr;
}

bool Prefs::IsOpen() {
    return Db() != nullptr;
}

bool Prefs::HasKey(const std::string& key) {
    // A read that fails is logged and counts as no key.
    return GetString(key).has_value();
}

PrefsRead Prefs::Read(const std::string& key) {
    PrefsRead read;
    if (!Db()) {
        read.error = "the preferences store is not open";
        return read;
    }
    Statement s(Db(), "SELECT value FROM prefs WHERE key = ?1;");
    s.Bind(1, key);
    // A row fills the value, a finished query without one leaves both fields unset for a missing
    // key, and anything else sets the error.
    const int step = s.Step();
    if (step == SQLITE_ROW)
        read.value = s.Column(0);
    else if (step != SQLITE_DONE)
        read.error = std::string("reading \"") + key + "\" failed: " + sqlite3_errmsg(Db());
    return read;
}

std::optional<std::string> Prefs::GetString(const std::string& key) {
    PrefsRead read = Read(key);
    if (read.Failed()) Log::Error("preferences: " + read.error);
    return read.value;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    // The fallback stands in for a failed read as well as for a missing key; `Read` tells the two
    // apart.
    return GetString(key).value_or(fallback);
}

bool Prefs::SetString(const std::string& key, const std::string& value, std::string* error) {
    Statement s(Db(),
                "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
    s.Bind(1, key);
    s.Bind(2, value);
    // No transaction is open around this, so a finished step means the write is committed.
    if (s.Step() == SQLITE_DONE) return true;
    const std::string reason = Db() ? sqlite3_errmsg(Db()) : "store not open";
    Log::Error("preferences: writing \"" + key + "\" failed: " + reason);
    if (error) *error = reason;
    return false;
}

bool Prefs::DeleteKey(const std::string& key) {
    Statement s(Db(), "DELETE FROM prefs WHERE key = ?1;");
    s.Bind(1, key);
    // Deleting a key that does not exist also finishes normally and returns true.
    return s.Step() == SQLITE_DONE;
}

bool Prefs::DeleteAll() {
    Statement s(Db(), "DELETE FROM prefs;");
    return s.Step() == SQLITE_DONE;
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    // The order is SQLite's default byte order, so "B" comes before "a". A closed store gives an
    // empty list.
    Statement s(Db(), "SELECT key FROM prefs ORDER BY key;");
    while (s.Step() == SQLITE_ROW) keys.push_back(s.Column(0));
    return keys;
}

}  // namespace engine
