/*
 * Assembles the aquarium part of the scene: Build creates the economy manager first, then sets the
 * camera and lighting, then makes the screen and the bubble particles. It works from one
 * SceneBuildContext and leaves its results with the UI manager, which holds the screen and the
 * particle system afterwards. BuildBackgroundParticles needs a current scene and can also be
 * called on its own with another parent.
 */
#include "game/aquarium/AquariumFeature.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRoot.h"
#include "game/aquarium/AquariumManager.h"
#include "game/flow/SceneBuild.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreens.h"

namespace AquariumFeature {
namespace {

// Looking into the tank: deep water behind the glass, lit evenly, no sky.
void BuildLook(engine::SceneRoot& root) {
    root.look.fog = false;
    root.look.ambientMode = engine::AmbientMode::Flat;
    root.look.ambientSkyColor = engine::Color(0.75f, 0.85f, 0.95f, 1.0f);
    engine::Camera* camera = root.camera();
    camera->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    camera->fieldOfView = 50.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.02f, 0.18f, 0.35f, 1.0f);
}

}  // namespace

engine::ParticleSystem* BuildBackgroundParticles(engine::Transform* aquariumRoot) {
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject("AquariumParticle", aquariumRoot);
    object->transform().SetLocalPosition(engine::Vector3(0.0f, -2.0f, 4.0f));
    auto* bubbles = object->AddComponent<engine::ParticleSystem>();
    bubbles->shape = engine::ParticleShape::Circle;
    bubbles->radius = 6.0f;
    bubbles->rateOverTime = 6.0f;
    bubbles->startLifetime = 4.0f;
    bubbles->startLifetimeRandom = 2.0f;
    bubbles->startSpeed = 0.4f;
    bubbles->startSize = 0.12f;
    bubbles->startSizeRandom = 0.1f;
    // Negative, so gravity drives the bubbles up instead of pulling them down.
    bubbles->gravityModifier = -0.05f;
    bubbles->startColor = engine::Color(0.85f, 0.95f, 1.0f, 0.6f);
    return bubbles;
}

void Build(SceneBuildContext& context) {
    AquariumManager::CreateIn(context.scene);
    // A root without a SceneRoot component keeps the look it has; the screen and the bubbles are
    // still built.
    if (engine::SceneRoot* root = context.aquariumRoot.GetComponent<engine::SceneRoot>()) BuildLook(*root);
    UIManager& ui = context.uiManager;
    // The screen is filed under the number of its game step.
    ui.uis[ToInt(GameStep::Aquarium)] =
        UIFactory::Create("UIAquarium", &context.canvas, UIFactory::Placement::Stretch())
            ->AddComponent<UIAquarium>();
    ui.aquariumParticle = BuildBackgroundParticles(&context.aquariumRoot.transform());
}

}  // namespace AquariumFeature
