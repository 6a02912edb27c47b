// Reel Harbor: the command line, the window or headless run, and the main loop.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EconomyCsv.h"
#include "app/GameScriptHost.h"
#include "app/Script.h"
#include "app/SessionRecording.h"
#include "app/StartupClock.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SplashWindow.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/replay/SessionTape.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/flow/GameStateDump.h"
#include "game/save/UserDataManager.h"
#include "game/ui/GameIcon.h"
#include "game/ui/UILoading.h"

namespace fs = std::filesystem;

namespace {

enum ExitCode {
    Ok = 0,
    BadCommandLine = 2,
    StartupFailed = 3,
    BadData = 4,
    ScriptFailed = 5,
    WatchdogStop = 6,
    ReplayDiffers = 7
};

int Fail(int code, const std::string& message) {
    engine::Log::Error(message);
    return code;
}

// SIGTERM and SIGINT end the run the way closing the window does, so the quit saves.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) {
    quitSignal = signal;
}

void CatchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int FatalExitCode(GameManager::FatalErrorKind kind) {
    return kind == GameManager::FatalErrorKind::SaveFailed ? StartupFailed : BadData;
}

// A window on a machine with no display would play on where nobody can see it.
int RefuseWindowWithoutDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "reelharbor: cannot open the game window: %s.\n"
                 "To play without a window, run it headless, for example:\n"
                 "  ./reel run --headless --seconds 60 --screenshot shot.png\n",
                 why.c_str());
    return StartupFailed;
}

// Longest the splash window stands alone before the live loading screen replaces it.
constexpr double kSplashAloneSeconds = 3.0;

bool IsStartupFailed() {
    return GameManager::IsInstance() && GameManager::instance()->FatalError();
}

bool ScriptNeedsPixels(const Script& script) {
    for (const ScriptCommand& c : script.Commands())
        if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

// What one run of the game holds, from the command line to the shutdown. Members are
// declared in the order they come up and are let go in the reverse order.
struct Run {
    const char* programPath = "";
    StartupClock startupClock;
    CommandLine options;
    std::unique_ptr<engine::SplashWindow> splash;
    fs::path saveDir;
    std::unique_ptr<engine::FolderLock> saveLock;
    Script script;
    engine::replay::Recording recording;  // the session a replay plays back
    bool recordedHeadless = false;        // a replay: whether the recorded session had no window
    bool removeSaveDir = false;           // a replay's own save folder, gone at the end
    fs::path recordingPath;               // where this run is recorded, if it is
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GameScriptHost> host;
    EconomyCsv economy;
    int exitCode = Ok;

    // Every way out frees the scene before the SDK stand-ins and the store its services call
    // into; an early return that skipped this left the analytics to die after what it uses.
    ~Run() {
        if (!engine) return;
        engine->scene().Clear();
        engine::sdk::Sdk::Shutdown();
        engine::Prefs::Close();
        engine::Log::CloseFile();
    }
};

// Each start-up stage answers an exit status when the run ends there, nothing when it goes on.
using Outcome = std::optional<int>;

Outcome ReadCommandLine(Run& run, int argc, char** argv) {
    run.programPath = argv[0];
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!ParseCommandLine(args, run.options, error)) {
        std::fprintf(stderr, "reelharbor: %s\n\n%s", error.c_str(), CommandLineUsage().c_str());
        return BadCommandLine;
    }
    if (run.options.help) {
        std::fputs(CommandLineUsage().c_str(), stdout);
        return Ok;
    }
    // A replay runs as the recorded session did: its frames, size, seed and autopilot.
    if (!run.options.replayFile.empty()) {
        if (!engine::replay::ReadRecording(run.options.replayFile, run.recording, error) ||
            !SessionRecording::TakeRecordedSettings(run.recording.start, run.options, run.recordedHeadless,
                                                    error)) {
            std::fprintf(stderr, "reelharbor: %s\n", error.c_str());
            return BadCommandLine;
        }
    }
    return std::nullopt;
}

