#include "game/sea/SeaBuilder.h"

#include "engine/physics/Physics.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/SeaPrefabs.h"
#include "game/sea/StageTemplates.h"

namespace SeaBuilder {

void BuildPlayer(engine::Scene& scene) {
    PlayerController* player = PlayerController::instance();
    engine::GameObject& object = player->gameObject();
    if (GameManager::IsInstance())
        if (engine::GameObject* ingame = GameManager::instance()->ingameScene.Get())
            object.transform().SetParent(&ingame->transform(), false);
    object.layer = SeaLayers::Player;
    if (!object.GetComponent<engine::Rigidbody>()) {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = 1.0f;
        body->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
        auto* hull = object.AddComponent<engine::SphereCollider>();
        hull->radius = 1.2f;
    }
    if (!player->Rotate()) {
        engine::GameObject* rotate = scene.CreateGameObject("Rotate", &object.transform());
        player->rotate = &rotate->transform();
    }
}

bool Build(engine::Scene& scene, GameManager& gameManager) {
    SeaLayers::Setup();
    SeaPrefabs::RegisterAll();
    StageTemplates::StageList list;
    std::string error;
    if (!StageTemplates::LoadAll(list, error)) {
        gameManager.SetFatalError("Stage templates: " + error);
        return false;
    }
    gameManager.stageList = list.stages;
    gameManager.goldenStageList = list.golden;
    UserDataManager::instance()->GoldenStageCountProvider = [count = static_cast<int>(list.golden.size())] {
        return count;
    };
    // The arc of a caught fish rises quickly and settles softly.
    gameManager.fishFlyAnimationCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 2.5f, 2.5f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    BuildPlayer(scene);
    return true;
}

}  // namespace SeaBuilder
