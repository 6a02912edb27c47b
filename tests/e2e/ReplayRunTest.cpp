// Recorded sessions in the real binary: an autopilot session replayed headless and drawn,
// a scripted player's session replayed to the same final state, one changed input found at
// its frame, and replays refused where they would do harm or cannot work.

#include <gtest/gtest.h>
#include <unistd.h>

#include <future>
#include <nlohmann/json.hpp>

#include "engine/replay/Recording.h"
#include "tests/e2e/DesktopSupport.h"
#include "tests/support/E2eSupport.h"

using namespace e2e;
using json = nlohmann::json;

namespace {

constexpr int kReplayDiffers = 7;
constexpr int kBadCommandLine = 2;

class ReplayRunTest : public RunFolderTest {
protected:
    ReplayRunTest() : RunFolderTest("reel_replay_") {}

    std::string Assets() const { return " --assets '" REEL_SOURCE_DIR "/assets'"; }
    std::string Record(const std::string& extra) const {
        return "--headless --save-dir '" + (dir / "save").string() + "'" + Assets() + " " + extra;
    }
    RunResult Replay(const fs::path& recording, const std::string& extra) const {
        return RunProgram("reelharbor",
                          "--headless --replay '" + recording.string() + "'" + Assets() + " " + extra, dir);
    }
    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }
};

// A player's session: the test hook's trips to the dock and the upgrade store's first row
// bought (as the tutorial asks), its popups closed, then the joystick dragged, keys held,
// the screen touched and the stick held.
const char* kPlayerScript =
    "1.0 teleport 0 6\n"
    "20.0 teleport -10 -21\n"
    "27.0 teleport -4.5 -21\n"
    "30.0 tap UpgradeItem1Button\n"
    "31.0 tap CloseButton\n"
    "34.0 tap CloseButton\n"
    "35.0 drag 360 300 360 500 3.0\n"
    "38.5 key W 2.0\n"
    "41.0 key D 1.0\n"
    "42.5 touch 200 300 0.3\n"
    "43.0 drag 360 300 520 420 2.0\n"
    "45.5 key A 1.5\n"
    "46.5 stick 1 0 1.0\n"
    "48.0 quit\n";

}  // namespace

TEST_F(ReplayRunTest, ATenMinuteAutopilotSessionReplaysHeadlessTwiceAndDrawnWithEqualStateHashesEverySecond) {
    // Small frames keep the drawn replay affordable; the session is the same game at any size.
    RunResult run = RunProgram("reelharbor",
                               Record("--bot --bot-ads sometimes --bot-golden accept --seed 3 --seconds 600 "
                                      "--frame-seconds 0.05 --size 72x128 --dump-state '" +
                                      (dir / "recorded.json").string() + "'"),
                               dir);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    // The session met what makes replaying it hard: ads answered, a golden stage, the aquarium.
    const std::string log = ReadFile(dir / "save" / "log.txt");
    EXPECT_NE(log.find("AdRewarded"), std::string::npos);
    EXPECT_NE(log.find("Autopilot accepts the golden stage"), std::string::npos);
    EXPECT_NE(log.find("Aquarium:Enter"), std::string::npos);

    // The autopilot recorded by itself, into the save folder, with a state hash every second.
    const fs::path recording = dir / "save" / "autopilot.recording";
    engine::replay::Recording read;
    std::string error;
    ASSERT_TRUE(engine::replay::ReadRecording(recording, read, error)) << error;
    EXPECT_TRUE(read.complete);
    std::vector<int> seconds;
    for (const auto& frame : read.frames)
        if (frame.check) seconds.push_back(static_cast<int>(frame.check->gameTime + 1e-3f));
    ASSERT_EQ(seconds.size(), 600u);
    for (int s = 1; s <= 600; ++s) EXPECT_EQ(seconds[static_cast<size_t>(s - 1)], s);

    const std::string recorded = ReadFile(dir / "recorded.json");
    struct Way {
        const char* what;
        std::string extra;
    };
    const std::vector<Way> ways = {
        {"headless", ""}, {"headless again", ""}, {"drawn off-screen, every tenth frame", "--draw-every 10"}};
    // The three replays side by side: each is its own process with its own folder.
    std::vector<std::future<RunResult>> replays;
    for (size_t i = 0; i < ways.size(); ++i) {
        const fs::path scratch = dir / ("replay" + std::to_string(i));
        fs::create_directories(scratch);
        const std::string arguments = "--headless --replay '" + recording.string() + "'" + Assets() + " " +
                                      ways[i].extra + " --dump-state '" +
                                      (scratch / "replayed.json").string() + "'";
        replays.push_back(std::async(std::launch::async, [arguments, scratch] {
            return RunProgram("reelharbor", arguments, scratch);
        }));
    }
    for (size_t i = 0; i < ways.size(); ++i) {
        SCOPED_TRACE(ways[i].what);
        RunResult replay = replays[i].get();
        EXPECT_EQ(replay.exitCode, 0) << Tail(replay.err);
        EXPECT_NE(replay.err.find("Replay: all " + std::to_string(read.frames.size()) +
                                  " frames agree with the recording"),
                  std::string::npos)
            << Tail(replay.err);
        EXPECT_EQ(ReadFile(dir / ("replay" + std::to_string(i)) / "replayed.json"), recorded);
        if (!ways[i].extra.empty()) {
            EXPECT_NE(replay.err.find("frames drawn: " + std::to_string(read.frames.size() / 10)),
                      std::string::npos);
        }
    }
}