// The loading screen at once: loading the GL driver alone takes longer than a player waits
// for a window. The game's window opens hidden behind this one and replaces it.
// (A page shows its own loading screen while the game downloads.)
Outcome ShowSplash(Run& run) {
    if (run.options.headless || engine::kBrowser) return std::nullopt;
    if (std::string why = engine::DesktopWindow::WhyNoDisplay(); !why.empty())
        return RefuseWindowWithoutDisplay(why);
    run.splash = engine::SplashWindow::Show("Reel Harbor", run.options.width, run.options.height,
                                            UILoading::PaintSplash);
    if (run.splash) {
        run.startupClock.LoadingScreenShownNow();
        engine::DesktopWindow::SetIcon(run.splash->windowId(), 64, 64, GameIcon::Pixels(64));
    }
    return std::nullopt;
}

// A replay starts from the recorded saves in a folder of its own, never over real saves.
Outcome ChooseReplaySaveDir(Run& run) {
    std::error_code ec;
    if (run.options.saveDir.empty()) {
        run.saveDir = fs::temp_directory_path(ec) / ("reelharbor-replay-" + std::to_string(::getpid()));
        fs::remove_all(run.saveDir, ec);
        run.removeSaveDir = true;
        return std::nullopt;
    }
    run.saveDir = run.options.saveDir;
    if (fs::exists(run.saveDir / "prefs.sqlite3", ec))
        return Fail(BadCommandLine,
                    "a replay starts from the recorded saves and does not write over the saves in \"" +
                        run.saveDir.string() + "\": name an empty folder with --save-dir");
    return std::nullopt;
}

// The save folder (locked for this run), its log and preferences, and the assets folder.
Outcome OpenStores(Run& run) {
    const CommandLine& options = run.options;
    const bool replay = !options.replayFile.empty();
    if (replay) {
        if (Outcome end = ChooseReplaySaveDir(run)) return end;
    } else {
        run.saveDir = options.saveDir.empty() ? fs::path(DefaultSaveDir()) : fs::path(options.saveDir);
    }
    std::error_code ec;
    std::string error;
    fs::create_directories(run.saveDir, ec);
    if (ec)
        return Fail(StartupFailed,
                    "cannot create the save folder \"" + run.saveDir.string() + "\": " + ec.message());
    run.saveLock = engine::FolderLock::Acquire(run.saveDir, error);
    if (!run.saveLock) return Fail(StartupFailed, error);
    if (!engine::Log::OpenFile(run.saveDir / "log.txt"))
        return Fail(StartupFailed, "cannot write the log \"" + (run.saveDir / "log.txt").string() + "\"");
    if (!engine::Prefs::Open(run.saveDir / "prefs.sqlite3", &error)) return Fail(StartupFailed, error);
    if (replay && !SessionRecording::RestoreRecords(run.recording.start, error))
        return Fail(StartupFailed, "cannot store the recorded saves: " + error);

    std::string assetsDir = options.assetsDir.empty()
                                ? engine::Assets::FindDefaultRoot(run.programPath).string()
                                : options.assetsDir;
    if (!fs::is_directory(assetsDir, ec))
        return Fail(StartupFailed,
                    "the assets folder \"" + assetsDir + "\" does not exist (pass --assets DIR)");
    engine::Assets::SetRoot(assetsDir);
    return std::nullopt;
}

// What drives the run besides the player: the script and the seed of the random numbers.
Outcome LoadDrivers(Run& run) {
    std::string error;
    run.script.SetScreenSize(run.options.width, run.options.height);
    if (!run.options.scriptFile.empty() && !run.script.Load(run.options.scriptFile, error))
        return Fail(BadCommandLine, error);
    engine::Random::InitState(run.options.seed.value_or(engine::Random::DefaultSeed));
    return std::nullopt;
}

