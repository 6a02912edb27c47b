// The real binary on a disk that fills up while it plays: the run stops with its exit code
// and the reason, and the save folder keeps its last good save for the next start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "game/save/SaveRecords.h"
#include "game/save/SaveSettings.h"
#include "game/save/StoredRecord.h"
#include "tests/e2e/E2eSupport.h"

using namespace e2e;

namespace {

class SaveFailureRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("reel_savefail_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Args(const std::string& extra) const {
        return "--headless --seed 3 --save-dir '" + (dir / "save").string() +
               "' --assets '" REEL_SOURCE_DIR "/assets' " + extra;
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
    fs::path dir;
};

}  // namespace

TEST_F(SaveFailureRunTest, AFullDiskStopsTheRunNamingTheRecordAndTheNextStartGoesOnFromTheLastGoodSave) {
    // Some progress first: the autopilot catches and sells on the first stage.
    RunResult first = RunProgram("reelharbor", Args("--bot --seconds 30"), dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const UserData before = SavedGame();
    ASSERT_GT(before.Money, 0) << "the autopilot sold its catch";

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
    EXPECT_GE(after.Money, before.Money);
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
