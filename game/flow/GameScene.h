#pragma once
// Builds the one game scene. The shipped game builds it once at start.
//
// Build, in this order:
//   1. the SDK stand-ins and the services every feature reaches (GameManager, DataManager,
//      UserDataManager, UIManager, InputManager, AdManager, Analytics, EffectManager,
//      SpriteManager, CSVReader);
//   2. the two scene roots, "InGame" (the sea) and "Aquarium", each with its own camera
//      (engine::SceneRoot), and the UI canvas with its camera and the loading screen;
//   3. each feature's build step (the table kFeatures in GameScene.cpp), with a
//      BuildContext (game/play/BuildContext.h), in this order, each one building its
//      service, its scene-root content and look, its screens, connecting to the signals
//      it hears and registering its popups, state-dump members and HUD slots:
//        SeaFeature       the sea: layers, templates, stages, the player, camera follow,
//                         the sea HUD and the next-map screen
//        DockFeature      the dock zones
//        EventsFeature    the sea events: castaways, search spots, their popups
//        MerchantFeature  the merchant ship
//        StoresFeature    the upgrade, boat and costume stores
//        AquariumFeature  the aquarium service, its screen and its background particles
//        MissionsFeature  the daily missions
//        ItemsFeature     the item boxes and the running boosts
//        OffersFeature    the instant offers and rewards
//        DriftFeature     the drifting bottles
//        OptionsFeature   the options, review and golden-stage popups, the escape key
//      so a signal's listeners hear it in this order;
//   4. the UI framework over the screens (joystick, currency bar, every registered popup,
//      transition, developer panel), the HUD's registered slots, then the features'
//      late steps;
//   5. the sea root is activated: its camera and look are in force.

#include <string>

#include "game/play/BuildContext.h"

namespace GameScene {

using Settings = SceneSettings;

void Build(const Settings& settings);

}  // namespace GameScene