// A window, or headless with an off-screen context only when pixels are wanted.
Outcome StartEngine(Run& run) {
    const CommandLine& options = run.options;
    engine::EngineOptions engineOptions;
    engineOptions.display.width = options.width;
    engineOptions.display.height = options.height;
    if (options.headless) {
        // The autopilot's watchdog takes a screenshot when it stops a stuck run.
        bool pixels = !options.screenshotFile.empty() || ScriptNeedsPixels(run.script) || options.bot ||
                      options.screenshotAt || options.drawEvery > 0;
        engineOptions.display.mode = pixels ? engine::DisplayMode::Offscreen : engine::DisplayMode::None;
        engineOptions.virtualClock = true;
        engineOptions.virtualFrameSeconds = options.frameSeconds;
        // Nobody watches: draw only the captured frames, unless asked to draw as a window would.
        engineOptions.renderEveryFrame = options.drawEvery > 0;
        engineOptions.renderInterval = std::max(1, options.drawEvery);
    } else {
        engineOptions.display.mode = engine::DisplayMode::Window;
        engineOptions.display.startHidden = run.splash != nullptr;
        engineOptions.virtualClock = false;
    }
    run.engine = std::make_unique<engine::Engine>(engineOptions);
    std::string error;
    if (!run.engine->Init(&error)) return Fail(StartupFailed, "cannot start the display: " + error);
    if (!options.headless && !engine::kBrowser)
        if (std::string why = engine::DesktopWindow::WhyNoDisplay(); !why.empty())
            return RefuseWindowWithoutDisplay(why);
    return std::nullopt;
}

// The session tape: a replay plays the recording back; a recording asked for (or the
// autopilot's own, in the save folder) is written as the run goes.
Outcome StartTape(Run& run) {
    const CommandLine& options = run.options;
    std::string error;
    if (!options.replayFile.empty()) {
        const engine::replay::RecordingStart& start = run.recording.start;
        if (start.build != SessionRecording::BuildVersion())
            engine::Log::Warning("Replay: recorded by the build \"" + start.build + "\", played by \"" +
                                 SessionRecording::BuildVersion() +
                                 "\"; a difference may come from the build");
        engine::WallClock::Set(engine::WallClock::TimePoint(std::chrono::seconds(start.wallSeconds)));
        SessionRecording::UseRecordedZone(start);
        const std::string* sdk = start.Text(SessionRecording::SdkSettingsText);
        engine::sdk::Sdk::UseSettingsText(sdk ? std::optional<std::string>(*sdk) : std::nullopt);
        engine::replay::SessionTape::StartReplay(std::move(run.recording));
        engine::Log::Info("Replay: " + std::to_string(engine::replay::SessionTape::FramesRecorded()) +
                          " frames of \"" + options.replayFile + "\"");
        return std::nullopt;
    }
    fs::path file = options.recordFile;
    if (file.empty() && options.bot) file = run.saveDir / SessionRecording::AutopilotFileName;
    if (file.empty()) return std::nullopt;
    uint64_t seed = options.seed.value_or(engine::Random::DefaultSeed);
    if (!engine::replay::SessionTape::StartRecording(
            file,
            SessionRecording::StartOf(options, seed, run.engine->screenWidth(), run.engine->screenHeight()),
            error))
        return Fail(StartupFailed, error);
    run.recordingPath = file;
    engine::Log::Info("Recording the session to " + file.string());
    return std::nullopt;
}

// The game scene, the script host with the autopilot, the economy table, and the game's start.
Outcome BuildGame(Run& run) {
    const CommandLine& options = run.options;
    // A replay's house ads behave as they did when recorded (a window waits for the close button).
    const bool headlessSession = options.replayFile.empty() ? options.headless : run.recordedHeadless;
    GameScene::Build(GameScene::Settings{run.saveDir.string(), headlessSession});
    if (!options.headless && !engine::kBrowser) run.engine->SetWindowIcon(64, 64, GameIcon::Pixels(64));
    run.host = std::make_unique<GameScriptHost>(*run.engine);
    SessionRecording::Connect(*run.host);
    std::string error;
    uint64_t botSeed = options.botSeed.value_or(options.seed.value_or(1));
    if (options.bot &&
        !run.host->EnableBot({options.botAcceptGolden, options.botAds, botSeed, run.saveDir}, error))
        return Fail(BadCommandLine, error);
    if (!options.economyCsvFile.empty() && !run.economy.Open(options.economyCsvFile, error))
        return Fail(StartupFailed, error);
    GameManager::OnGameStart();
    return std::nullopt;
}

