/*
 * Assembles the sea part of the game scene from the build context. Build creates the player and
 * camera services first, then dresses the sea root, lays the water, makes the screens and fills in
 * the sea content. Stage loading is queued as a late step, and the screens read game state through
 * callbacks, so neither needs that state while building.
 */
#include "game/sea/SeaFeature.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRoot.h"
#include "game/play/BuildContext.h"
#include "game/play/Session.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaBuilder.h"
#include "game/sea/SeaStateDump.h"
#include "game/sea/Stage.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINextMap.h"

namespace SeaFeature {
namespace {

// The sea's camera looks down over the boat through a bright sky; no fog at sea.
void BuildLook(engine::SceneRoot& root) {
    root.look.fog = false;
    root.look.skybox = engine::SkyMaterial::Create("InGameSky", engine::Color(0.22f, 0.55f, 0.98f, 1.0f),
                                                   engine::Color(0.78f, 0.92f, 1.0f, 1.0f),
                                                   engine::Color(0.45f, 0.7f, 0.95f, 1.0f), 1.2f);
    engine::Camera* camera = root.camera();
    // From a height of 14 and tilted 22 degrees down, the line of sight meets the water about 34.7
    // units ahead (14 / tan 22), near z = 4.7, so the origin sits close to the middle of the
    // picture.
    camera->transform().SetPosition(engine::Vector3(0.0f, 14.0f, -30.0f));
    camera->transform().SetRotation(engine::Quat::Euler(22.0f, 0.0f, 0.0f));
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 1500.0f;
    camera->clearFlags = engine::CameraClearFlags::Skybox;
}

void BuildScreens(BuildContext& context) {
    using UIFactory::Placement;
    UIManager& ui = context.uiManager;
    auto* hud =
        UIFactory::Create("UIInGame", &context.canvas, Placement::Stretch())->AddComponent<UIInGame>();
    // The load is looked up at each reading, so the HUD follows a boat change by itself. False
    // means there is no load, and count and capacity are then left as they were.
    hud->loadReading = [](int& count, int& capacity) {
        FishHold* load = Sea::PlayerLoad();
        if (!load) return false;
        count = load->FishCount();
        capacity = load->Capacity();
        return true;
    };
    // Between stages there is no stage to ask, and the answer is false.
    hud->tutorialReading = [] {
        Stage* stage = Session::IsInstance() ? Session::instance()->CurrentStage() : nullptr;
        return stage && stage->Tutorial;
    };
    // Screens are filed under the game step they serve, so the index must match the step.
    ui.uis[ToInt(GameStep::InGame)] = hud;
    ui.uis[ToInt(GameStep::NextMap)] =
        UIFactory::Create("UINextMap", &context.canvas, Placement::Stretch())->AddComponent<UINextMap>();
}

}  // namespace

void Build(BuildContext& context) {
    context.AddDump("player", SeaStateDump::Player);
    context.AddDump("load", SeaStateDump::Load);
    context.AddDump("stage", SeaStateDump::Stage);
    // The player service has to exist before SeaBuilder::Build below, which fetches it to add its
    // body and turning child.
    PlayerController::CreateIn(context.scene);
    CameraFollow* follow = CameraFollow::CreateIn(context.scene);

    engine::SceneRoot* root = context.seaRoot.GetComponent<engine::SceneRoot>();
    // Without a SceneRoot on the sea root, the camera hand-over and the look are skipped, but the
    // water and screens are still built.
    if (root && follow) follow->SetSeaCamera(root->camera());
    if (root) BuildLook(*root);
    engine::GameObject* water = context.scene.CreateGameObject("Water", &context.seaRoot.transform());
    water->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::PlaneGrid(3000.0f, 3000.0f, 60, 60),
                                              engine::Material::Create(engine::MaterialKind::Water));
    BuildScreens(context);
    SeaBuilder::Build(context.scene);
    // The templates hold the parts other features register in their own build steps.
    Session& session = context.session;
    // The step holds the session by reference, so the session must live until the late steps have
    // run. A failed load shows up through the session's fatal error.
    context.AddLateStep([&session] { SeaBuilder::LoadStages(session); });
}

}  // namespace SeaFeature