TEST_F(ReplayRunTest, AScriptedPlayersSessionReplaysToTheSameFinalStateByteForByte) {
    // The session starts from saves a first run left, which the recording takes along.
    ASSERT_EQ(RunProgram("reelharbor", Record("--seed 7 --seconds 5"), dir).exitCode, 0);
    std::ofstream(dir / "player.txt") << kPlayerScript;
    const fs::path recording = dir / "player.recording";
    RunResult run =
        RunProgram("reelharbor",
                   Record("--seed 7 --script '" + (dir / "player.txt").string() + "' --record '" +
                          recording.string() + "' --dump-state '" + (dir / "recorded.json").string() + "'"),
                   dir);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    // The inputs are in the recording itself: the replay has no script to read.
    const std::string text = ReadFile(recording);
    for (const char* record : {"\npref GameData ", "\nt 0 1 ", "\nt 0 0 ", "\nk W 1\n", "\nk D 0\n",
                               "\nc stick ", "\nc teleport -10 -21\n"})
        EXPECT_NE(text.find(record), std::string::npos) << record;
    // A session worth replaying: the boat moved and the upgrade was bought.
    const json recorded = json::parse(ReadFile(dir / "recorded.json"));
    EXPECT_EQ(recorded["stores"]["upgrades"]["RodPower"], 1) << recorded.dump(2);

    const std::optional<std::string> saved = PrefValue(dir / "save" / "prefs.sqlite3", "GameData");
    ASSERT_TRUE(saved);
    RunResult replay = Replay(recording, "--dump-state '" + (dir / "replayed.json").string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << Tail(replay.err);
    EXPECT_EQ(ReadFile(dir / "replayed.json"), ReadFile(dir / "recorded.json"));
    // The player's saves are as the session left them: the replay played in a folder of its own.
    EXPECT_EQ(PrefValue(dir / "save" / "prefs.sqlite3", "GameData"), saved);
}

TEST_F(ReplayRunTest, OneChangedInputIsReportedAtTheFrameItChangedTheGame) {
    std::ofstream(dir / "player.txt") << kPlayerScript;
    const fs::path recording = dir / "player.recording";
    RunResult run = RunProgram("reelharbor",
                               Record("--seed 7 --script '" + (dir / "player.txt").string() + "' --record '" +
                                      recording.string() + "'"),
                               dir);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.err);
    // The D key held for a second becomes A: the boat turns the other way from that frame.
    std::vector<std::string> lines = Lines(ReadFile(recording));
    long frame = 0, changed = -1;
    for (std::string& line : lines) {
        if (line.rfind("f ", 0) == 0) ++frame;
        if (line == "k D 1" && changed < 0) {
            line = "k A 1";
            changed = frame;
        }
    }
    ASSERT_GE(changed, 0);
    const fs::path altered = dir / "altered.recording";
    {
        std::ofstream out(altered);
        for (const std::string& line : lines) out << line << "\n";
    }
    RunResult replay = Replay(altered, "");
    EXPECT_EQ(replay.exitCode, kReplayDiffers) << Tail(replay.err);
    // The game reads the key in the frame it goes down, which is where the replay parts.
    EXPECT_NE(replay.err.find("Replay differs from the recording at frame " + std::to_string(changed) + " "),
              std::string::npos)
        << "changed in frame " << changed << "\n"
        << Tail(replay.err);
    EXPECT_NE(replay.err.find("these members differ: "), std::string::npos) << Tail(replay.err);
    EXPECT_NE(replay.err.find("player"), std::string::npos) << Tail(replay.err);
}

