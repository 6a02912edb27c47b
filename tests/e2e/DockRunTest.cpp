// The core loop in the real binary, headless from fresh save folders: a scripted player
// who catches, sells at the dock and sails to stage 2; the autopilot reaching stage 3; a
// sale cut short by killing the process; the first sale of a fish type filing it in the
// saved aquarium; and how the crane and the passage look.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <set>

#include "game/core/Enums.h"
#include "game/save/AES256Cipher.h"
#include "game/save/LocalClock.h"
#include "game/save/SaveSettings.h"
#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

// The first stage played by hand: fish, the tutorial's crane sale and upgrade store, three
// more loads, closing the day's missions that the finished tutorial opened, then the open
// next-stage zone at (17, -21).
const char* kFirstStage =
    "1.0 teleport 0 6\n"
    "20.0 teleport -10 -21\n"
    "27.0 teleport -4.5 -21\n"
    "31.0 tap CloseButton\n"
    "35.0 teleport 0 6\n"
    "55.0 teleport -10 -21\n"
    "61.0 teleport -14 22\n"
    "81.0 teleport -10 -21\n"
    "87.0 teleport -14 22\n"
    "107.0 teleport -10 -21\n"
    "112.0 tap CloseButton\n"
    "113.0 teleport 17 -21\n";

class DockRunTest : public RunFolderTest {
protected:
    DockRunTest() : RunFolderTest("reel_dock_") {}
    std::string Args(const std::string& extra) const {
        return HeadlessArgs(dir, ShippedAssets(), "--seed 7 " + extra);
    }
    json SavedUserData() const { return SavedRecord("GameData", SaveSettings().gameDataKey); }
};

bool CraneYellow(int r, int g, int b) {
    return r > 200 && g > 140 && g < 215 && b < 90;
}
bool FishSilver(int r, int g, int b) {
    return r > 120 && g > 140 && b > 160 && std::abs(r - g) < 40 && b - r < 90 && b - r > 5;
}

}  // namespace