// --screenshot-at and --dump-state-at: the first frame at or past their time.
void CaptureAtTimes(Run& run) {
    CommandLine& options = run.options;
    const float now = engine::Time::time();
    std::string error;
    if (options.screenshotAt && now >= *options.screenshotAt) {
        options.screenshotAt.reset();
        if (!run.engine->SaveScreenshot(options.screenshotAtFile, &error) && run.exitCode == Ok)
            run.exitCode = Fail(StartupFailed, "screenshot failed: " + error);
    }
    if (options.dumpStateAt && now >= *options.dumpStateAt) {
        options.dumpStateAt.reset();
        std::ofstream out(options.dumpStateAtFile);
        out << GameStateDump::Build() << "\n";
        if (!out && run.exitCode == Ok)
            run.exitCode = Fail(StartupFailed, "cannot write \"" + options.dumpStateAtFile + "\"");
    }
}

// The main loop, until a quit, a signal, the end of the asked time or a failure.
void PlayFrames(Run& run) {
    const CommandLine& options = run.options;
    engine::Engine& engine = *run.engine;
    std::string error;
    // One frame of the loop; false ends the run.
    auto runFrame = [&]() -> bool {
        if (engine.IsQuitRequested() || quitSignal) return false;
        // A window in the background runs no frame, so nothing may be fed to one.
        if (!engine.IsInBackground()) {
            if (!options.scriptFile.empty() && !run.script.Step(engine::Time::time(), *run.host, error)) {
                run.exitCode = Fail(run.script.IsFailureABadLine() ? BadCommandLine : ScriptFailed, error);
                return false;
            }
            run.host->BeforeFrame();
        }
        // Behind the splash, frames are drawn only once there is the sea to show (or an error,
        // or the load takes long enough that its progress bar is worth watching): drawing
        // the loading screen again on a software GL driver would only delay the sea.
        if (run.splash)
            engine.SetRenderEveryFrame(StartupClock::IsPlayable() || IsStartupFailed() ||
                                       run.startupClock.SecondsSinceStart() > kSplashAloneSeconds);
        engine.RunFrame();
        if (run.splash && engine.renderer().FramesDrawn() > 0) {
            engine.ShowWindow();
            run.splash.reset();
        }
        if (!options.headless) run.startupClock.AfterFrame(engine.renderer().FramesDrawn());
        if (engine::kBrowser)
            engine::BrowserPage::AfterFrame(engine.renderer().FramesDrawn(), StartupClock::IsPlayable());
        run.economy.AfterFrame();
        // The analytics store failing is a store failure like the saves': loud, not hidden.
        if (const std::string& why = engine::sdk::Sdk::Events().Failure(); !why.empty()) {
            run.exitCode = Fail(StartupFailed, why);
            return false;
        }
        // Headless there is nobody to read the error screen: stop with the reason.
        GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
        if (options.headless && game && game->FatalError()) {
            run.exitCode = FatalExitCode(game->FatalKind());
            return false;
        }
        CaptureAtTimes(run);
        if (engine::replay::SessionTape::IsDifferenceSettled()) return false;
        if (options.seconds && engine::Time::time() >= *options.seconds) return false;
        return true;
    };
    // A page may not block: the browser calls the frame at its own pace, and the page, not
    // the game, ends the run.
    if (engine::kBrowser && !options.headless) engine::BrowserPage::RunFrames(runFrame);
    while (runFrame()) {
    }
    if (quitSignal) engine::Log::Info("Quit on signal " + std::to_string(static_cast<int>(quitSignal)));
}

