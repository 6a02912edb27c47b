#pragma once
// One start of the game with its sea on a fresh save folder, run until the player sails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/sea/Boat.h"
#include "game/sea/BoatRadar.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/Fish.h"
#include "game/sea/FishZone.h"
#include "game/sea/Fish_Unique.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSession.h"

// Frames here last one fixed step each, so a frame is exactly one physics step.
class SeaGame : public GameSession {
public:
    explicit SeaGame(const std::filesystem::path& saveDir)
        : GameSession(saveDir, REEL_SOURCE_DIR "/assets", 0.02f) {}
    // Runs until the load chain is done and the player can steer.
    bool StartPlaying() {
        bool playing = RunUntilPlaying(600);
        engine.RunFrames(2);
        return playing && Player()->CurBoat();
    }
    PlayerController* Player() const { return PlayerController::instance(); }
    UIJoystick* Stick() const { return UIManager::instance()->Joystick(); }
    engine::Vector3 Position() const { return Player()->transform().position(); }
    void Hold(engine::Vector2 direction) { Stick()->SetScriptedDirection(direction, true); }
    void Release() { Stick()->SetScriptedDirection(engine::Vector2(0.0f), false); }
    void RunFixedSteps(int steps) { engine.RunFrames(steps); }
};

class SeaGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveDir = std::filesystem::temp_directory_path() /
                  ("reel_steer_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
    }
    void TearDown() override { std::filesystem::remove_all(saveDir); }
    std::filesystem::path saveDir;
};
