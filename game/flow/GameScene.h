#pragma once
// Builds the one game scene. The shipped game builds it once at start.
//
// Build, in this order:
//   1. the SDK stand-ins and the services every feature reaches (GameManager, DataManager,
//      UserDataManager, UIManager, InputManager, AdManager, Analytics, EffectManager,
//      SpriteManager, CSVReader);
//   2. the two scene roots, "InGame" (the sea) and "Aquarium", each with its own camera
//      (engine::SceneRoot), and the UI canvas with its camera and the loading screen;
//   3. each feature's build step, with a SceneBuildContext (game/flow/SceneBuild.h), in
//      this order, each one building its service, its scene-root content and look, its
//      screens, and wiring itself:
//        SeaFeature       the sea: layers, templates, stages, the player, camera follow,
//                         the sea HUD and the next-map screen
//        DockFeature      the dock zones (its call comes here once game/dock exists)
//        AquariumFeature  the aquarium service, its screen and its background particles
//      (items, missions and stores add their steps here, in that order, as they arrive);
//   4. the UI framework over the screens (joystick, currency bar, every popup of the
//      popup table, transition, developer panel);
//   5. the sea root is activated: its camera and look are in force.

#include <string>

namespace GameScene {

struct Settings {
    std::string saveDir;  // where the analytics store lives
    bool headless = false;
};

void Build(const Settings& settings);

}  // namespace GameScene