TEST_F(DockRunTest, AScriptedPlayerCatchesSellsAndSailsThroughTheNextStageZoneToStageTwo) {
    // One run for both: the passage is photographed on the way (headless runs draw only that frame).
    const fs::path shot = dir / "passage.png";
    RunResult run = RunProgram(
        "reelharbor",
        Args(Script(std::string(kFirstStage) + "119.0 screenshot " + shot.string() + "\n150.0 quit\n") + " " +
             DumpArg()),
        dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json state = Dump();
    EXPECT_EQ(state["CurrentStageNo_Real"], 2) << state.dump();
    EXPECT_EQ(state["step"], "InGame");
    EXPECT_GT(state["Money"].get<int>(), 0) << "the sales paid";
    json saved = SavedUserData();
    EXPECT_EQ(saved["StageNo"], 1) << saved.dump();
    EXPECT_EQ(saved["Money"], state["Money"]) << "the money is in the saved record";
    std::vector<std::string> log = Lines(ReadFile(dir / "save" / "log.txt"));
    EXPECT_GE(IndexOf(log, "[Analytics] design Tutorial:Step6"), 0);
    EXPECT_LT(IndexOf(log, "[Analytics] design Tutorial:Step3"),
              IndexOf(log, "[Analytics] design Tutorial:Step6"));

    // The passage as a player sees it.
    Picture p;
    ASSERT_TRUE(p.Load(shot));
    // The sea screen's stage bar (a navy pill under the currency bar) is gone during the passage...
    auto navy = [](int r, int g, int b) { return r < 40 && g < 60 && b > 60 && b < 140; };
    EXPECT_LT(p.Count(100, 110, 640, 170, navy), 500);
    // ...and the boat sails in the middle of the picture over open water.
    auto hull = [](int r, int g, int b) { return r > 180 && g > 100 && b < 150 && r > b + 60; };
    EXPECT_GT(p.Count(200, 400, 520, 1000, hull), 1500);
    auto water = [](int r, int, int b) { return b > r + 60; };
    EXPECT_GT(p.Count(0, 0, p.w, p.h, water), p.w * p.h / 2);
}

TEST_F(DockRunTest, TheAutopilotReachesStageThreeWithinTwentyMinutesOfGameTime) {
    // The tables make stage 3 a matter of about ten minutes; the run stops at twenty.
    RunResult run =
        RunProgram("reelharbor", Args("--bot --frame-seconds 0.05 --seconds 1200 " + DumpArg()), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    json state = Dump();
    EXPECT_GE(state["CurrentStageNo_Real"].get<int>(), 3) << state.dump();
    std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(log.find("Autopilot declines the golden stage"), std::string::npos) << "stage 2 offers one";
    EXPECT_NE(log.find("[Analytics] progression Level003 {\"status\":\"Start\"}"), std::string::npos);
}

TEST_F(DockRunTest, ASaleCutShortByKillingTheGameLosesNeitherTheFishNorTheMoney) {
    // The crane has lifted the load (the boat's fish are off the deck, not yet paid) when
    // the game blocks writing a screenshot into a pipe; it is killed there.
    fs::path pipe = dir / "frame.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string script =
        "1.0 teleport 0 6\n20.0 teleport -10 -21\n21.9 screenshot " + pipe.string() + "\n40.0 quit\n";
    const std::string command = "exec '" + std::string(REEL_BINARY_DIR) + "/reelharbor' " +
                                Args(Script(script)) + " > '" + (dir / "out.txt").string() + "' 2>&1";
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    bool blocked = false;
    int status = 0;
    for (int waited = 0; waited < 600 && !blocked; ++waited) {  // at most 60 s of real time
        pollfd fd{reader, POLLIN, 0};
        if (::poll(&fd, 1, 100) > 0 && (fd.revents & POLLIN)) blocked = true;
        if (!blocked && ::waitpid(pid, &status, WNOHANG) == pid) break;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(reader);
    ASSERT_TRUE(blocked) << ReadFile(dir / "out.txt");
    EXPECT_TRUE(WIFSIGNALED(status));
    std::string log = ReadFile(dir / "save" / "log.txt");
    ASSERT_NE(log.find("Tutorial:Step3"), std::string::npos) << "the crane had lifted the load";
    EXPECT_EQ(SavedUserData()["Money"], 0) << "not yet paid";

    // The next start: the load is back on the boat.
    fs::remove(pipe);
    RunResult again = RunProgram("reelharbor", Args("--seconds 3 " + DumpArg()), dir);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json state = Dump();
    const int fish = state["load"]["FishCount"].get<int>();
    EXPECT_EQ(fish, state["load"]["Capacity"].get<int>()) << state.dump();
    EXPECT_EQ(state["Money"], 0);
}

TEST_F(DockRunTest, TheFirstSaleOfAFishTypeKeepsThatFishInTheSavedAquariumAtLevelZero) {
    const std::string commonKey = SaveSettings().commonKey;
    // A load caught and not yet sold: no fish is kept in the aquarium.
    RunResult catching = RunProgram("reelharbor", Args(Script("1.0 teleport 0 6\n19.0 quit\n")), dir);
    ASSERT_EQ(catching.exitCode, 0) << catching.err;
    json stage = SavedRecord("StageSaveData", commonKey);
    ASSERT_TRUE(stage.is_object()) << "the load is saved";
    std::set<int> caught;
    for (const json& fish : stage["loadFishData"]) caught.insert(fish.get<int>());
    ASSERT_FALSE(caught.empty()) << stage.dump();
    json aquarium = SavedRecord("AquariumData", commonKey);
    EXPECT_TRUE(aquarium.is_null() || aquarium["aquariumFishDatas"].empty()) << aquarium.dump();

    // The next start sells that load at the crane: each type sold joins the saved aquarium once,
    // at level 0, with its coin timer started at the sale.
    const auto beforeSale = std::chrono::system_clock::now();
    RunResult selling =
        RunProgram("reelharbor", Args(Script("1.0 teleport -10 -21\n12.0 quit\n") + " " + DumpArg()), dir);
    ASSERT_EQ(selling.exitCode, 0) << selling.err;
    ASSERT_GT(SavedUserData()["Money"].get<int>(), 0) << "the sale was paid";
    aquarium = SavedRecord("AquariumData", commonKey);
    ASSERT_TRUE(aquarium.is_object());
    std::set<int> kept;
    for (const json& fish : aquarium["aquariumFishDatas"]) {
        SCOPED_TRACE(fish.dump());
        EXPECT_TRUE(kept.insert(fish["fishNo"].get<int>()).second) << "each type is kept once";
        EXPECT_EQ(fish["fishLv"], 0);
        auto at = LocalClock::FromLocal(fish["year"], fish["month"], fish["day"], fish["hour"], fish["min"],
                                        fish["sec"]);
        ASSERT_TRUE(at.has_value());
        EXPECT_GE(*at,
                  std::chrono::time_point_cast<std::chrono::seconds>(beforeSale) - std::chrono::seconds(1));
        EXPECT_LE(*at, std::chrono::system_clock::now() + std::chrono::seconds(1));
    }
    EXPECT_EQ(kept, caught) << aquarium.dump();
    // The game's own state agrees with what it saved.
    json state = Dump();
    ASSERT_TRUE(state["aquarium"].is_object()) << state.dump();
    std::set<int> dumped;
    for (const json& fish : state["aquarium"]["fish"]) {
        EXPECT_EQ(fish["fishLv"], 0);
        dumped.insert(ToInt(*TryParseEnum<FishType>(fish["fishType"].get<std::string>())));
    }
    EXPECT_EQ(dumped, caught);
}

TEST_F(DockRunTest, TheCraneIsSeenLiftingTheLoadOffTheBoat) {
    const fs::path before = dir / "before.png", lifting = dir / "lifting.png";
    const std::string script = "1.0 teleport 0 6\n19.0 teleport -10 -14\n19.9 screenshot " + before.string() +
                               "\n20.0 teleport -10 -21\n21.9 screenshot " + lifting.string() +
                               "\n22.0 quit\n";
    RunResult run = RunProgram("reelharbor", Args(Script(script) + " " + DumpArg()), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Picture a, b;
    ASSERT_TRUE(a.Load(before));
    ASSERT_TRUE(b.Load(lifting));
    // The crane stands in the picture, and the fish have left the deck for the air above it:
    // silver fish pixels above the boat's deck region, where there were none before.
    EXPECT_GT(b.Count(0, 300, b.w, 1180, CraneYellow), 3000) << "the crane";
    const int above = b.Count(200, 820, 520, 1060, FishSilver),
              deck = a.Count(200, 820, 520, 1060, FishSilver);
    EXPECT_GT(above, 1500) << "fish hang from the hook";
    EXPECT_GT(above, deck) << "more fish in the air than on the deck before";
    EXPECT_EQ(Dump()["load"]["FishCount"], 0);
}
