// Reel Harbor: the command line, the window or headless run, and the main loop.

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EconomyCsv.h"
#include "app/GameScriptHost.h"
#include "app/Script.h"
#include "app/StartupClock.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SplashWindow.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/Prefs.h"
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
    WatchdogStop = 6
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

}  // namespace

int main(int argc, char** argv) {
    // First of all: a signal during start-up ends the run as cleanly as one during play.
    CatchQuitSignals();
    StartupClock startupClock;
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "reelharbor: %s\n\n%s", error.c_str(), CommandLineUsage().c_str());
        return BadCommandLine;
    }
    if (options.help) {
        std::fputs(CommandLineUsage().c_str(), stdout);
        return Ok;
    }

    if (!options.headless && !engine::kBrowser)
        if (std::string why = engine::DesktopWindow::WhyNoDisplay(); !why.empty())
            return RefuseWindowWithoutDisplay(why);
    // The loading screen at once: loading the GL driver alone takes longer than a player waits
    // for a window. The game's window opens hidden behind this one and replaces it.
    // (A page shows its own loading screen while the game downloads.)
    std::unique_ptr<engine::SplashWindow> splash;
    if (!options.headless && !engine::kBrowser) {
        splash =
            engine::SplashWindow::Show("Reel Harbor", options.width, options.height, UILoading::PaintSplash);
        if (splash) {
            startupClock.LoadingScreenShownNow();
            engine::DesktopWindow::SetIcon(splash->windowId(), 64, 64, GameIcon::Pixels(64));
        }
    }

    // Stores.
    fs::path saveDir = options.saveDir.empty() ? fs::path(DefaultSaveDir()) : fs::path(options.saveDir);
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (ec)
        return Fail(StartupFailed,
                    "cannot create the save folder \"" + saveDir.string() + "\": " + ec.message());
    std::unique_ptr<engine::FolderLock> saveLock = engine::FolderLock::Acquire(saveDir, error);
    if (!saveLock) return Fail(StartupFailed, error);
    if (!engine::Log::OpenFile(saveDir / "log.txt"))
        return Fail(StartupFailed, "cannot write the log \"" + (saveDir / "log.txt").string() + "\"");
    if (!engine::Prefs::Open(saveDir / "prefs.sqlite3", &error)) return Fail(StartupFailed, error);

    std::string assetsDir =
        options.assetsDir.empty() ? engine::Assets::FindDefaultRoot(argv[0]).string() : options.assetsDir;
    if (!fs::is_directory(assetsDir, ec))
        return Fail(StartupFailed,
                    "the assets folder \"" + assetsDir + "\" does not exist (pass --assets DIR)");
    engine::Assets::SetRoot(assetsDir);

    Script script;
    script.SetScreenSize(options.width, options.height);
    if (!options.scriptFile.empty() && !script.Load(options.scriptFile, error))
        return Fail(BadCommandLine, error);
    if (options.seed) engine::Random::InitState(*options.seed);

    // Engine: a window, or headless with an off-screen context only when pixels are wanted.
    engine::EngineOptions engineOptions;
    engineOptions.display.width = options.width;
    engineOptions.display.height = options.height;
    if (options.headless) {
        // The autopilot's watchdog takes a screenshot when it stops a stuck run.
        bool pixels = !options.screenshotFile.empty() || ScriptNeedsPixels(script) || options.bot;
        engineOptions.display.mode = pixels ? engine::DisplayMode::Offscreen : engine::DisplayMode::None;
        engineOptions.virtualClock = true;
        engineOptions.virtualFrameSeconds = options.frameSeconds;
        engineOptions.renderEveryFrame = false;  // nobody watches: draw only the captured frames
    } else {
        engineOptions.display.mode = engine::DisplayMode::Window;
        engineOptions.display.startHidden = splash != nullptr;
        engineOptions.virtualClock = false;
    }
    engine::Engine engine(engineOptions);
    // Every way out frees the scene before the SDK stand-ins and the store its services call
    // into; an early return that skipped this left the analytics to die after what it uses.
    struct Teardown {
        engine::Engine& engine;
        ~Teardown() {
            engine.scene().Clear();
            engine::sdk::Sdk::Shutdown();
            engine::Prefs::Close();
            engine::Log::CloseFile();
        }
    } teardown{engine};
    if (!engine.Init(&error)) return Fail(StartupFailed, "cannot start the display: " + error);
    if (!options.headless && !engine::kBrowser)
        if (std::string why = engine::DesktopWindow::WhyNoDisplay(); !why.empty())
            return RefuseWindowWithoutDisplay(why);

    GameScene::Build(GameScene::Settings{saveDir.string(), options.headless});
    if (!options.headless && !engine::kBrowser) engine.SetWindowIcon(64, 64, GameIcon::Pixels(64));
    GameScriptHost host(engine);
    if (options.bot &&
        !host.EnableBot({options.botAcceptGolden, options.botAds, options.seed.value_or(1), saveDir}, error))
        return Fail(BadCommandLine, error);
    EconomyCsv economy;
    if (!options.economyCsvFile.empty() && !economy.Open(options.economyCsvFile, error))
        return Fail(StartupFailed, error);
    GameManager::OnGameStart();

    int exitCode = Ok;
    // One frame of the loop; false ends the run.
    auto runFrame = [&]() -> bool {
        if (engine.IsQuitRequested() || quitSignal) return false;
        // A window in the background runs no frame, so nothing may be fed to one.
        if (!engine.IsInBackground()) {
            if (!options.scriptFile.empty() && !script.Step(engine::Time::time(), host, error)) {
                exitCode = Fail(ScriptFailed, error);
                return false;
            }
            host.BeforeFrame();
        }
        // Behind the splash, frames are drawn only once there is the sea to show (or an error,
        // or the load takes long enough that its progress bar is worth watching): drawing
        // the loading screen again on a software GL driver would only delay the sea.
        if (splash)
            engine.SetRenderEveryFrame(StartupClock::IsPlayable() || IsStartupFailed() ||
                                       startupClock.SecondsSinceStart() > kSplashAloneSeconds);
        engine.RunFrame();
        if (splash && engine.renderer().FramesDrawn() > 0) {
            engine.ShowWindow();
            splash.reset();
        }
        if (!options.headless) startupClock.AfterFrame(engine.renderer().FramesDrawn());
        if (engine::kBrowser)
            engine::BrowserPage::AfterFrame(engine.renderer().FramesDrawn(), StartupClock::IsPlayable());
        economy.AfterFrame();
        // The analytics store failing is a store failure like the saves': loud, not hidden.
        if (const std::string& why = engine::sdk::Sdk::Events().Failure(); !why.empty()) {
            exitCode = Fail(StartupFailed, why);
            return false;
        }
        // Headless there is nobody to read the error screen: stop with the reason.
        GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
        if (options.headless && game && game->FatalError()) {
            exitCode = FatalExitCode(game->FatalKind());
            return false;
        }
        if (options.seconds && engine::Time::time() >= *options.seconds) return false;
        return true;
    };
    // A page may not block: the browser calls the frame at its own pace, and the page, not
    // the game, ends the run.
    if (engine::kBrowser && !options.headless) engine::BrowserPage::RunFrames(runFrame);
    while (runFrame()) {
    }

    if (quitSignal) engine::Log::Info("Quit on signal " + std::to_string(static_cast<int>(quitSignal)));
    if (host.IsStoppedByWatchdog() && exitCode == Ok) exitCode = WatchdogStop;
    if (!economy.IsGood() && exitCode == Ok)
        exitCode = Fail(StartupFailed, "cannot write \"" + options.economyCsvFile + "\"");
    if (!options.screenshotFile.empty() && !engine.SaveScreenshot(options.screenshotFile, &error) &&
        exitCode == Ok)
        exitCode = Fail(StartupFailed, "screenshot failed: " + error);
    if (!options.dumpStateFile.empty()) {
        std::ofstream out(options.dumpStateFile);
        out << GameStateDump::Build() << "\n";
        if (!out && exitCode == Ok)
            exitCode = Fail(StartupFailed, "cannot write \"" + options.dumpStateFile + "\"");
    }
    engine::Log::Info("frames drawn: " + std::to_string(engine.renderer().FramesDrawn()));
    // The quit writes what the last save interval left (GameManager); a store failing then
    // fails the run too. The handle outlives the services' quit, which closes their instance.
    if (GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
        game && game->FatalError() && exitCode == Ok)
        exitCode = FatalExitCode(game->FatalKind());
    engine::Handle<UserDataManager> user(UserDataManager::IsInstance() ? UserDataManager::instance()
                                                                       : nullptr);
    engine.scene().ApplicationQuit();
    if (user && user->StoreFailure() && exitCode == Ok) exitCode = Fail(StartupFailed, *user->StoreFailure());
    return exitCode;
}
