/*
 * Drives start-up as a chain of callbacks and then opens the first stage. The ad SDK, the
 * analytics and a short delay lead to the load chain, whose steps run strictly one after another,
 * since each completion starts the next. The publisher SDK reports on a separate path that the
 * chain does not wait for. Callbacks given to other services hold a weak handle to the manager and
 * do nothing once it is gone. The step counters feed the loading bar until the load is complete.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Publisher.h"
#include "game/aquarium/AquariumManager.h"
#include "game/core/InputManager.h"
#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIManager.h"

float GameManager::FixedDelataTime = 0.02f;

namespace {
// The water of a stage before any stage exists: the stage defaults.
const engine::Color kDefaultGradientTop(0.0f, 0.3098f, 1.0f, 1.0f);
const engine::Color kDefaultGradientBot(0.0117f, 0.5921f, 1.0f, 1.0f);
}  // namespace

bool GameManager::Init() {
    // A duplicate copy stops here, before it touches the engine settings.
    if (!ServiceSingleton::Init()) return false;
    if (engine::Engine* running = engine::Engine::Current()) {
        running->SetTargetFrameRate(60);
        running->SetScreenSleepTimeout(-1);  // never dim the screen while playing
    }
    return true;
}

// Start-up

void GameManager::OnGameStart() {
    GameManager* game = instance();
    if (!game) return;
    game->currentGameStep = GameStep::Loading;
    UIManager::instance()->SetUI(GameStep::Loading, {});
    engine::RenderSettings::Active().fog = false;
    if (engine::GameObject* aquarium = game->aquariumScene.Get()) aquarium->SetActive(false);
    // Tested before the load chain starts; the flag is kept until LoadComplete, where the user
    // data is loaded and can take the first-install values.
    if (!engine::Prefs::HasKey("GameData")) {
        game->firstInstall = true;
        engine::Log::Info("ABTest Check");
    }
    engine::Log::Info("OnGameStart");
    // The SDKs may answer after the manager is destroyed, so the callbacks keep a weak handle
    // instead of `this`.
    engine::Handle<GameManager> self(game);
    AdManager::instance()->InitializeAds([self](bool appTracking) {
        if (GameManager* g = self.Get()) g->OnAdsReady(appTracking);
    });
    engine::sdk::Publisher::Get().OnInitialized([self] {
        if (GameManager* g = self.Get()) g->OnPublisherReady();
    });
}

void GameManager::OnAdsReady(bool appTracking) {
    engine::Log::Info("Ad SDK Initialized");
    ++startupStepsDone;
    engine::Handle<GameManager> self(this);
    Varnel::Analytics::instance()->Initialize(appTracking, [self] {
        if (GameManager* g = self.Get()) g->OnAnalyticsReady();
    });
}

void GameManager::OnAnalyticsReady() {
    engine::Log::Info("Analytics Initialized");
    ++startupStepsDone;
    AdManager::instance()->LoadAds();
    // The manager is looked up again when the delay ends. Load ignores its argument, hence the
    // null: the end of the chain is LoadComplete, not a callback of the caller.
    Delay(0.5f, [] {
        if (GameManager* g = GameManager::instance()) g->Load(nullptr);
    });
}

void GameManager::OnPublisherReady() {
    engine::Log::Info("Publisher SDK Initialized");
    Varnel::AnalyticsCatalog::PublisherGameStart();
    Varnel::Analytics::instance()->InitAttribution(attributionAppToken);
}

void GameManager::Load(std::function<void()>) {
    engine::Log::Info("GameManager Initialize");
    // Each step is bound to the service's instance at the moment it runs.
    std::vector<LoadStep> loadList = {
        [](std::function<void()> done) { DataManager::instance()->Load(std::move(done)); },
        [](std::function<void()> done) { UserDataManager::instance()->Load(std::move(done)); },
        [](std::function<void()> done) { UIManager::instance()->Load(std::move(done)); },
        [](std::function<void()> done) { InputManager::instance()->Load(std::move(done)); },
        [](std::function<void()> done) { AquariumManager::instance()->Load(std::move(done)); },
        [](std::function<void()> done) { PlayerController::instance()->Load(std::move(done)); },
    };
    // Progress counts from zero for this run of the chain.
    loadStepsDone = 0;
    LoadProcess(std::move(loadList));
}

void GameManager::LoadProcess(std::vector<LoadStep> loadList) {
    if (loadList.empty()) {
        LoadComplete();
        return;
    }
    // Copied out of the list, because the list is moved into the completion below while this step
    // is still being called.
    LoadStep first = loadList.front();
    engine::Handle<GameManager> self(this);
    // The completion owns the remaining steps, so the chain lives only as long as the running step
    // keeps it. Each step must call it exactly once: without the call the start-up stays at that
    // step. A step that completes at once simply nests the next one inside its own call.
    first([self, rest = std::move(loadList)]() mutable {
        GameManager* game = self.Get();
        if (!game) return;
        // The finished step is still at the front of the list and must go, or it would run again.
        rest.erase(rest.begin());
        ++game->loadStepsDone;
        game->LoadProcess(std::move(rest));
    });
}

float GameManager::LoadProgress() const {
    if (loadComplete) return 1.0f;
    // The two SDK start-ups count as steps too: they are most of the wait on a phone.
    constexpr int kStartupSteps = 2, kChainSteps = 6;
    // With both SDK steps and three services done this gives 5 / 8 = 0.625. A service added to the
    // chain in Load must also be added to kChainSteps, or the bar passes 1.
    return static_cast<float>(startupStepsDone + loadStepsDone) /
           static_cast<float>(kStartupSteps + kChainSteps);
}

void GameManager::LoadComplete() {
    engine::Log::Info("GameManager Complete");
    UserDataManager* user = UserDataManager::instance();
    if (firstInstall) {
        // Cleared here, so IsFirstInstall answers true only between OnGameStart and this point.
        firstInstall = false;
        user->SetABTest(1);
        user->SetYesterDay();
    }
    prevPlayerSaveTime = engine::Time::time();
    prevStageSaveTime = engine::Time::time();
    std::optional<StageSaveData> stageSaveData = user->GetStageSaveData();
    // Zone data belongs to one stage, so data saved for a different stage is emptied; loadFishData
    // is taken over either way.
    if (stageSaveData && stageSaveData->stageNo != CurrentStageNo_Real()) stageSaveData->fishZoneData.clear();
    ApplyWaterColors(kDefaultGradientTop, kDefaultGradientBot);
    if (stageSaveData) {
        fishZoneData = stageSaveData->fishZoneData;
        loadFishData = stageSaveData->loadFishData;
    }
    // Set before GameStart, so the load already counts as complete when the UI changes to InGame.
    loadComplete = true;
    GameStart();
}

// Game flow

int GameManager::CurrentStageNo_Real() const {
    // The saved number counts from 0 and the result from 1: a saved 4 is stage 5. Testing
    // IsInstance first keeps this query from creating the service.
    return UserDataManager::IsInstance() ? UserDataManager::instance()->StageNo() + 1 : 1;
}

int GameManager::CurrentGoldStageNo() const {
    // -1 stands for no golden stage; GameStart takes 0 and above as golden.
    return UserDataManager::IsInstance() ? UserDataManager::instance()->GoldenStage() : -1;
}

void GameManager::GameStart() {
    UserDataManager* user = UserDataManager::instance();
    bool golden = CurrentGoldStageNo() >= 0;
    int attempt = user->Attempt();
    // The first attempt also opens the progression; every attempt is a level start.
    Varnel::AnalyticsCatalog::StageStarted(CurrentStageNo_Real(), golden, attempt);
    // Stored after the report, so the analytics get the number before the increase: a saved 0 is
    // reported as 0 and kept as 1.
    user->SetAttempt(attempt + 1);
    currentGameStep = GameStep::InGame;
    UIManager::instance()->SetUI(GameStep::InGame, {});
}

void GameManager::ApplyWaterColors(const engine::Color& top, const engine::Color& bottom) {
    engine::Shader::SetGlobalColor("_WaterGradientTopColor", top);
    engine::Shader::SetGlobalColor("_WaterGradientBotColor", bottom);
    if (engine::Camera* camera = engine::Camera::main()) camera->backgroundColor = bottom;
}

engine::RoutineHandle GameManager::Delay(float time, std::function<void()> action) {
    return StartRoutine(engine::DelayedCall(time, std::move(action)));
}

void GameManager::SetFatalError(const std::string& message) {
    // The first reason wins; later errors are often only its consequences, and they are neither
    // stored nor logged here.
    if (fatalError) return;
    fatalError = message;
    engine::Log::Error(message);
}

void GameManager::FixedUpdate() {
    FixedDelataTime = engine::Time::fixedDeltaTime();
}
