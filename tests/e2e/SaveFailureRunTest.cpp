// The real binary on a disk that fills up while it plays, and given bad input beside a save
// with progress: the run stops with its exit code and the reason, and the save folder keeps
// its last good save for the next start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "game/save/SaveRecords.h"
#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"
#include "tests/support/E2eSupport.h"

using namespace e2e;

namespace {

// Every row of the store, to compare before and after a run.
std::map<std::string, std::string> AllPrefs(const fs::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

class SaveFailureRunTest : public RunFolderTest {
protected:
    SaveFailureRunTest() : RunFolderTest("reel_savefail_") {}
    std::string Args(const std::string& extra) const {
        return HeadlessArgs(dir, ShippedAssets(), "--seed 3 " + extra);
    }
    // Runs the game with no file allowed to grow past `bytes`, as on a disk with that little
    // room left; what it prints to stderr comes through a pipe, which the limit does not cut.
    RunResult RunWithFileLimit(rlim_t bytes, const std::vector<std::string>& arguments) const {
        int pipeEnds[2];
        RunResult result;
        if (::pipe(pipeEnds) != 0) return result;
        const std::string program = std::string(REEL_BINARY_DIR) + "/reelharbor";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeEnds[0]);
            ::dup2(pipeEnds[1], STDERR_FILENO);
            if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // A write past the limit then fails with an error instead of ending the process.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.err.append(buffer, n);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    std::vector<std::string> ArgList(const std::string& extra) const {
        return {"--headless",
                "--seed",
                "3",
                "--save-dir",
                (dir / "save").string(),
                "--assets",
                REEL_SOURCE_DIR "/assets",
                "--bot",
                "--seconds",
                extra};
    }
    UserData SavedGame() const {
        auto stored = PrefValue(dir / "save" / "prefs.sqlite3", "GameData");
        if (!stored) return UserData();
        auto read = StoredRecord::Decode<UserData>(*stored, SaveSettings().gameDataKey);
        return read.record.value_or(UserData());
    }
    // What the money of the run bought: upgrade levels, boats and rods.
    int PurchasesSaved() const {
        const fs::path store = dir / "save" / "prefs.sqlite3";
        int count = 0;
        if (auto stored = PrefValue(store, "UpgradeData"))
            if (auto levels = StoredRecord::Decode<UpgradeUserData>(*stored, SaveSettings().commonKey).record)
                count += levels->rodCountLv + levels->rodPowerLv + levels->rodRangeLv + levels->boatSpeedLv +
                         levels->boatCapacityLv + levels->aquariumCapacityLv + levels->aquariumAutoMaticLv;
        if (auto stored = PrefValue(store, "ItemData"))
            if (auto items = StoredRecord::Decode<ItemUserData>(*stored, SaveSettings().commonKey).record)
                count += static_cast<int>(items->boatList.size() + items->rodList.size());
        return count;
    }
};

}  // namespace

