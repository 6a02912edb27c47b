#pragma once
// What a feature's build step receives: the scene, the start-up settings, the two scene roots and the UI.
#include "game/flow/GameScene.h"
namespace engine { class Scene; class GameObject; class Transform; }
class GameManager; class UIManager;
struct SceneBuildContext {
    engine::Scene& scene;
    const GameScene::Settings& settings;
    GameManager& gameManager;
    UIManager& uiManager;
    engine::GameObject& seaRoot;       // the sea scene root: its camera and look
    engine::GameObject& aquariumRoot;  // the aquarium scene root
    engine::Transform& canvas;         // the UI canvas root
};
