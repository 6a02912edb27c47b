/*
 * Checks the follow camera and the buoy fence in a running game. The camera tests load fish,
 * freeze time, open store views or press the stick, then compare the camera's current values with
 * its configured views. The fence tests first measure each wall against the rope it belongs to,
 * then drive the boat at three sides of the fence. Each test makes its own SeaGame, and most need
 * StartPlaying first, because store views are ignored until the game is in play. Time scale is
 * global, so the test that changes it sets it back.
 */
#include "SeaGame.h"
#include "engine/render/Camera.h"
#include "game/sea/BouyLine.h"
#include "game/sea/BouyLineManager.h"

namespace {
// Puts `count` fish of the first zone on the player's load.
void LoadFish(SeaGame& game, int count) {
    FishZone* zone = GameManager::instance()->CurrentStage()->GetFishZone(0);
    FishingLoad* load = game.Player()->CurBoat()->FishingLoad();
    std::vector<Fish*> fish = zone->gameObject().GetComponentsInChildren<Fish>();
    // A failing ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_GE(static_cast<int>(fish.size()), count);
    for (int i = 0; i < count; ++i) {
        engine::Transform* slot = nullptr;
        ASSERT_TRUE(load->SaveFish(fish[i], slot, true));
    }
}
}  // namespace

TEST_F(SeaGameTest, TheLoadOffsetsGrowPerPairOfFish) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    CameraFollow* camera = CameraFollow::instance();
    struct Case {
        int fish;
        float k;
    };
    int loaded = 0;
    // Only whole pairs count: 1 / 2 gives 0 and 5 / 2 gives 2, so the odd fish adds nothing.
    for (Case c : {Case{1, 0.0f}, Case{5, 2.0f}}) {
        // Adds just the difference, since the fish of the earlier case stay on the load: 1 first,
        // then 5 - 1 = 4.
        LoadFish(game, c.fish - loaded);
        loaded = c.fish;
        camera->RefreshFishBackValue();
        EXPECT_EQ(camera->ScriptFishBackValue(), camera->fishCameraBackValue * c.k) << c.fish << " fish";
        EXPECT_EQ(camera->ScriptFishFocusValue(), camera->fishCameraFocusValue * c.k) << c.fish << " fish";
    }
    // Cruising, the camera aims at the target + direction + offsets.
    engine::Vector3 expected =
        game.Position() + camera->ingame.direction + camera->fishCameraBackValue * 2.0f;
    // The factor 2 above belongs to the last case, whose five fish are still loaded.
    EXPECT_NEAR(engine::Vec::Distance(camera->TargetPoisiton(), expected), 0.0f, 1e-4f);
}

TEST_F(SeaGameTest, AtTimeScaleZeroTheCameraStays) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    engine::Transform* camera = CameraFollow::instance()->CameraTransform();
    ASSERT_NE(camera, nullptr);
    // Without this the camera could already be at its target, and standing still would prove
    // nothing.
    game.Player()->Teleport(10.0f, 20.0f);  // far from where the camera looks
    engine::Time::SetTimeScale(0.0f);
    engine::Vector3 before = camera->position();
    engine::Quaternion turn = camera->rotation();
    game.engine.RunFrames(30);
    EXPECT_EQ(camera->position(), before);
    EXPECT_EQ(camera->rotation(), turn);
    engine::Time::SetTimeScale(1.0f);
    // The same number of frames at normal speed must move the camera, which shows that the time
    // scale alone held it back.
    game.engine.RunFrames(30);
    EXPECT_GT(engine::Vec::Distance(camera->position(), before), 1.0f);
}

TEST_F(SeaGameTest, StoreViewsOutsideTheInGameStepChangeNothing) {
    SeaGame game(saveDir);  // still loading
    CameraFollow* camera = CameraFollow::instance();
    ASSERT_NE(GameManager::instance()->CurrentGameStep(), GameStep::InGame);
    engine::Vector3 direction = camera->ScriptDirection();
    float follow = camera->ScriptFollowSpeed();
    // Opening and closing calls must be ignored alike, so both kinds are made before the values
    // are compared.
    camera->ShopView(true);
    camera->SellView(true);
    camera->CostumeView(false);
    EXPECT_EQ(camera->ScriptDirection(), direction);
    EXPECT_EQ(camera->ScriptFollowSpeed(), follow);
    EXPECT_TRUE(camera->PlayView());
    // In play the same call takes the store's view.
    ASSERT_TRUE(game.StartPlaying());
    camera->ShopView(true);
    EXPECT_EQ(camera->ScriptDirection(), camera->upgrade.direction);
    EXPECT_FALSE(camera->PlayView());
    camera->ShopView(false);
    // On closing, the direction is the in-game one again at once, while the follow speed is the
    // store view's second one, used for the way back.
    EXPECT_EQ(camera->ScriptFollowSpeed(), camera->upgrade.followSpeed2);
    EXPECT_EQ(camera->ScriptDirection(), camera->ingame.direction);
    EXPECT_TRUE(camera->PlayView());
}

