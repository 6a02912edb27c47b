#include <gtest/gtest.h>

#include <filesystem>

#include "app/Autopilot.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/sea/Boat.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "tests/support/GameSession.h"

namespace fs = std::filesystem;

TEST(Autopilot, FillsTheBoatAndHeadsForTheDock) {
    fs::path saveDir = fs::temp_directory_path() / ("reel_autopilot_" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    {
        // Coarser frames: the same game in half the work.
        GameSession game(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
        Autopilot pilot;
        while (engine::Time::time() < 40.0f) {
            pilot.Step();
            game.engine.RunFrame();
        }
        PlayerController* player = PlayerController::instance();
        ASSERT_NE(player->CurBoat(), nullptr);
        const FishingLoad* load = player->CurBoat()->FishingLoad();
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->FishCount(), load->Capacity());  // it found the fish
        // With a full load it made for the sell zone and is close to it.
        engine::GameObject* sell = GameManager::instance()->CurrentStage()->ShopArea()->Zone(DockZone::Sell);
        ASSERT_NE(sell, nullptr);
        engine::Vector3 here = player->transform().position(), there = sell->transform().position();
        EXPECT_LT(glm::length(engine::Vector2(here.x - there.x, here.z - there.z)), 6.0f);
    }
    fs::remove_all(saveDir);
}
