#include "game/flow/GameScene.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Canvas.h"
#include "game/aquarium/AquariumManager.h"
#include "game/core/InputManager.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/dock/DockFeature.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneBuild.h"
#include "game/save/UserDataManager.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaBuilder.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/stores/StoresFeature.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreens.h"

namespace GameScene {
namespace {

template <class T>
T* AddService(engine::Scene& scene) {
    return scene.CreateGameObject(std::string(T::TypeName))->template AddComponent<T>();
}

engine::GameObject* BuildSea(engine::Scene& scene) {
    engine::GameObject* ingame = scene.CreateGameObject("InGame");
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera", &ingame->transform());
    cameraObject->transform().SetPosition(engine::Vector3(0.0f, 14.0f, -30.0f));
    cameraObject->transform().SetRotation(engine::Quat::Euler(22.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 1500.0f;
    camera->clearFlags = engine::CameraClearFlags::Skybox;

    engine::GameObject* water = scene.CreateGameObject("Water", &ingame->transform());
    water->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::PlaneGrid(3000.0f, 3000.0f, 60, 60),
                                              engine::Material::Create(engine::MaterialKind::Water));
    return ingame;
}

engine::GameObject* BuildAquarium(engine::Scene& scene) {
    // The aquarium scene root; its contents arrive with the aquarium.
    return scene.CreateGameObject("Aquarium");
}

engine::Transform* BuildUI(engine::Scene& scene, UIManager& uiManager, engine::GameObject* aquarium) {
    engine::GameObject* cameraObject = scene.CreateGameObject("UICamera");
    auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->cullingMask = 0;  // draws nothing itself: the canvas is an overlay
    uiCamera->clearFlags = engine::CameraClearFlags::Nothing;
    uiCamera->depth = 100.0f;
    uiManager.uiCam = uiCamera;

    engine::GameObject* canvasObject = scene.CreateUIObject("UICanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    uiManager.uiCanvas = canvas;
    engine::Transform* root = &canvasObject->transform();
    using UIFactory::Placement;

    engine::GameObject* loading = UIFactory::Create("UILoading", root, Placement::Stretch());
    auto* uiLoading = loading->AddComponent<UILoading>();
    uiLoading->Build();
    uiManager.uis[ToInt(GameStep::Loading)] = uiLoading;
    uiManager.uis[ToInt(GameStep::InGame)] =
        UIFactory::Create("UIInGame", root, Placement::Stretch())->AddComponent<UIInGame>();
    uiManager.uis[ToInt(GameStep::NextMap)] =
        UIFactory::Create("UINextMap", root, Placement::Stretch())->AddComponent<UINextMap>();
    uiManager.uis[ToInt(GameStep::Aquarium)] =
        UIFactory::Create("UIAquarium", root, Placement::Stretch())->AddComponent<UIAquarium>();
    UIBuilder::BuildFramework(uiManager, root, aquarium ? &aquarium->transform() : nullptr);
    return root;
}

}  // namespace

void Build(const Settings& settings) {
    engine::Scene& scene = *engine::Scene::Current();
    ServiceSingletonRegistry::ResetAll();

    engine::RenderSettings::Reset();
    engine::RenderSettings& look = engine::RenderSettings::Active();
    look.skybox = engine::SkyMaterial::Create("InGameSky", engine::Color(0.22f, 0.55f, 0.98f, 1.0f),
                                              engine::Color(0.78f, 0.92f, 1.0f, 1.0f),
                                              engine::Color(0.45f, 0.7f, 0.95f, 1.0f), 1.2f);
    engine::Shader::ResetGlobals();

    std::string error;
    engine::sdk::SdkConfig sdkConfig;
    sdkConfig.saveDir = settings.saveDir;
    sdkConfig.interactive = !settings.headless;
    if (!engine::sdk::Sdk::Configure(sdkConfig, &error)) engine::Log::Error("SDK settings: " + error);

    // The services of the one game scene, in the order the scene lists them.
    GameManager* gameManager = AddService<GameManager>(scene);
    DataManager* dataManager = AddService<DataManager>(scene);
    UserDataManager* userDataManager = AddService<UserDataManager>(scene);
    UIManager* uiManager = AddService<UIManager>(scene);
    AddService<InputManager>(scene);
    AddService<AquariumManager>(scene);
    AddService<PlayerController>(scene);
    AddService<AdManager>(scene);
    AddService<Varnel::Analytics>(scene);
    AddService<CameraFollow>(scene);
    AddService<EffectManager>(scene);
    AddService<SpriteManager>(scene);
    AddService<CSVReader>(scene);

    gameManager->ingameScene = BuildSea(scene);
    gameManager->aquariumScene = BuildAquarium(scene);
    gameManager->attributionAppToken = engine::sdk::Sdk::Settings().attributionAppToken;
    gameManager->ingameSkybox = look.skybox;
    engine::Transform* canvas = BuildUI(scene, *uiManager, gameManager->aquariumScene.Get());
    SeaBuilder::Build(scene, *gameManager);
    SceneBuildContext context{scene,
                              settings,
                              *gameManager,
                              *uiManager,
                              *gameManager->ingameScene.Get(),
                              *gameManager->aquariumScene.Get(),
                              *canvas};
    DockFeature::Build(context);
    StoresFeature::Build(context);

    // Wiring between services that the scene makes.
    engine::Handle<GameManager> game(gameManager);
    dataManager->onLoadError = [game](const std::string& message) {
        if (GameManager* g = game.Get()) g->SetFatalError(message);
    };
    engine::Handle<DataManager> data(dataManager);
    userDataManager->CharacterCountProvider = [data] { return data.Get() ? data->CharacterCount() : 0; };
    AdManager::instance()->RealStageNumberSource = [game] {
        return game.Get() ? game->CurrentStageNo_Real() : 1;
    };
    AdManager::instance()->MissionCounter = [game](ExplainType mission, int count) {
        if (GameManager* g = game.Get()) g->AddMissionCount(mission, count);
    };
}

}  // namespace GameScene