TEST_F(SaveFailureRunTest, AFullDiskStopsTheRunNamingTheRecordAndTheNextStartGoesOnFromTheLastGoodSave) {
    // Some progress first: the autopilot catches and sells on the first stage.
    RunResult first = RunProgram("reelharbor", Args("--bot --seconds 30"), dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const UserData before = SavedGame();
    const int boughtBefore = PurchasesSaved();
    ASSERT_GT(before.Money + boughtBefore, 0) << "the autopilot sold its catch";

    // 72 KiB: the store opens (its shared-memory index fits), and one of the next writes finds
    // no room for its journal.
    RunResult full = RunWithFileLimit(72 * 1024, ArgList("120"));
    EXPECT_EQ(full.exitCode, 3) << full.err;
    EXPECT_NE(full.err.find("Saving failed: writing \""), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("Nothing more is saved."), std::string::npos) << full.err;

    // What was saved still reads, and no progress fell back.
    const fs::path store = dir / "save" / "prefs.sqlite3";
    for (const char* key : {"GameData", "ItemData", "UpgradeData"})
        EXPECT_TRUE(PrefValue(store, key).has_value()) << key;
    const UserData after = SavedGame();
    // Money goes down only by what the autopilot bought with it.
    const int boughtAfter = PurchasesSaved();
    EXPECT_GE(boughtAfter, boughtBefore);
    if (boughtAfter == boughtBefore) {
        EXPECT_GE(after.Money, before.Money);
    }
    EXPECT_GE(after.StageNo, before.StageNo);
    EXPECT_GE(after.Attempt, before.Attempt);

    // With room again the next start runs, reads every record and puts none aside.
    RunResult again = RunProgram("reelharbor", Args("--seconds 3"), dir);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    for (const char* key : {"GameData", "ItemData", "UpgradeData", "AquariumData", "DailyMissionData",
                            "PlayerSaveData", "StageSaveData"})
        EXPECT_FALSE(PrefValue(store, std::string(key) + ".corrupt").has_value()) << key;
    EXPECT_EQ(SavedGame().Money, after.Money);
}

TEST_F(SaveFailureRunTest, BadInputBesideASaveWithProgressStopsTheRunAndLeavesEverySavedRecordAsItWas) {
    RunResult first = RunProgram("reelharbor", Args("--bot --seconds 30"), dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const fs::path store = dir / "save" / "prefs.sqlite3";
    const std::map<std::string, std::string> saved = AllPrefs(store);
    ASSERT_TRUE(saved.count("StageSaveData")) << "a save with progress";

    // An assets folder with one file changed.
    auto assetsWith = [this](const std::string& relative, const std::string& from, const std::string& to) {
        const fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::copy(REEL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        std::string text = ReadFile(assets / relative);
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(assets / relative, std::ios::binary) << text;
        return "--headless --seconds 5 --save-dir '" + (dir / "save").string() + "' --assets '" +
               assets.string() + "'";
    };
    struct Case {
        const char* what;
        std::function<std::string()> arguments;
        int exitCode;
        std::string mentions;
    };
    const Case cases[] = {
        {"a script time of nan",
         [&] {
             std::ofstream(dir / "s.txt") << "nan stick 0 1 1\n";
             return Args("--seconds 5 --script '" + (dir / "s.txt").string() + "'");
         },
         2, "s.txt:1"},
        {"an empty fish table",
         [&] {
             return assetsWith("Table/Table_Fish.csv",
                               ReadFile(REEL_SOURCE_DIR "/assets/Table/Table_Fish.csv"), "No\n");
         },
         4, "Table/Table_Fish.csv"},
        {"a zone of 100000 fish",
         [&] { return assetsWith("Stages/Stage_01.json", "\"count\": ", "\"count\": 100000"); }, 4,
         "\"count\" 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = RunProgram("reelharbor", c.arguments(), dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_EQ(AllPrefs(store), saved);
    }
}

TEST_F(SaveFailureRunTest, AStoreThatFailsUnderTheRunningGameIsLoudAndTheRunEndsWithExitThree) {
    struct Case {
        const char* what;
        std::function<void()> before;     // on the save folder, before the start
        std::string extra;                // more of the command line
        std::function<void()> meanwhile;  // once the game plays
        std::string mentions;
        bool unprivileged = false;  // run as a user without the rights of root, who writes anything
    };
    const fs::path save = dir / "save";
    const bool root = ::geteuid() == 0;
    const Case cases[] = {
        {"the preferences deleted while it plays", nullptr, "--bot --seconds 100000",
         [&] { fs::remove(save / "prefs.sqlite3"); }, "was removed while the game ran"},
        {"an analytics store that cannot be opened",
         [&] { fs::create_directories(save / "analytics.sqlite3"); }, "--bot --seconds 60", nullptr,
         "analytics store"},
        {"a read-only analytics store",
         [&] {
             sqlite3* db = nullptr;
             sqlite3_open((save / "analytics.sqlite3").c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kept(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             // The folder is the player's; the analytics file is not theirs to write.
             if (root) {
                 ASSERT_EQ(::chown(save.c_str(), 65534, 65534), 0);
             }
             fs::permissions(save / "analytics.sqlite3",
                             fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "--bot --seconds 60", nullptr, "analytics.sqlite3", true},
        {"an economy report that cannot be written", nullptr,
         "--bot --seconds 5 --economy-csv '" + (dir / "no-such-folder" / "economy.csv").string() + "'",
         nullptr, "economy.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(save);
        fs::create_directories(save);
        if (c.before) c.before();
        const std::string runAs =
            c.unprivileged && root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + runAs + "'" +
                                    std::string(REEL_BINARY_DIR) + "/reelharbor' " + Args(c.extra) + " 2> '" +
                                    (dir / "err.txt").string() + "'; echo $? > '" + (dir / "exit").string() +
                                    "'";
        fs::remove(dir / "exit");
        ASSERT_EQ(std::system(("(" + command + ") &").c_str()), 0);
        if (c.meanwhile) {
            for (int i = 0; i < 1200 && ReadFile(save / "log.txt").find("Purchase") == std::string::npos &&
                            !fs::exists(dir / "exit");
                 ++i)
                usleep(50000);
            c.meanwhile();
        }
        for (int i = 0; i < 2400 && ReadFile(dir / "exit").empty(); ++i) usleep(50000);
        const std::string err = ReadFile(dir / "err.txt");
        EXPECT_EQ(std::atoi(ReadFile(dir / "exit").c_str()), 3) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    }
}

TEST_F(SaveFailureRunTest, ASignalDuringStartUpEndsTheRunCleanly) {
    // The start-up takes a few hundred milliseconds; signals land at several moments in it.
    for (int delayMs : {0, 30, 90, 200}) {
        SCOPED_TRACE(delayMs);
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, STDERR_FILENO);
            const std::string program = std::string(REEL_BINARY_DIR) + "/reelharbor";
            const std::string saveDir = (dir / "save").string();
            ::execl(program.c_str(), program.c_str(), "--headless", "--bot", "--seconds", "100000",
                    "--save-dir", saveDir.c_str(), "--assets", REEL_SOURCE_DIR "/assets",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Counted from the log's first line: before main runs the signal has nobody to hear it
        // (and a sanitizer build takes a while to get there).
        for (int i = 0; i < 400 && !fs::exists(dir / "save" / "log.txt"); ++i) usleep(5000);
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(child, SIGTERM);
        // A run that ignored the signal would play 100000 s of game time: give up well before.
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 600 && ended == 0; ++i) {
            ended = ::waitpid(child, &status, WNOHANG);
            if (ended == 0) usleep(50000);
        }
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the run went on after SIGTERM at " << delayMs << " ms";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
