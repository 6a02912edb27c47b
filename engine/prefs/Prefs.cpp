/*
 * Keeps string preferences as key and value rows in one SQLite file, through a single connection
 * shared by the static methods. Open checks that the file is usable and remembers its identity on
 * disk before it publishes the connection in Db(). Reads go through Read; SetString and DeleteKey
 * go through Write, which first checks that the file is still the one opened and then applies its
 * changes in one transaction. Statements finalise themselves at the end of their scope, which has
 * to come before the connection is closed.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Statement with bound text parameters; finalises itself.
class Statement {
public:
    // A null db or SQL that does not compile leaves ok false: Bind then does nothing and Step
    // returns SQLITE_ERROR, so callers need to check just the step result.
    Statement(sqlite3* db, const char* sql) {
        ok = db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Parameters count from 1, while Column counts from 0. SQLITE_TRANSIENT makes SQLite copy the
    // text, so the string may go away before Step.
    void Bind(int index, const std::string& text) {
        if (ok) sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int Step() { return ok ? sqlite3_step(stmt) : SQLITE_ERROR; }
    std::string Column(int index) {
        // The text is fetched before its size, so that the size is that of the UTF-8 form. Using
        // the size also keeps zero bytes inside a value; a NULL column gives an empty string.
        const unsigned char* text = sqlite3_column_text(stmt, index);
        int size = sqlite3_column_bytes(stmt, index);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                    : std::string();
    }
    bool ok = false;

private:
    sqlite3_stmt* stmt = nullptr;
};

// Runs one or more statements, stopping at the first that fails. On success `error` is left
// untouched; on failure SQLite's message is copied out and then released with its own allocator.
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : "unknown SQLite error";
    sqlite3_free(message);
    return false;
}

// The file the store was opened on, to notice when it is deleted or replaced under us.
struct OpenedFile {
    std::filesystem::path path;
    dev_t device = 0;
    ino_t inode = 0;
};

OpenedFile& Opened() {
    static OpenedFile opened;  // written by Prefs::Open
    return opened;
}

// Device and inode together name a file whatever its path, so another file put at the same path is
// told apart. The outputs are set only on success.
bool Identify(const std::filesystem::path& file, dev_t& device, ino_t& inode) {
    struct stat info = {};
    if (::stat(file.c_str(), &info) != 0) return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

// Whether the file holds tables of another program (and not ours).
bool IsForeign(sqlite3* db) {
    // The sum counts tables named prefs; over no rows it is NULL, hence the coalesce. A new file
    // gives 0 and 0 and is accepted, two other tables give 2 and 0 and are foreign, and three with
    // ours give 3 and 1. If the query itself fails, the answer is false and Open's own statements
    // decide.
    Statement s(db,
                "SELECT count(*), coalesce(sum(name = 'prefs'), 0) FROM sqlite_master WHERE type = 'table';");
    if (s.Step() != SQLITE_ROW) return false;
    return s.Column(0) != "0" && s.Column(1) == "0";
}

}  // namespace

sqlite3*& Prefs::Db() {
    static sqlite3* db = nullptr;  // the open preferences store
    return db;
}

Prefs::BatchProbe& Prefs::Probe() {
    static BatchProbe probe;  // set by tests only
    return probe;
}

void Prefs::SetBatchProbe(BatchProbe probe) {
    Probe() = std::move(probe);
}

// Returns an empty string while the path still leads to the file that was opened. The check
// matters because an open file that was unlinked still accepts writes, which would succeed and be
// lost when it is closed.
std::string Prefs::WhyFileGone() {
    const OpenedFile& opened = Opened();
    dev_t device = 0;
    ino_t inode = 0;
    if (!Identify(opened.path, device, inode))
        return "the preferences file \"" + opened.path.string() + "\" was removed while the game ran";
    if (device != opened.device || inode != opened.inode)
        return "the preferences file \"" + opened.path.string() + "\" was replaced while the game ran";
    return std::string();
}

// Closes the old store first and sets Db() last, so a failed Open leaves no store open. Each
// failure after sqlite3_open closes the local handle itself. In the write probe, the ON CONFLICT
// clause lets it pass when its key already has a row, and RELEASE is needed because ROLLBACK TO
// undoes the insert but leaves the savepoint open.
bool Prefs::Open(const std::filesystem::path& file, std::string* error) {
    Close();
    std::error_code ec;
    // A failure here is not reported on its own: without the folder, sqlite3_open fails next and
    // gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        if (error)
            *error = std::string("cannot open preferences \"") + file.string() + "\": " + sqlite3_errmsg(db);
        // SQLite usually hands back a handle even when opening fails. It must be closed, but only
        // after sqlite3_errmsg has read from it.
        sqlite3_close(db);
        return false;
    }
    // One running game holds the save folder; a short wait covers a tool reading the file.
    sqlite3_busy_timeout(db, 250);
    std::string message;
    if (IsForeign(db)) {
        if (error)
            *error = "preferences \"" + file.string() +
                     "\" are another program's database (no prefs table); move it away or pass another "
                     "--save-dir";
        sqlite3_close(db);
        return false;
    }
    // The probe writes a row and takes it back: a store that cannot be written, or whose
    // table is another program's, is refused now rather than at the first save.
    if (!Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", &message) ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);", &message) ||
        !Exec(db,
              "SAVEPOINT probe; INSERT INTO prefs(key, value) VALUES('', '') "
              "ON CONFLICT(key) DO UPDATE SET value = value; ROLLBACK TO probe; RELEASE probe;",
              &message)) {
        if (error) *error = "preferences \"" + file.string() + "\" are not usable: " + message;
        sqlite3_close(db);
        return false;
    }
    OpenedFile& opened = Opened();
    opened.path = file;
    if (!Identify(file, opened.device, opened.inode)) {
        if (error) *error = "preferences \"" + file.string() + "\" vanished as they were opened";
        sqlite3_close(db);
        return false;
    }
    Db() = db;
    return true;
}

// May be called with nothing open, as Open does the first time.
void Prefs::Close() {
    if (Db()) sqlite3_close(Db());
    Db() = nullptr;
}

bool Prefs::IsOpen() {
    return Db() != nullptr;
}

bool Prefs::HasKey(const std::string& key) {
    return GetString(key).has_value();
}

// Has three outcomes: a value, neither value nor error when the key has no row, or an error when
// the store is closed or the query fails.
PrefsRead Prefs::Read(const std::string& key) {
    PrefsRead read;
    if (!Db()) {
        read.error = "the preferences store is not open";
        return read;
    }
    Statement s(Db(), "SELECT value FROM prefs WHERE key = ?1;");
    s.Bind(1, key);
    const int step = s.Step();
    if (step == SQLITE_ROW)
        read.value = s.Column(0);
    else if (step != SQLITE_DONE)
        read.error = std::string("reading \"") + key + "\" failed: " + sqlite3_errmsg(Db());
    return read;
}

// Logs a failed read and then returns no value, so callers of this and of HasKey see it as an
// absent key; Read keeps the two apart.
std::optional<std::string> Prefs::GetString(const std::string& key) {
    PrefsRead read = Read(key);
    if (read.Failed()) Log::Error("preferences: " + read.error);
    return read.value;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return GetString(key).value_or(fallback);
}

bool Prefs::SetString(const std::string& key, const std::string& value, std::string* error) {
    return Write({{key, value}}, error);
}

// Applies the changes in order, all or none; a later change to the same key wins. A change without
// a value deletes its key. Failures are logged and returned through the two lambdas: fail before
// the transaction has begun, rollBack after.
bool Prefs::Write(const std::vector<PrefsChange>& changes, std::string* error) {
    auto fail = [&](const std::string& reason) {
        const std::string what =
            changes.size() == 1 ? (changes[0].value ? "writing \"" : "deleting \"") + changes[0].key + "\""
                                : "a batch of " + std::to_string(changes.size()) + " changes";
        Log::Error("preferences: " + what + " failed: " + reason);
        if (error) *error = reason;
        return false;
    };
    if (!Db()) return fail("store not open");
    if (std::string gone = WhyFileGone(); !gone.empty()) return fail(gone);
    std::string message;
    // IMMEDIATE takes the write lock now, waiting up to the 250 ms busy timeout, so another writer
    // is met before any change is made.
    if (!Exec(Db(), "BEGIN IMMEDIATE;", &message)) return fail(message);
    auto rollBack = [&](const std::string& reason) {
        // A separate string keeps an error from ROLLBACK from replacing the reason. The callers
        // build that reason first, since ROLLBACK would also reset sqlite3_errmsg.
        std::string ignored;
        Exec(Db(), "ROLLBACK;", &ignored);
        return fail(reason);
    };
    for (size_t index = 0; index < changes.size(); ++index) {
        const PrefsChange& change = changes[index];
        if (change.value) {
            Statement s(
                Db(),
                "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;");
            s.Bind(1, change.key);
            s.Bind(2, *change.value);
            if (s.Step() != SQLITE_DONE)
                return rollBack("writing \"" + change.key + "\": " + sqlite3_errmsg(Db()));
        } else {
            Statement s(Db(), "DELETE FROM prefs WHERE key = ?1;");
            s.Bind(1, change.key);
            if (s.Step() != SQLITE_DONE)
                return rollBack("deleting \"" + change.key + "\": " + sqlite3_errmsg(Db()));
        }
        // Runs inside the transaction, so a probe returning false at index 1 also undoes the
        // change at index 0.
        if (Probe() && !Probe()(change.key, index))
            return rollBack("a fault was injected after \"" + change.key + "\"");
    }
    // A COMMIT that fails can leave the transaction open; without the rollback the next BEGIN
    // would fail.
    if (!Exec(Db(), "COMMIT;", &message)) return rollBack(message);
    return true;
}

// Also true when the key had no row, since a DELETE that matches nothing still completes.
bool Prefs::DeleteKey(const std::string& key) {
    return Write({{key, std::nullopt}});
}

// A single statement is its own transaction, so the rows go together or not at all. With no store
// open, Step reports an error and this returns false.
bool Prefs::DeleteAll() {
    Statement s(Db(), "DELETE FROM prefs;");
    return s.Step() == SQLITE_DONE;
}

// Sorted by SQLite's default byte order, so "B" comes before "a". Empty when no store is open.
std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    Statement s(Db(), "SELECT key FROM prefs ORDER BY key;");
    while (s.Step() == SQLITE_ROW) keys.push_back(s.Column(0));
    return keys;
}

}  // namespace engine
