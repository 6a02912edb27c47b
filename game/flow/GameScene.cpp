/*
 * Assembles the game's objects in one synchronous pass, ahead of the start-up sequence that
 * GameManager runs. Services are created first, then the scene roots and the canvas, and after
 * that the feature table runs over one shared BuildContext. Whatever the features register
 * collects in the GameManager's registry, which the later steps read back for popups, HUD slots
 * and late steps, so each stage leans on the ones before it. An SDK or popup error does not end
 * the pass: the first is logged, the second is handed to the GameManager as a fatal error.
 */
#include "game/flow/GameScene.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRoot.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Canvas.h"
#include "game/aquarium/AquariumFeature.h"
#include "game/core/InputManager.h"
#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/dock/DockFeature.h"
#include "game/drift/DriftFeature.h"
#include "game/events/EventsFeature.h"
#include "game/flow/GameManager.h"
#include "game/items/ItemsFeature.h"
#include "game/merchant/MerchantFeature.h"
#include "game/missions/MissionsFeature.h"
#include "game/offers/OffersFeature.h"
#include "game/options/OptionsFeature.h"
#include "game/save/UserDataManager.h"
#include "game/sea/SeaFeature.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/stores/StoresFeature.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"

namespace GameScene {
namespace {

// Every feature of the game, in build order. Adding a feature is its folder and one row.
using BuildStep = void (*)(BuildContext&);
// clang-format off
constexpr BuildStep kFeatures[] = {
    SeaFeature::Build,
    DockFeature::Build,
    EventsFeature::Build,
    MerchantFeature::Build,
    StoresFeature::Build,
    AquariumFeature::Build,
    MissionsFeature::Build,
    ItemsFeature::Build,
    OffersFeature::Build,
    DriftFeature::Build,
    OptionsFeature::Build,
};
// clang-format on

void ConfigureSdk(const Settings& settings) {
    std::string error;
    engine::sdk::SdkConfig sdkConfig;
    sdkConfig.saveDir = settings.saveDir;
    sdkConfig.interactive = !settings.headless;
    // A failed configuration is only logged; the build carries on and still reads the SDK settings
    // later.
    if (!engine::sdk::Sdk::Configure(sdkConfig, &error)) engine::Log::Error("SDK settings: " + error);
}

// The UI camera, the canvas and the loading screen, the first screen shown.
engine::Transform& BuildCanvas(engine::Scene& scene, UIManager& uiManager) {
    engine::GameObject* cameraObject = scene.CreateGameObject("UICamera");
    auto* uiCamera = cameraObject->AddComponent<engine::Camera>();
    uiCamera->orthographic = true;
    uiCamera->cullingMask = 0;  // draws nothing itself: the canvas is an overlay
    uiCamera->clearFlags = engine::CameraClearFlags::Nothing;
    uiCamera->depth = 100.0f;
    uiManager.uiCam = uiCamera;

    engine::GameObject* canvasObject = scene.CreateUIObject("UICanvas");
    uiManager.uiCanvas = canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Transform& canvas = canvasObject->transform();

    engine::GameObject* loading = UIFactory::Create("UILoading", &canvas, UIFactory::Placement::Stretch());
    auto* uiLoading = loading->AddComponent<UILoading>();
    uiLoading->Build();
    // The screen list is indexed by the GameStep value, so the loading screen must sit in the slot
    // of GameStep::Loading.
    uiManager.uis[ToInt(GameStep::Loading)] = uiLoading;
    return canvas;
}

}  // namespace

// Needs a current scene: the pointer is dereferenced without a check.
void Build(const Settings& settings) {
    engine::Scene& scene = *engine::Scene::Current();
    // Must come before the first CreateIn, so that the reset cannot touch the services made below.
    ServiceSingletonRegistry::ResetAll();
    ConfigureSdk(settings);

    GameManager* gameManager = GameManager::CreateIn(scene);
    DataManager* dataManager = DataManager::CreateIn(scene);
    UserDataManager::CreateIn(scene);
    UIManager* uiManager = UIManager::CreateIn(scene);
    InputManager::CreateIn(scene);
    AdManager::CreateIn(scene);
    Varnel::Analytics::CreateIn(scene);
    EffectManager::CreateIn(scene);
    SpriteManager::CreateIn(scene);
    CSVReader::CreateIn(scene);
    EconomyLedger::CreateIn(scene);
    SoundManager::CreateIn(scene);
    // Replaces the member's default token, so it has to follow ConfigureSdk.
    gameManager->attributionAppToken = engine::sdk::Sdk::Settings().attributionAppToken;

    engine::SceneRoot* sea = engine::SceneRoot::Create(scene, "InGame", "SeaCamera");
    engine::SceneRoot* aquarium = engine::SceneRoot::Create(scene, "Aquarium", "AquariumCamera");
    // Set before the features run, because the session they receive answers SeaRoot and
    // AquariumRoot from these two handles.
    gameManager->ingameScene = &sea->gameObject();
    gameManager->aquariumScene = &aquarium->gameObject();
    engine::Transform& canvas = BuildCanvas(scene, *uiManager);

    // A reference, not a copy: the context carries this same registry, so entries added by the
    // features are visible here afterwards.
    FeatureRegistry& registry = gameManager->Registry();
    BuildContext context{scene,      settings,          *gameManager,           gameManager->Signals(),
                         *uiManager, sea->gameObject(), aquarium->gameObject(), canvas,
                         registry};
    for (BuildStep build : kFeatures) build(context);

    std::string popupError;
    // Read only after the last feature has run, since a popup registered later would be missing
    // from this list. An error is recorded, yet the framework is still built from the rows
    // returned.
    const std::vector<PopupRow> popups = registry.PopupsInTypeOrder(&popupError);
    if (!popupError.empty()) gameManager->SetFatalError("Popups: " + popupError);
    UIBuilder::BuildFramework(*uiManager, &canvas, popups);
    // The currency bar shows the alerts.
    if (UIGlobal* global = uiManager->UIGlobal())
        gameManager->Signals().Alert.Connect(*global, [](UIGlobal& bar, AlretType type) { bar.Alret(type); });
    // Without a sea HUD the registered slots are simply not placed.
    if (UIInGame* hud = uiManager->GetUI<UIInGame>()) hud->SetSlots(registry.HudSlots());
    for (const auto& step : registry.LateSteps()) step();

    // The data service reports a table it cannot use; the game manager stops the start-up.
    engine::Handle<GameManager> game(gameManager);
    dataManager->onLoadError = [game](const std::string& message) {
        if (GameManager* g = game.Get()) g->SetFatalError(message);
    };

    sea->Activate();
}

}  // namespace GameScene
