/*
 * Sets up the sea content in two stages. Build prepares layers, templates and the player object,
 * and needs an existing PlayerController service; LoadStages runs separately and hands the session
 * its stage lists and fish arc.
 */
#include "game/sea/SeaBuilder.h"

#include "engine/physics/Physics.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaLayers.h"
#include "game/sea/SeaPrefabs.h"
#include "game/sea/StageTemplates.h"

namespace SeaBuilder {

// Can be run again on the same player: the body with its collider and the turning child are added
// only where they are missing.
void BuildPlayer(engine::Scene& scene) {
    PlayerController* player = PlayerController::instance();
    engine::GameObject& object = player->gameObject();
    if (Session::IsInstance())
        if (engine::GameObject* ingame = Session::instance()->SeaRoot())
            object.transform().SetParent(&ingame->transform(), false);
    object.layer = SeaLayers::Player;
    if (!object.GetComponent<engine::Rigidbody>()) {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = 1.0f;
        // The body may slide over the water but neither sink nor spin; the heading is turned on
        // the `Rotate` child instead.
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

void Build(engine::Scene& scene) {
    SeaLayers::Setup();
    SeaPrefabs::RegisterAll();
    BuildPlayer(scene);
}

bool LoadStages(Session& session) {
    StageTemplates::StageList list;
    std::string error;
    // A failed load returns before the session's stages are touched and leaves the reason in its
    // fatal error.
    if (!StageTemplates::LoadAll(list, error)) {
        session.SetFatalError("Stage templates: " + error);
        return false;
    }
    session.SetStages(list.stages, list.golden);
    // The count is captured by value because `list` ends with this function, while the provider is
    // called later.
    UserDataManager::instance()->GoldenStageCountProvider = [count = static_cast<int>(list.golden.size())] {
        return count;
    };
    // The arc of a caught fish rises quickly and settles softly.
    session.SetFishFlyAnimationCurve(
        engine::AnimationCurve({{0.0f, 0.0f, 2.5f, 2.5f}, {1.0f, 1.0f, 0.0f, 0.0f}}));
    return true;
}

}  // namespace SeaBuilder
