/*
 * Plays whole game sessions with the autopilot at the helm and judges it by the game's state and
 * the engine's log. Each run gets its own save directory under the temp path, opens a session on
 * it and then steps the pilot once before each frame until a goal or a limit in game time is
 * reached. The session lives in an inner block, so it is destroyed before its directory is
 * deleted. All tests but the first push the fish zones out to 900, 900, so that no catch can
 * disturb what is being watched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Autopilot.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Sdk.h"
#include "game/dock/ShopArea.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScene.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "tests/support/GameSession.h"

namespace fs = std::filesystem;

TEST(Autopilot, FillsTheBoatAndHeadsForTheDock) {
    // The process id keeps test processes that run side by side out of each other's saves. The
    // directory is cleared at the start as well, because a failed ASSERT returns before the
    // cleanup at the end.
    fs::path saveDir = fs::temp_directory_path() / ("reel_autopilot_" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    {
        // Coarser frames: the same game in half the work.
        GameSession game(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
        Autopilot pilot;
        PlayerController* player = PlayerController::instance();
        // The autopilot now sells what it catches: look at the moment the load is full and the
        // boat has reached the sell zone, before the crane takes the load.
        auto distanceToSell = [&] {
            // Measured on the x and z axes only, so a difference in height between the boat and
            // the zone does not count.
            engine::GameObject* sell = GameManager::instance()->CurrentStage()->Dock()->Zone(DockZone::Sell);
            engine::Vector3 here = player->transform().position(), there = sell->transform().position();
            return glm::length(engine::Vector2(here.x - there.x, here.z - there.z));
        };
        auto fullAtTheDock = [&] {
            // The loop starts before the game is ready, so there may be no boat yet. The capacity
            // must be above zero, or an empty hold of size 0 would pass as full. The distance
            // comes last because it follows the stage and dock pointers unchecked; by the time a
            // load is full, they are there.
            const FishingLoad* l = player->CurBoat() ? player->CurBoat()->FishingLoad() : nullptr;
            return l && l->FishCount() == l->Capacity() && l->Capacity() > 0 && distanceToSell() < 6.0f;
        };
        // The limit is on the session's clock itself, not on a time since some start, so the
        // loading at the beginning uses up part of the 40 seconds.
        while (engine::Time::time() < 40.0f && !fullAtTheDock()) {
            pilot.Step();
            game.engine.RunFrame();
        }
        // The loop also ends on a timeout, so its conditions are checked again one by one, and the
        // failure then shows which of them was not met.
        ASSERT_NE(player->CurBoat(), nullptr);
        const FishingLoad* load = player->CurBoat()->FishingLoad();
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->FishCount(), load->Capacity());  // it found the fish
        // With a full load it made for the sell zone and is close to it.
        engine::GameObject* sell = GameManager::instance()->CurrentStage()->Dock()->Zone(DockZone::Sell);
        ASSERT_NE(sell, nullptr);
        EXPECT_LT(distanceToSell(), 6.0f);
    }
    fs::remove_all(saveDir);
}

TEST(Autopilot, WhenNothingChangesForAMinuteItSaysWhyAndTriesAnotherPlan) {
    fs::path saveDir = fs::temp_directory_path() / ("reel_autopilot_stuck_" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    {
        GameSession game(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
        // The minute must be measured in play, so the start-up is finished before the pilot takes
        // its first step.
        ASSERT_TRUE(game.RunUntilPlaying());
        // The boat is held fast and every fish zone is far away: no catch, no sale, no movement.
        PlayerController* player = PlayerController::instance();
        player->Body()->constraints = engine::RigidbodyConstraints::FreezeAll;
        // The zones are moved and not removed: the pilot still has zone 0 to make for, which is
        // why it reports being stuck while fishing.
        for (auto& zone : GameManager::instance()->CurrentStage()->fishZones)
            zone->transform().SetPosition({900.0f, 0.0f, 900.0f});
        Autopilot pilot;
        const float start = engine::Time::time();
        // The two loops close in on the 60-second limit: nothing reported at 59, one report by 62.
        // The slack covers the frame length of 1/30 s, and a second report would need another
        // minute, so the count stays at exactly 1.
        while (engine::Time::time() < start + 59.0f) {
            pilot.Step();
            game.engine.RunFrame();
        }
        EXPECT_EQ(pilot.StuckCount(), 0);
        while (engine::Time::time() < start + 62.0f) {
            pilot.Step();
            game.engine.RunFrame();
        }
        EXPECT_EQ(pilot.StuckCount(), 1);
        EXPECT_TRUE(engine::Log::Contains("Autopilot stuck for 60 s while fishing")) << "it says why";
        EXPECT_TRUE(engine::Log::Contains("skipping fish zone 0")) << "and changes its plan";
    }
    fs::remove_all(saveDir);
}

TEST(Autopilot, FetchesAndTakesABoxThatTheStageGivesAwayButLeavesAPaidOneAlone) {
    for (bool free : {true, false}) {
        SCOPED_TRACE(free ? "free stage" : "paid boxes");
        fs::path saveDir = fs::temp_directory_path() / ("reel_autopilot_box_" + std::to_string(::getpid()));
        fs::remove_all(saveDir);
        fs::create_directories(saveDir);
        {
            GameSession game(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
            ASSERT_TRUE(game.RunUntilPlaying());
            Stage* stage = GameManager::instance()->CurrentStage();
            // The only difference between the passes. The box, its place and the time allowed are
            // the same.
            stage->freeItem = free;
            for (auto& zone : stage->fishZones) zone->transform().SetPosition({900.0f, 0.0f, 900.0f});
            PlayerController* player = PlayerController::instance();
            engine::GameObject* object =
                engine::Prefabs::Instantiate(ItemManager::BoxPrefab, &stage->transform());
            auto* box = object->GetComponent<Item_Box>();
            // The range is zeroed before `Initialize` and the position is set after it, so the box
            // ends up at the spot chosen below.
            box->range = 0.0f;
            box->Initialize(ItemType::BoatSpeedUp);
            // About 15 units from the boat (the root of 14 x 14 + 6 x 6), so the pilot has to go
            // and fetch it and cannot take it by standing still.
            const engine::Vector3 spot = player->transform().position() + engine::Vector3(-14.0f, 0.0f, 6.0f);
            box->transform().SetPosition(spot);
            Autopilot pilot;
            const float start = engine::Time::time();
            // The paid pass runs for the whole 20 seconds, long enough for a pilot that wanted the
            // box to have reached it.
            while (engine::Time::time() < start + 20.0f &&
                   !GameManager::instance()->IsRegistItem(ItemType::BoatSpeedUp)) {
                pilot.Step();
                game.engine.RunFrame();
            }
            EXPECT_EQ(GameManager::instance()->IsRegistItem(ItemType::BoatSpeedUp), free);
            // The box is used up when taken and still lies there when left alone. This also needs
            // the stage to have put out no other box meanwhile.
            EXPECT_EQ(ItemManager::instance()->Boxes().empty(), free);
            EXPECT_EQ(engine::Log::Contains("Autopilot takes the free BoatSpeedUp"), free);
        }
        fs::remove_all(saveDir);
    }
}

TEST(Autopilot, ABoatThatOnlyRocksAboutOneSpotForAMinuteIsStuckToo) {
    fs::path saveDir = fs::temp_directory_path() / ("reel_autopilot_rocking_" + std::to_string(::getpid()));
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    {
        GameSession game(saveDir, REEL_SOURCE_DIR "/assets", 1.0f / 30.0f);
        ASSERT_TRUE(game.RunUntilPlaying());
        // Held fast, but nudged two units to and fro every second, as a boat jammed between
        // the dock's pads is: it never gets away from the spot.
        PlayerController* player = PlayerController::instance();
        // Freezing stops the physics from moving the boat, so the teleports below are its only
        // movement.
        player->Body()->constraints = engine::RigidbodyConstraints::FreezeAll;
        for (auto& zone : GameManager::instance()->CurrentStage()->fishZones)
            zone->transform().SetPosition({900.0f, 0.0f, 900.0f});
        const engine::Vector3 spot = player->transform().position();
        Autopilot pilot;
        const float start = engine::Time::time();
        int nudges = 0;
        while (engine::Time::time() < start + 62.0f) {
            // The count doubles as the schedule: nudge number n is due n seconds after the start.
            // Even ones put the boat at x + 2 and odd ones put it back, so in 62 seconds it covers
            // more than 100 units without ever being over 2 from the spot. A check that added up
            // the distance travelled, or compared one frame with the last, would take that for
            // progress.
            if (engine::Time::time() > start + static_cast<float>(nudges)) {
                player->Teleport(spot.x + (nudges % 2 == 0 ? 2.0f : 0.0f), spot.z);
                ++nudges;
            }
            pilot.Step();
            game.engine.RunFrame();
        }
        // One report, as for a boat that does not move at all: the rocking neither puts the report
        // off nor brings a second one.
        EXPECT_EQ(pilot.StuckCount(), 1);
        EXPECT_TRUE(engine::Log::Contains("Autopilot stuck for 60 s while fishing"));
    }
    fs::remove_all(saveDir);
}
