/*
 * Runs the preference store and the asset lookup against real files in a scratch folder per test,
 * and checks what survives on disk rather than what the calls return alone. The store is reached
 * through static functions, so one open store is shared by the whole process: a test opens it,
 * writes, closes it, and reopens it where the file itself is in question. Batches go through a
 * probe that can stop a write between two changes, by refusing a change or by killing a forked
 * child. The last tests damage or swap the file from outside and read the error text.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/prefs/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test processes running side by side out of each other's
// folders. An earlier run that stopped before its own clean-up may have left the same name behind,
// so the folder is emptied before it is made; removing a folder that does not exist is no error.
fs::path FreshDir(const char* name) {
    fs::path dir =
        fs::temp_directory_path() / ("reel_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(Prefs, ValuesSurviveReopeningTheStore) {
    fs::path dir = FreshDir("prefs");
    ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
    EXPECT_FALSE(Prefs::HasKey("GameData"));
    ASSERT_TRUE(Prefs::SetString("GameData", "abc"));
    ASSERT_TRUE(Prefs::SetString("GameData", "def"));  // replaces
    // The explicit length 3 keeps the zero byte and the y after it; built from the bare literal
    // the string would end at "x". The size check after reopening shows that values are stored by
    // length.
    ASSERT_TRUE(Prefs::SetString("Other", std::string("x\0y", 3)));
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
    EXPECT_EQ(Prefs::GetString("GameData", ""), "def");
    EXPECT_EQ(Prefs::GetString("Other", "").size(), 3u);
    EXPECT_TRUE(Prefs::DeleteKey("GameData"));
    EXPECT_FALSE(Prefs::HasKey("GameData"));
    EXPECT_EQ(Prefs::Keys(), std::vector<std::string>{"Other"});
    Prefs::Close();
    fs::remove_all(dir);
}

TEST(Prefs, AnUnusableFileIsAClearError) {
    fs::path dir = FreshDir("prefs_bad");
    {
        std::FILE* f = std::fopen((dir / "prefs.sqlite3").c_str(), "w");
        std::fputs("this is not a database, just text that is long enough to be read as a header....", f);
        std::fclose(f);
    }
    std::string error;
    EXPECT_FALSE(Prefs::Open(dir / "prefs.sqlite3", &error));
    // The message has to name the file, so that a player's log tells which one could not be
    // opened.
    EXPECT_NE(error.find("prefs.sqlite3"), std::string::npos) << error;
    EXPECT_FALSE(Prefs::IsOpen());
    fs::remove_all(dir);
}

TEST(Assets, PathsStayInsideTheAssetsFolder) {
    fs::path dir = FreshDir("assets");
    fs::create_directories(dir / "Table");
    {
        std::FILE* f = std::fopen((dir / "Table" / "a.csv").c_str(), "w");
        std::fputs("x", f);
        std::fclose(f);
    }
    Assets::SetRoot(dir);
    EXPECT_EQ(Assets::ReadBytes("Table/a.csv").value_or(""), "x");
    EXPECT_FALSE(Assets::Resolve("../outside.csv"));
    // Goes down one folder and up two, so it ends beside the root although it starts with a folder
    // that exists inside it. A check of the first path part alone would let it through.
    EXPECT_FALSE(Assets::Resolve("Table/../../outside.csv"));
    EXPECT_FALSE(Assets::Resolve("/etc/passwd"));
    std::string error;
    EXPECT_FALSE(Assets::ReadBytes("Table/missing.csv", &error));
    EXPECT_NE(error.find("missing.csv"), std::string::npos);
    fs::remove_all(dir);
}

namespace {

// The store's value of each key, none when absent.
std::vector<std::optional<std::string>> ValuesOf(const std::vector<std::string>& keys) {
    std::vector<std::optional<std::string>> values;
    for (const std::string& key : keys) values.push_back(Prefs::Read(key).value);
    return values;
}

}  // namespace

TEST(Prefs, ABatchThatFailsPartWayLeavesEveryKeyAsItWas) {
    fs::path dir = FreshDir("prefs_batch");
    ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
    ASSERT_TRUE(Prefs::SetString("GameData", "money 100"));
    ASSERT_TRUE(Prefs::SetString("UpgradeData", "level 1"));
    ASSERT_TRUE(Prefs::SetString("StageSaveData", "stage 3"));
    const std::vector<std::string> keys = {"GameData", "UpgradeData", "StageSaveData", "ItemData"};
    // Covers the three kinds of change: two values replaced, one key deleted (a change without a
    // value) and one key that did not exist before. ItemData reads as none in the state taken
    // before the batch, so a failed batch must also leave no new key behind.
    const std::vector<PrefsChange> batch = {{"GameData", "money 0"},
                                            {"UpgradeData", "level 2"},
                                            {"StageSaveData", std::nullopt},
                                            {"ItemData", "boat 4"}};
    const auto before = ValuesOf(keys);
    // A fault after each of the changes in turn, the last one included (before the commit).
    for (const PrefsChange& faulty : batch) {
        SCOPED_TRACE(faulty.key);
        // The probe answers false for one key, which makes the write fail there. With
        // StageSaveData as the faulty key, GameData and UpgradeData have already been changed
        // inside the batch, and both must read "money 100" and "level 1" again afterwards.
        Prefs::SetBatchProbe([&](const std::string& key, size_t) { return key != faulty.key; });
        std::string error;
        EXPECT_FALSE(Prefs::Write(batch, &error));
        EXPECT_NE(error.find(faulty.key), std::string::npos) << error;
        EXPECT_EQ(ValuesOf(keys), before);
    }
    // The last probe of the loop still refuses ItemData, so without this reset the good write
    // below would fail on its fourth change.
    Prefs::SetBatchProbe(nullptr);
    ASSERT_TRUE(Prefs::Write(batch));
    const std::vector<std::optional<std::string>> after = {"money 0", "level 2", std::nullopt, "boat 4"};
    EXPECT_EQ(ValuesOf(keys), after);
    Prefs::Close();
    fs::remove_all(dir);
}

TEST(Prefs, AProcessKilledBetweenTheRecordsOfABatchLeavesAllOfThemOrNone) {
    fs::path dir = FreshDir("prefs_kill");
    const fs::path file = dir / "prefs.sqlite3";
    const std::vector<std::string> keys = {"GameData", "UpgradeData", "StageSaveData"};
    const std::vector<PrefsChange> batch = {
        {"GameData", "money 0"}, {"UpgradeData", "level 2"}, {"StageSaveData", std::nullopt}};
    const std::vector<std::optional<std::string>> none = {"money 100", "level 1", "stage 3"};
    const std::vector<std::optional<std::string>> all = {"money 0", "level 2", std::nullopt};
    // The expected values are held by reference to the two lists above, which must therefore
    // outlive the table. Both lists follow the order of the keys, because they are compared
    // position by position.
    struct Case {
        const char* killedAfter;  // the change after which the process dies; null: after the commit
        const std::vector<std::optional<std::string>>& found;
    };
    const Case cases[] = {{"GameData", none}, {"UpgradeData", none}, {"StageSaveData", none}, {nullptr, all}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killedAfter ? c.killedAfter : "after the commit");
        // Each case starts from a new store. SQLite can keep recent pages in the -wal and -shm
        // files beside the database, and leftovers of the killed child must not be read into the
        // next case's file. Removing a file that is not there does nothing.
        fs::remove(file);
        fs::remove(fs::path(file.string() + "-wal"));
        fs::remove(fs::path(file.string() + "-shm"));
        ASSERT_TRUE(Prefs::Open(file));
        for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(Prefs::SetString(keys[i], *none[i]));
        // The store is closed before the fork because an SQLite connection must not be carried
        // into a child process. The child opens its own, and the parent opens again once the child
        // is gone.
        Prefs::Close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child dies as a killed game does: no destructors, no close, no rollback.
            if (!Prefs::Open(file)) ::_exit(2);
            // An empty name stands for the case without a key. No change in the batch has an empty
            // key, so the probe lets the whole write through and the child dies at the kill after
            // it.
            const std::string killedAfter = c.killedAfter ? c.killedAfter : "";
            Prefs::SetBatchProbe([&](const std::string& key, size_t) {
                if (key == killedAfter) ::kill(::getpid(), SIGKILL);
                return true;
            });
            Prefs::Write(batch);
            ::kill(::getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that could not open the store exits with code 2 instead of dying by the signal.
        // Without this check such a run would leave the old values in place and pass for a batch
        // that was undone.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(ValuesOf(keys), c.found);
        Prefs::Close();
    }
    fs::remove_all(dir);
}

TEST(Prefs, AStoreFileRemovedOrReplacedUnderTheGameFailsEveryLaterWrite) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> harm;
        const char* said;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& file) { fs::remove(file); }, "was removed"},
        {"replaced",
         [](const fs::path& file) {
             // An empty file is made beside the store and renamed over it. The path then leads to
             // a different file, while the open connection still holds the old one.
             std::FILE* f = std::fopen((file.string() + ".new").c_str(), "w");
             std::fclose(f);
             fs::rename(file.string() + ".new", file);
         },
         "was replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = FreshDir("prefs_gone");
        ASSERT_TRUE(Prefs::Open(dir / "prefs.sqlite3"));
        ASSERT_TRUE(Prefs::SetString("GameData", "a"));
        // The harm is done while the store is open. On POSIX systems an open file stays writable
        // after its name is gone, so the write could succeed into a file that nobody will find
        // again; the store has to notice this by itself.
        c.harm(dir / "prefs.sqlite3");
        std::string error;
        EXPECT_FALSE(Prefs::SetString("GameData", "b", &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        error.clear();
        // The second write shows that the failure lasts and that batches meet it as well as single
        // values. The error text is cleared first, so the message of the first failure cannot
        // satisfy the check.
        EXPECT_FALSE(Prefs::Write({{"GameData", "c"}, {"ItemData", "d"}}, &error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        Prefs::Close();
        fs::remove_all(dir);
    }
}

TEST(Prefs, AnotherProgramsDatabaseIsRefusedAndLeftAlone) {
    fs::path dir = FreshDir("prefs_foreign");
    const fs::path file = dir / "prefs.sqlite3";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string error;
    EXPECT_FALSE(Prefs::Open(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("another program's database"), std::string::npos) << error;
    EXPECT_FALSE(Prefs::IsOpen());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Starts at -1 so that a query which fails to run, and so never calls the callback, is not
    // taken for a count of zero.
    int tables = -1;
    sqlite3_exec(
        db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs';",
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            // Any other value would make sqlite3_exec stop with an abort error.
            return 0;
        },
        &tables, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(tables, 0);  // no table of ours was added to it
    fs::remove_all(dir);
}
