#pragma once
// One start of the whole game, as a process would run it: the engine, the preferences
// store of a save folder, the game scene with its services and SDK stand-ins, and the
// start-up sequence under way. Destroying the session is the process ending: quit hooks,
// the scene freed, the SDKs and the store closed, so the next session starts afresh.

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/core/ServiceSingleton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"

class GameSession {
public:
    explicit GameSession(const std::filesystem::path& saveDir,
                         const std::filesystem::path& assetsDir = REEL_SOURCE_DIR "/assets",
                         float frameSeconds = 1.0f / 60.0f, bool offscreen = false, int width = 720,
                         int height = 1280)
        : engine(Options(frameSeconds, offscreen, width, height)) {
        engine::Log::ClearLines();
        // Pictures need a GL context; without one the renderer is the null one.
        if (offscreen) displayReady = engine.Init(&displayError);
        engine::Assets::SetRoot(assetsDir);
        engine::Prefs::Open(saveDir / "prefs.sqlite3");
        GameScene::Build(GameScene::Settings{saveDir.string(), true});
        GameManager::OnGameStart();
    }
    ~GameSession() {
        engine::Time::SetTimeScale(1.0f);
        engine.scene().ApplicationQuit();
        engine.scene().Clear();
        engine::sdk::Sdk::Shutdown();
        engine::Prefs::Close();
        ServiceSingletonRegistry::ResetAll();
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs frames until the game is at sea (the load chain done); false if it never gets there.
    bool RunUntilPlaying(int maxFrames = 1000) {
        for (int i = 0; i < maxFrames && GameManager::instance()->CurrentGameStep() != GameStep::InGame; ++i)
            engine.RunFrame();
        return GameManager::instance()->CurrentGameStep() == GameStep::InGame;
    }

    engine::Engine engine;
    bool displayReady = false;
    std::string displayError;

private:
    static engine::EngineOptions Options(float frameSeconds, bool offscreen, int width, int height) {
        engine::EngineOptions options;
        options.virtualFrameSeconds = frameSeconds;
        if (offscreen) {
            options.display.mode = engine::DisplayMode::Offscreen;
            options.display.width = width;
            options.display.height = height;
        }
        return options;
    }
};