TEST_F(SeaGameTest, PressingTheStickSwitchesToTheSteeringView) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    CameraFollow* camera = CameraFollow::instance();
    game.Hold({0.0f, 1.0f});
    EXPECT_EQ(camera->ScriptDirection(), camera->ingameMove.direction);
    game.Release();
    EXPECT_EQ(camera->ScriptDirection(), camera->ingame.direction);
}

TEST_F(SeaGameTest, TheStageFenceIsAChainOfRopesAndWalls) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    Stage* stage = GameManager::instance()->CurrentStage();
    ASSERT_FALSE(stage->bouyLineManagers.empty());
    engine::GameObject* chain = stage->bouyLineManagers[0].Get();
    auto* manager = chain->GetComponent<BouyLineManager>();
    int buoys = chain->transform().childCount();
    auto lines = chain->GetComponentsInChildren<BouyLine>();
    // A closed chain has a rope from the last buoy back to the first, an open one does not: 5
    // buoys make 5 ropes or 4.
    EXPECT_EQ(static_cast<int>(lines.size()), manager->Close() ? buoys : buoys - 1);
    for (BouyLine* line : lines) {
        ASSERT_NE(line->Target(), nullptr);
        ASSERT_EQ(line->Line()->positionCount(), 2);
        auto* wall = line->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(wall, nullptr);
        // In the world the wall runs along the rope, from one buoy nearly to the next.
        float d = engine::Vec::Distance(line->transform().position(), line->Target()->position());
        engine::ColliderShape shape = wall->WorldShape();
        // The wall is 1 shorter than the gap between the buoys: 10 apart gives a wall of 9.
        EXPECT_NEAR(shape.size.z, d - 1.0f, 1e-3f);
        engine::Vector3 mid = (line->transform().position() + line->Target()->position()) * 0.5f;
        engine::Vector3 c = wall->WorldCenter();
        // Height is left out on both sides: on the water plane the wall's centre lies 1.25 from
        // the middle of the rope.
        EXPECT_NEAR(engine::Vec::Distance(engine::Vector3(c.x, 0, c.z), engine::Vector3(mid.x, 0, mid.z)),
                    1.25f, 0.05f);
    }
}

TEST_F(SeaGameTest, SteeredStraightAtTheFenceTheBoatNeverCrossesIt) {
    SeaGame game(saveDir);
    ASSERT_TRUE(game.StartPlaying());
    // The fence runs along x = -46, 46 and z = 96; the boat heads for each side at full speed.
    struct Case {
        engine::Vector2 stick;
        float startX, startZ;
    };
    for (Case c : {Case{{-1, 0}, -30, 20}, Case{{1, 0}, 30, 20}, Case{{0, 1}, 0, 80}}) {
        // Lets the motion from the previous case die down before the boat is moved to its new
        // start.
        game.Release();
        game.RunFixedSteps(30);
        // Each start is 16 from the side it heads for: 46 - 30 and 96 - 80.
        game.Player()->Teleport(c.startX, c.startZ);
        game.Hold(c.stick);
        float furthestX = 0.0f, furthestZ = 0.0f;
        for (int step = 0; step < 400; ++step) {
            game.RunFixedSteps(1);
            // The furthest point over all steps is kept, so crossing the fence and coming back
            // would still be caught. The absolute value covers the left and right sides with one
            // limit.
            furthestX = std::max(furthestX, std::abs(game.Position().x));
            furthestZ = std::max(furthestZ, game.Position().z);
        }
        // Both limits are checked for every heading, which also covers a boat that slides along
        // one side into another.
        EXPECT_LT(furthestX, 46.0f) << "stick " << c.stick.x << "," << c.stick.y;
        EXPECT_LT(furthestZ, 96.0f) << "stick " << c.stick.x << "," << c.stick.y;
        // The boat must still count as moving after 400 steps, so it did not stay inside merely by
        // having stopped.
        EXPECT_TRUE(game.Player()->IsMove());
    }
}
