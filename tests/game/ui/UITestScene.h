/*
 * Gives each UI test a fresh world and removes it afterwards. SetUp resets the singletons, opens
 * an empty save, creates the engine and the services, and builds the canvas with its roots before
 * UIBuilder adds the framework and Load runs. The roots report to one journal, which SetUp clears
 * at the end, so a test finds only entries caused by its own calls. Derived fixtures call this
 * SetUp first and then add to the scene or replace parts of it.
 */
#pragma once
// A small game UI for the tests: the UI camera and canvas, four recording screen roots,
// the whole framework of UIBuilder, the UI services and a save folder of its own.

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/aquarium/AquariumFeature.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/DataManager.h"
#include "game/events/EventsFeature.h"
#include "game/missions/MissionsFeature.h"
#include "game/offers/OffersFeature.h"
#include "game/options/OptionsFeature.h"
#include "game/save/UserDataManager.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

// Every popup the features register, in PopupType order (empty unless each type has one).
inline std::vector<PopupRow> AllPopupRows() {
    // The rows are gathered feature by feature and then put in type order, so a row's index
    // matches its slot in the manager's popups.
    FeatureRegistry registry;
    for (auto rows : {AquariumFeature::Popups(), EventsFeature::Popups(), MissionsFeature::Popups(),
                      OffersFeature::Popups(), OptionsFeature::Popups()})
        for (const PopupRow& row : rows) registry.AddPopup(row);
    return registry.PopupsInTypeOrder(nullptr);
}

// Appends "Enter <name>" / "Exit <name>" to a shared journal.
class RecordingRoot : public UIRoot {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    void Initialize() override { Note("Init"); }
    void OnEnter(const UIParameters&) override { Note("Enter"); }
    void OnExit() override { Note("Exit"); }

private:
    // Writes entries such as "Enter InGame". A root without a journal stays silent instead of
    // failing.
    void Note(const char* what) {
        if (journal) journal->push_back(std::string(what) + " " + label);
    }
};

class UITestScene : public ::testing::Test {
protected:
    explicit UITestScene(engine::EngineOptions options = {}) : engineOptions(options) {}

    void SetUp() override {
        // Singletons may remain from an earlier test in the same process, so they go before the
        // new services are created.
        ServiceSingletonRegistry::ResetAll();
        // A fixed seed gives each test the same random sequence on every run.
        engine::Random::InitState(7);
        // The process id and test name keep tests that run at the same time apart, and removing
        // the folder first makes the save start empty.
        saveDir = std::filesystem::temp_directory_path() /
                  ("reel_ui_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        ASSERT_TRUE(engine::Prefs::Open(saveDir / "prefs.sqlite3"));
        engine = std::make_unique<engine::Engine>(engineOptions);
        // Init is needed only when something is drawn. With DisplayMode::None the engine runs
        // frames without a GL context.
        if (engineOptions.display.mode != engine::DisplayMode::None) {
            std::string error;
            ASSERT_TRUE(engine->Init(&error)) << "no off-screen GL context: " << error;
        }
        engine::Scene& scene = engine->scene();

        ui = scene.CreateGameObject("UIManager")->AddComponent<UIManager>();
        save = scene.CreateGameObject("UserDataManager")->AddComponent<UserDataManager>();
        // The popups read the game's tables (the aquarium's capacity popup opens only below its top level).
        engine::Assets::SetRoot(REEL_SOURCE_DIR "/assets");
        scene.CreateGameObject("DataManager")->AddComponent<DataManager>()->Load(nullptr);
        scene.CreateGameObject("EffectManager")->AddComponent<EffectManager>();
        scene.CreateGameObject("SpriteManager")->AddComponent<SpriteManager>();

        engine::GameObject* cameraObject = scene.CreateGameObject("UICamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // With an empty mask and no clearing, this camera draws no scene objects and keeps the
        // picture already there.
        camera->cullingMask = 0;
        camera->clearFlags = engine::CameraClearFlags::Nothing;
        camera->depth = 100.0f;
        ui->uiCam = camera;
        engine::GameObject* canvasObject = scene.CreateUIObject("UICanvas");
        ui->uiCanvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        canvas = &canvasObject->transform();

        // The order follows GameStep, because the index is also the slot in ui->uis. The loop runs
        // to GameStepCount, so a new step needs a label here.
        const char* labels[] = {"Loading", "InGame", "NextMap", "Aquarium"};
        for (int i = 0; i < UIManager::GameStepCount; ++i) {
            engine::GameObject* object =
                UIFactory::Create(std::string("UI") + labels[i], canvas, UIFactory::Placement::Stretch());
            auto* root = object->AddComponent<RecordingRoot>();
            root->label = labels[i];
            root->journal = &journal;
            roots.push_back(root);
            ui->uis[static_cast<size_t>(i)] = root;
        }
        UIBuilder::BuildFramework(*ui, canvas, AllPopupRows());
        ui->aquariumParticle = AquariumFeature::BuildBackgroundParticles(nullptr);
        engine->RunFrame();  // lays the canvas out for the screen
        // Load measures the canvas, so it has to come after the frame that gave the canvas its
        // size.
        ui->Load(nullptr);
        journal.clear();
    }

    void TearDown() override {
        // The order matters: the scene's objects go while the engine and the singletons still
        // exist, and the save is closed before its folder is deleted.
        engine->scene().Clear();
        engine.reset();
        ServiceSingletonRegistry::ResetAll();
        engine::Prefs::Close();
        std::filesystem::remove_all(saveDir);
    }

    // Looks at the slots themselves rather than at CurrentPopup, so a popup left active by mistake
    // shows up. Empty slots are skipped, and the result follows slot order.
    std::vector<UIPopup*> ShownPopups() const {
        std::vector<UIPopup*> shown;
        for (const auto& popup : ui->popups)
            if (popup.Get() && popup->gameObject().activeSelf()) shown.push_back(popup.Get());
        return shown;
    }

    engine::EngineOptions engineOptions;
    std::unique_ptr<engine::Engine> engine;
    std::filesystem::path saveDir;
    // The scene owns the objects behind these pointers, so they are valid only until TearDown
    // clears it.
    UIManager* ui = nullptr;
    UserDataManager* save = nullptr;
    engine::Transform* canvas = nullptr;
    std::vector<RecordingRoot*> roots;
    std::vector<std::string> journal;
};