TEST_F(ReplayRunTest, AReplayIsRefusedWhereItWouldWriteOverSavesOrCannotPlay) {
    std::ofstream(dir / "player.txt") << "5.0 quit\n";
    const fs::path recording = dir / "short.recording";
    ASSERT_EQ(RunProgram("reelharbor",
                         Record("--script '" + (dir / "player.txt").string() + "' --record '" +
                                recording.string() + "'"),
                         dir)
                  .exitCode,
              0);
    const std::optional<std::string> saved = PrefValue(dir / "save" / "prefs.sqlite3", "GameData");
    ASSERT_TRUE(saved);
    std::ofstream(dir / "other.txt") << "not a recording\n";
    std::string broken = ReadFile(recording);
    broken.insert(broken.find("begin\n") + 6, "t 0 1\n");
    std::ofstream(dir / "broken.recording") << broken;
    struct Case {
        const char* what;
        std::string arguments;
        std::string message;
    };
    const std::string save = " --save-dir '" + (dir / "save").string() + "'";
    const std::vector<Case> cases = {
        {"saves in the folder", "--replay '" + recording.string() + "'" + save,
         "does not write over the saves"},
        {"no such file", "--replay '" + (dir / "none.recording").string() + "'", "cannot read the recording"},
        {"another file", "--replay '" + (dir / "other.txt").string() + "'", "other.txt:1: not a recording"},
        {"a broken line", "--replay '" + (dir / "broken.recording").string() + "'", "not a frame record"},
        {"with a script",
         "--replay '" + recording.string() + "' --script '" + (dir / "player.txt").string() + "'",
         "--script does not go with --replay"},
        {"recording a replay",
         "--replay '" + recording.string() + "' --record '" + (dir / "x").string() + "'",
         "do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = RunProgram("reelharbor", "--headless" + Assets() + " " + c.arguments, dir);
        EXPECT_EQ(run.exitCode, kBadCommandLine) << Tail(run.err);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << Tail(run.err);
    }
    EXPECT_EQ(PrefValue(dir / "save" / "prefs.sqlite3", "GameData"), saved);
}

TEST_F(ReplayRunTest, AWindowSessionWithClicksAndAFocusLossReplaysHeadlessAndInAWindowToTheSameState) {
    // A window runs on the real clock: every frame's step is its own, and the mouse is a device.
    desktop::VirtualDisplay display(dir);
    ASSERT_TRUE(display.ok()) << display.error;
    std::ofstream(dir / "player.txt") << "1.0 teleport 0 6\n"
                                         "4.0 key W 1.5\n"
                                         "6.0 drag 360 300 500 450 1.5\n"
                                         "14.0 quit\n";
    const fs::path recording = dir / "window.recording";
    desktop::GameProcess game(
        display, dir,
        {"--seed", "3", "--script", (dir / "player.txt").string(), "--record", recording.string()});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLogLine("Startup: first playable frame shown", 90.0))
        << game.Log() << game.Errors();
    std::optional<std::string> window = game.Window();
    ASSERT_TRUE(window);
    // A click on the sea, then the focus away and back.
    ASSERT_TRUE(game.X({"xdotool", "mousemove", "--window", *window, "200", "500", "click", "1"}));
    std::optional<std::string> rootInfo = game.X({"xwininfo", "-root"});
    ASSERT_TRUE(rootInfo);
    const size_t idAt = rootInfo->find("Window id: ") + 11;
    const std::string root = rootInfo->substr(idAt, rootInfo->find(' ', idAt) - idAt);
    ASSERT_TRUE(game.X({"xdotool", "windowfocus", root}));
    ASSERT_TRUE(game.WaitForLogLine("Paused:", 30.0)) << game.Log();
    ASSERT_TRUE(game.X({"xdotool", "windowfocus", *window}));
    ASSERT_TRUE(game.WaitForLogLine("frames drawn:", 120.0)) << game.Log() << game.Errors();
    ASSERT_EQ(game.Stop(), 0) << game.Errors();

    const std::string text = ReadFile(recording);
    for (const char* record : {"\nt 0 1 ", "\ne paused:", "\ne resumed\n", "\nr\n"})
        EXPECT_NE(text.find(record), std::string::npos) << record;
    engine::replay::Recording read;
    std::string error;
    ASSERT_TRUE(engine::replay::ReadRecording(recording, read, error)) << error;
    EXPECT_TRUE(read.complete);
    RunResult replay = Replay(recording, "--dump-state '" + (dir / "replayed.json").string() + "'");
    EXPECT_EQ(replay.exitCode, 0) << Tail(replay.err);
    EXPECT_NE(replay.err.find("frames agree with the recording"), std::string::npos) << Tail(replay.err);
    EXPECT_EQ(ReadFile(dir / "replayed.json"), ReadFile(dir / "dump.json"));

    // And in a window, on its own real clock, which the recorded steps replace.
    desktop::GameProcess windowReplay(display, dir / "window-replay", {"--replay", recording.string()});
    ASSERT_TRUE(windowReplay.started());
    ASSERT_TRUE(windowReplay.WaitForLogLine("frames drawn:", 120.0))
        << windowReplay.Log() << windowReplay.Errors();
    EXPECT_EQ(windowReplay.Stop(), 0) << windowReplay.Errors();
    EXPECT_NE(windowReplay.Log().find("frames agree with the recording"), std::string::npos)
        << windowReplay.Log();
    EXPECT_EQ(ReadFile(dir / "window-replay" / "dump.json"), ReadFile(dir / "dump.json"));
}