// How the replay went, in the log and the exit status.
void ReportReplay(Run& run) {
    using engine::replay::SessionTape;
    if (std::optional<std::string> difference = SessionTape::Difference()) {
        std::string message = "Replay differs from the recording at " + *difference;
        if (run.exitCode == Ok) run.exitCode = Fail(ReplayDiffers, message);
        return;
    }
    const int64_t played = SessionTape::FramesDone(), recorded = SessionTape::FramesRecorded();
    if (played < recorded) {
        engine::Log::Info("Replay: stopped at frame " + std::to_string(played) + " of " +
                          std::to_string(recorded) + "; they agree with the recording so far");
        return;
    }
    engine::Log::Info(
        "Replay: all " + std::to_string(recorded) + " frames agree with the recording" +
        (SessionTape::IsRecordingComplete() ? "" : " (which stops short: the recorded run was cut off)"));
}

// What the run leaves besides the saves: the watchdog's status, the economy table, the last
// frame and the state dump. A failure here fails a run that would otherwise end well.
void WriteResults(Run& run) {
    const CommandLine& options = run.options;
    std::string error;
    const bool replay = !options.replayFile.empty();
    // A replay's verdict is its agreement: a watchdog stop it meets again is what was recorded.
    if (run.host->IsStoppedByWatchdog() && run.exitCode == Ok && !replay) run.exitCode = WatchdogStop;
    if (replay) ReportReplay(run);
    if (!run.economy.IsGood() && run.exitCode == Ok)
        run.exitCode = Fail(StartupFailed, "cannot write \"" + options.economyCsvFile + "\"");
    if (!options.screenshotFile.empty() && !run.engine->SaveScreenshot(options.screenshotFile, &error) &&
        run.exitCode == Ok)
        run.exitCode = Fail(StartupFailed, "screenshot failed: " + error);
    if (!options.dumpStateFile.empty()) {
        std::ofstream out(options.dumpStateFile);
        out << GameStateDump::Build() << "\n";
        if (!out && run.exitCode == Ok)
            run.exitCode = Fail(StartupFailed, "cannot write \"" + options.dumpStateFile + "\"");
    }
    engine::Log::Info("frames drawn: " + std::to_string(run.engine->renderer().FramesDrawn()));
}

// The services' quit, then the stores closed. The quit writes what the last save interval
// left (GameManager); a store failing then fails the run too.
int ShutDown(Run& run) {
    if (GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
        game && game->FatalError() && run.exitCode == Ok)
        run.exitCode = FatalExitCode(game->FatalKind());
    // The handle outlives the services' quit, which closes their instance.
    engine::Handle<UserDataManager> user(UserDataManager::IsInstance() ? UserDataManager::instance()
                                                                       : nullptr);
    run.engine->scene().ApplicationQuit();
    if (user && user->StoreFailure() && run.exitCode == Ok)
        run.exitCode = Fail(StartupFailed, *user->StoreFailure());
    run.engine->scene().Clear();
    engine::replay::SessionTape::Stop();
    if (!engine::replay::SessionTape::IsRecordingGood() && run.exitCode == Ok)
        run.exitCode =
            Fail(StartupFailed, "cannot write the recording \"" + run.recordingPath.string() + "\"");
    engine::sdk::Sdk::Shutdown();
    engine::Prefs::Close();
    engine::Log::CloseFile();
    if (run.removeSaveDir) {
        run.saveLock.reset();
        std::error_code ec;
        fs::remove_all(run.saveDir, ec);
    }
    return run.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a signal during start-up ends the run as cleanly as one during play.
    CatchQuitSignals();
    Run run;
    if (Outcome end = ReadCommandLine(run, argc, argv)) return *end;
    if (Outcome end = ShowSplash(run)) return *end;
    if (Outcome end = OpenStores(run)) return *end;
    if (Outcome end = LoadDrivers(run)) return *end;
    if (Outcome end = StartEngine(run)) return *end;
    if (Outcome end = StartTape(run)) return *end;
    if (Outcome end = BuildGame(run)) return *end;
    PlayFrames(run);
    WriteResults(run);
    return ShutDown(run);
}
