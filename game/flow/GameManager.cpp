#include "game/flow/GameManager.h"

#include "game/missions/MissionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRoot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Publisher.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/core/Feature.h"
#include "game/core/InputManager.h"
#include "game/data/DataManager.h"
#include "game/events/Item_Character.h"
#include "game/items/ItemManager.h"
#include "game/offers/OffersManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/SeaModels.h"
#include "game/sea/Stage.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/stores/UIUpgrade.h"
#include "game/ui/Effect.h"
#include "game/ui/EffectManager.h"
#include "game/ui/Tween.h"  // CameraFollow holds a handle to its time-scale tween
#include "game/ui/UIDebug.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace {
// The water of a stage before any stage exists: the stage defaults.
const engine::Color kDefaultGradientTop(0.0f, 0.3098f, 1.0f, 1.0f);
const engine::Color kDefaultGradientBot(0.0117f, 0.5921f, 1.0f, 1.0f);

// The currency bar, or null after reporting whichever of its owners is missing.
UIGlobal* CurrencyBar(std::string_view call) {
    // Feature::Owner gets the call's name for its report, so the caller only has to handle null.
    UIManager* ui = Feature::Owner<UIManager>(call);
    if (!ui) return nullptr;
    if (UIGlobal* global = ui->UIGlobal()) return global;
    Feature::Absent("UIGlobal", call);
    return nullptr;
}

// Redraws one counter from the stored balance and changes no balance itself. Anything but Gem is
// drawn as money.
void RefreshCurrency(PriceType priceType) {
    if (UIGlobal* global = CurrencyBar(priceType == PriceType::Gem ? "RefreshGem" : "RefreshGold"))
        priceType == PriceType::Gem ? global->RefreshGem() : global->RefreshGold();
}

void ShowMissionButton(bool visible) {
    UIManager* ui = Feature::Owner<UIManager>("SetMissionButtonVisible");
    // The two failures are kept apart: a missing UIManager goes through Feature::Owner, so the
    // second branch reports the screen only when the manager exists.
    if (UIInGame* hud = ui ? ui->GetUI<UIInGame>() : nullptr)
        hud->SetMissionButtonVisible(visible);
    else if (ui)
        Feature::Absent("UIInGame", "SetMissionButtonVisible");
}
}  // namespace

bool GameManager::Init() {
    // When the base refuses this instance, the engine's settings are left untouched.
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
    // A store that cannot answer is no first install; the load stops on it with the reason.
    const engine::PrefsRead gameData = engine::Prefs::Read("GameData");
    // Three outcomes are told apart: a failed read, a read that found no value, and a stored
    // value. Only the second marks a first install, so an unreadable save is not taken for a new
    // player and set up afresh.
    if (!gameData.Failed() && !gameData.value) {
        game->firstInstall = true;
        engine::Log::Info("ABTest Check");
    }
    engine::Log::Info("OnGameStart");
    // The SDKs answer later, perhaps when this object is gone, so the callbacks go through a
    // handle and drop the answer in that case.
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
    // Counted when the ad SDK has answered, not when it was asked, so the progress bar moves on
    // finished work.
    ++startupStepsDone;
    engine::Handle<GameManager> self(this);
    Varnel::Analytics::instance()->Initialize(appTracking, [self] {
        if (GameManager* g = self.Get()) g->OnAnalyticsReady();
    });
}

void GameManager::OnAnalyticsReady() {
    engine::Log::Info("Analytics Initialized");
    ++startupStepsDone;
    // Ads are requested only once analytics is up, so the ad chain and the load stay in a fixed
    // order: ad SDK, analytics, ads, load.
    AdManager::instance()->LoadAds();
    // The instance is looked up again when the delay ends, so nothing captured here can have gone
    // stale.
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
    // Reset so that LoadProgress counts this run of the chain from its beginning.
    loadStepsDone = 0;
    LoadProcess(std::move(loadList));
}

// Runs the first step and hands it a callback that removes that step and calls this method with
// the rest, until the list is empty. Each step must call done exactly once: without the call the
// load stays where it is, and a second call would erase from a list already moved away.
void GameManager::LoadProcess(std::vector<LoadStep> loadList) {
    if (loadList.empty()) {
        LoadComplete();
        return;
    }
    // A copy, because the callback erases the step from the list, possibly while the step is still
    // running.
    LoadStep first = loadList.front();
    engine::Handle<GameManager> self(this);
    // The lambda is mutable because it changes its own captured list.
    first([self, rest = std::move(loadList)]() mutable {
        GameManager* game = self.Get();
        if (!game) return;
        rest.erase(rest.begin());
        ++game->loadStepsDone;
        game->LoadProcess(std::move(rest));
    });
}

// A fraction from 0 to 1 for the loading screen. With both SDKs up and three of the six services
// loaded it gives 5 / 8 = 0.625. The first line pins it to 1 once play can start.
float GameManager::LoadProgress() const {
    if (loadComplete) return 1.0f;
    // The two SDK start-ups count as steps too: they are most of the wait on a phone.
    constexpr int kStartupSteps = 2, kChainSteps = 6;
    return static_cast<float>(startupStepsDone + loadStepsDone) /
           static_cast<float>(kStartupSteps + kChainSteps);
}

void GameManager::LoadComplete() {
    engine::Log::Info("GameManager Complete");
    UserDataManager* user = UserDataManager::instance();
    // A first start can be cut short after its record is written and before this setup: the
    // group, which only this setup sets, tells that the setup is still to do.
    if (firstInstall || user->ABTest() == 0) {
        firstInstall = false;
        user->SetFirstStartSetup();
    }
    prevPlayerSaveTime = engine::Time::time();
    prevStageSaveTime = engine::Time::time();
    std::optional<StageSaveData> stageSaveData = user->GetStageSaveData();
    if (stageSaveData) CheckStageSaveData(*stageSaveData);
    if (stageSaveData && stageSaveData->stageNo != CurrentStageNo_Real()) stageSaveData->fishZoneData.clear();
    LoadStage(stageSaveData);
    if (CurrentStage())
        GradientWater(true);
    else
        ApplyWaterColors(kDefaultGradientTop, kDefaultGradientBot);
    PlayerController* player = PlayerController::instance();
    std::optional<PlayerSaveData> pose = user->GetPlayerSaveData();
    if (pose && !IsInsideStage(pose->playerPosition)) {
        user->KeepStoredAside(SaveKey::PlayerSaveData, "playerPosition outside the stage's buoys");
        pose.reset();
    }
    player->Initialize(pose);
    if (stageSaveData) {
        fishZoneData = stageSaveData->fishZoneData;
        loadFishData = stageSaveData->loadFishData;
        // A bottomless-hold boost lets a load grow past the boat's capacity up to its fish
        // slots, and such a load is restored whole. More fish than the slots cannot come from
        // play; each would be made and dropped.
        Boat* boat = player->CurBoat();
        const ::FishingLoad* load = boat ? boat->FishingLoad() : nullptr;
        if (load && loadFishData.size() > static_cast<size_t>(load->SettingCount()))
            if (const int fits = SmallestOwnedBoatHolding(loadFishData.size()); fits >= 0) {
                // A load is saved on a boat that holds it (a smaller boat takes only what fits),
                // so a selected boat too small for it is one a repair of the game record put
                // back: the load sails on again in the owned boat that holds it.
                engine::Log::Error("GameManager: the saved load of " + std::to_string(loadFishData.size()) +
                                   " fish does not fit the selected boat " + std::to_string(user->BoatNo()) +
                                   "; boat " + std::to_string(fits) + ", which holds it, is selected");
                user->SetBoatNo(fits);
                player->RefreshBoat(fits);
                boat = player->CurBoat();
                load = boat ? boat->FishingLoad() : nullptr;
            }
        const int most = load ? load->SettingCount() : GetBoatCapacity();
        if (most >= 0 && loadFishData.size() > static_cast<size_t>(most)) {
            user->KeepStoredAside(SaveKey::StageSaveData,
                                  "loadFishData of " + std::to_string(loadFishData.size()) +
                                      " fish, more than the boat's " + std::to_string(most) + " fish slots");
            loadFishData.resize(static_cast<size_t>(most));
        }
        if (boat && !loadFishData.empty()) boat->SetStageSaveData(loadFishData);
    }
    loadComplete = true;
    GameStart();
    if (CameraFollow::IsInstance()) CameraFollow::instance()->FollowStart(&player->transform(), true);
    InstanceRvReward();
}

int GameManager::SmallestOwnedBoatHolding(size_t fish) const {
    const std::vector<SeaModels::BoatLook> looks = SeaModels::BoatLooks();
    int best = -1, bestSlots = 0;
    for (int no : UserDataManager::instance()->GetItemUserData().boatList) {
        const ShopItemData* item = DataManager::instance()->GetShopItemData(ShopItemType::Ship, no);
        if (!item) continue;
        auto look = std::find_if(looks.begin(), looks.end(), [&](const SeaModels::BoatLook& candidate) {
            return candidate.prefabName == item->PrefabName;
        });
        if (look == looks.end()) continue;
        const int slots = look->SlotCount();
        if (static_cast<size_t>(slots) >= fish && (best < 0 || slots < bestSlots))
            best = no, bestSlots = slots;
    }
    return best;
}

void GameManager::CheckStageSaveData(StageSaveData& saved) {
    std::string faults;
    auto note = [&faults](const std::string& what) { faults += (faults.empty() ? "" : ", ") + what; };
    // Stage numbers as shown (1-based); the stage left for the next one is saved too.
    if (saved.stageNo < 0 || saved.stageNo > CurrentStageNo_Real()) {
        note("stageNo " + std::to_string(saved.stageNo));
        saved.stageNo = 0;
        saved.fishZoneData.clear();
    }
    // More zones than any stage has, or a count below zero, cannot come from play: the stage's
    // fish start anew.
    constexpr size_t mostZones = 64;
    const bool negative = std::any_of(saved.fishZoneData.begin(), saved.fishZoneData.end(),
                                      [](int count) { return count < 0; });
    if (negative || saved.fishZoneData.size() > mostZones) {
        note(negative ? "fishZoneData with a count below zero"
                      : "fishZoneData of " + std::to_string(saved.fishZoneData.size()) + " zones");
        saved.fishZoneData.clear();
    }
    std::vector<int> known;
    std::string unknown;
    for (int fishNo : saved.loadFishData) {
        if (DataManager::instance()->GetFishData(static_cast<FishType>(fishNo)))
            known.push_back(fishNo);
        else
            unknown += (unknown.empty() ? "" : " ") + std::to_string(fishNo);
    }
    if (!unknown.empty()) {
        note("loadFishData with fish the tables do not have (" + unknown + ")");
        saved.loadFishData = std::move(known);
    }
    if (!faults.empty()) UserDataManager::instance()->KeepStoredAside(SaveKey::StageSaveData, faults);
}

// Game flow

bool GameManager::IsInsideStage(const engine::Vector3& position) const {
    Stage* stage = CurrentStage();
    if (!stage) return true;
    // The buoys fence the stage; a stage without any has no edge to be outside of.
    bool any = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (const auto& line : stage->bouyLineManagers) {
        const engine::GameObject* chain = line.Get();
        // A line whose object is gone adds nothing to the box.
        if (!chain) continue;
        const engine::Transform& parent = chain->transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            const engine::Vector3 p = parent.GetChild(i)->position();
            // The first buoy sets all four bounds. Starting from the zeros instead would stretch
            // the box to the centre even when the buoys lie off to one side.
            minX = any ? std::min(minX, p.x) : p.x;
            maxX = any ? std::max(maxX, p.x) : p.x;
            minZ = any ? std::min(minZ, p.z) : p.z;
            maxZ = any ? std::max(maxZ, p.z) : p.z;
            any = true;
        }
    }
    return !any || (position.x >= minX && position.x <= maxX && position.z >= minZ && position.z <= maxZ);
}

// The stage number as counted from 1, which keeps growing after the templates repeat. Saves and
// analytics use this one.
int GameManager::CurrentStageNo_Real() const {
    return UserDataManager::IsInstance() ? UserDataManager::instance()->StageNo() + 1 : 1;
}

// The index into goldenStageList while a golden stage is being played; a negative value means a
// normal stage.
int GameManager::CurrentGoldStageNo() const {
    return UserDataManager::IsInstance() ? UserDataManager::instance()->GoldenStage() : -1;
}

Stage* GameManager::CurrentStage() const {
    return currentStage.Get();
}
Stage* GameManager::PrevStage() const {
    return prevStage.Get();
}

// The template index, counted from 0 and wrapped: with 10 templates, stored stage 12 plays
// template 2. An empty list gives 0, which also avoids a division by zero.
int GameManager::CurrentStageNo() const {
    const int count = MaxStageCount();
    const int stageNo = UserDataManager::IsInstance() ? UserDataManager::instance()->StageNo() : 0;
    return count > 0 ? stageNo % count : 0;
}

// Finds the golden stage that follows the current template, or -1. The comparison uses the wrapped
// number, so a golden stage comes round again with each pass through the templates.
int GameManager::GetGoldenStageNo() const {
    for (size_t i = 0; i < goldenStageList.size(); ++i)
        if (goldenStageList[i].AfterStageNo == CurrentStageNo()) return static_cast<int>(i);
    return -1;
}

// An index outside the list gives an empty path, so the -1 of GetGoldenStageNo can be passed
// straight in.
std::string GameManager::GetGoldenStage(int no) const {
    return no >= 0 && no < static_cast<int>(goldenStageList.size()) ? goldenStageList[no].Stage
                                                                    : std::string();
}

std::string GameManager::LogStageString(int over) const {
    return Varnel::AnalyticsCatalog::LogStageString(CurrentStageNo_Real(), CurrentGoldStageNo(), over);
}

void GameManager::Next() {
    UserDataManager* user = UserDataManager::instance();
    // The stage raised and its record cleared at once: a passage is never undone.
    UserDataManager::Transaction together(*user);
    // Logged before the writes, so a check of the saves knows a passage was under way.
    engine::Log::Info("Stage " + std::to_string(CurrentStageNo_Real()) + " passed");
    user->ClearSave();
    fishZoneData.clear();
    Boat* boat = PlayerController::IsInstance() ? PlayerController::instance()->CurBoat() : nullptr;
    ::FishingLoad* load = boat ? boat->FishingLoad() : nullptr;
    // Fish still on board (or sold and not yet paid) stay saved under the stage being left.
    if (load && !load->GetStageSaveData().empty()) StageSave(true, true);
    const bool golden = CurrentGoldStageNo() >= 0;
    Varnel::AnalyticsCatalog::StageCleared(CurrentStageNo_Real(), golden, user->Attempt());
    if (golden)
        user->SetGoldenStage(-1);
    else
        user->SetStageNo(user->StageNo() + 1);
    user->SetAttempt(0);
    user->SetEnableRescue(true);
    user->SetStageRewardStar(true);
    if (CurrentStageNo_Real() > 2) user->SetNextRescueCharacter();
    currentGameStep = GameStep::NextMap;
    UIManager::instance()->SetUI(GameStep::NextMap, {});
    if (Stage* stage = CurrentStage()) stage->Next();
    LoadStage(std::nullopt);
}

void GameManager::RebuildStage() {
    UserDataManager::instance()->ClearSave();
    fishZoneData.clear();
    if (Stage* current = currentStage.Get()) {
        current->gameObject().scene().Destroy(&current->gameObject());
        currentStage.Reset();
    }
    if (Stage* previous = prevStage.Get()) {
        previous->gameObject().scene().Destroy(&previous->gameObject());
        prevStage.Reset();
    }
    LoadStage(std::nullopt);
    GameStart();
    GradientWater(true);
    if (!PlayerController::IsInstance()) return;
    PlayerController* player = PlayerController::instance();
    player->Teleport(0.0f, 0.0f);
    if (engine::Transform* rotate = player->Rotate())
        rotate->SetRotation(engine::Quat::LookRotation(engine::Vec::Forward));
    if (CameraFollow::IsInstance()) CameraFollow::instance()->FollowStart(&player->transform(), true);
}

void GameManager::EnterGoldenStage() {
    // Stored first, because LoadStage picks its template by this index.
    UserDataManager::instance()->SetGoldenStage(GetGoldenStageNo());
    engine::Handle<GameManager> self(this);
    auto middle = [self] {
        GameManager* game = self.Get();
        if (!game) return;
        // LoadStage is about to put the current stage into prevStage. A stage still held there
        // would lose its last handle here and stay in the scene.
        if (Stage* previous = game->prevStage.Get()) {
            previous->gameObject().scene().Destroy(&previous->gameObject());
            game->prevStage.Reset();
        }
        game->LoadStage(std::nullopt);
        game->GameStart();
        // The colours are set at once: GameStart has just destroyed the previous stage, so there
        // is nothing left to blend from.
        game->GradientWater(true);
        if (!PlayerController::IsInstance()) return;
        PlayerController* player = PlayerController::instance();
        // LoadStage has shifted the boat along with the old stage, so it is put at the centre
        // outright. Its height is kept.
        player->transform().SetPosition(engine::Vector3(0.0f, player->transform().position().y, 0.0f));
        if (engine::Transform* rotate = player->Rotate())
            rotate->SetRotation(engine::Quat::LookRotation(engine::Vec::Forward));
        if (CameraFollow::IsInstance()) CameraFollow::instance()->FollowStart(&player->transform(), true);
    };
    ::UITransition* transition = UIManager::IsInstance() ? UIManager::instance()->UITransition() : nullptr;
    // With a transition screen the swap is handed over to run as its middle step; without one it
    // runs at once.
    if (transition)
        transition->SetTransition(middle, nullptr);
    else
        middle();
}

void GameManager::LoadStage(const std::optional<StageSaveData>& stageSaveData) {
    prevStage = currentStage;
    int gold = CurrentGoldStageNo();
    // A saved golden stage the list does not have would play a normal stage as a golden
    // one, and clearing it would not advance the stage.
    if (gold != -1 && (gold < 0 || gold >= static_cast<int>(goldenStageList.size()))) {
        UserDataManager* user = UserDataManager::instance();
        user->KeepStoredAside(SaveKey::GameData,
                              "GoldenStageNo " + std::to_string(gold) + ", not one of the " +
                                  std::to_string(goldenStageList.size()) + " golden stages");
        user->SetGoldenStage(-1);
        gold = -1;
    }
    std::string path;
    if (gold >= 0 && gold < static_cast<int>(goldenStageList.size()))
        path = goldenStageList[gold].Stage;
    else if (!stageList.empty())
        path = stageList[CurrentStageNo()];
    if (path.empty()) {
        engine::Log::Error("GameManager LoadStage: no stage template for stage " +
                           std::to_string(CurrentStageNo_Real()));
        return;
    }
    engine::GameObject* root = ingameScene.Get();
    engine::GameObject* object = engine::Prefabs::Instantiate(path, root ? &root->transform() : nullptr);
    Stage* stage = object ? object->GetComponent<Stage>() : nullptr;
    if (!stage) return;
    currentStage = stage;
    if (Stage* previous = prevStage.Get()) {
        previous->Clear();
        previous->transform().SetPosition(previous->transform().position() - nextStagePosition);
        if (PlayerController::IsInstance()) {
            engine::Transform& player = PlayerController::instance()->transform();
            player.SetPosition(player.position() - nextStagePosition);
            // The camera moves with the boat, so the view goes on without a jump.
            if (CameraFollow::IsInstance())
                if (engine::Transform* camera = CameraFollow::instance()->CameraTransform())
                    camera->SetPosition(camera->position() - nextStagePosition);
        }
    }
    if (stageSaveData && !stageSaveData->fishZoneData.empty())
        stage->Initialize(stageSaveData->fishZoneData);
    else
        stage->Initialize();
}

void GameManager::GameStart() {
    UserDataManager* user = UserDataManager::instance();
    Stage* stage = CurrentStage();
    if (stage && stage->Tutorial) stage->ActiveTutorial(true);
    if (Stage* previous = prevStage.Get()) {
        previous->gameObject().scene().Destroy(&previous->gameObject());
        prevStage.Reset();
    }
    bool golden = CurrentGoldStageNo() >= 0;
    int attempt = user->Attempt();
    // The first attempt also opens the progression; every attempt is a level start.
    Varnel::AnalyticsCatalog::StageStarted(CurrentStageNo_Real(), golden, attempt);
    user->SetAttempt(attempt + 1);
    currentGameStep = GameStep::InGame;
    if (PlayerController::IsInstance()) {
        PlayerController* player = PlayerController::instance();
        player->SetEnableControl(true);
        if (engine::Rigidbody* body = player->Body())
            body->constraints =
                engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    }
    UIManager::instance()->SetUI(GameStep::InGame, {});
    const int real = CurrentStageNo_Real();
    if (user->Tutorial() && user->TutorialAquarium()) {
        ShowMissionButton(true);
    } else if (real < 2) {
        ShowMissionButton(false);
        return;
    } else {
        ShowMissionButton(true);
        user->SetTutorial(real > 1);
        user->SetTutorialAquarium(real > 2);
        if (real < 3) return;
    }
    signals.MissionsRefresh.Raise();
}

// Only the aquarium is entered at once; any other step goes back to the sea behind an
// interstitial.
void GameManager::ChangeScene(GameStep gameStep) {
    currentGameStep = gameStep;
    UIManager::instance()->SetUI(gameStep);
    auto rootOf = [](const engine::Handle<engine::GameObject>& object) {
        return object.Get() ? object->GetComponent<engine::SceneRoot>() : nullptr;
    };
    if (gameStep == GameStep::Aquarium) {
        // The root carries the aquarium's camera, sky, fog and tri-colour ambient light.
        if (engine::SceneRoot* aquarium = rootOf(aquariumScene)) aquarium->Activate();
        if (AquariumManager* manager = Feature::Owner<AquariumManager>("OnEnter")) manager->OnEnter();
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::AquariumEnterId());
        return;
    }
    // The screen switches at once; the scene when the interstitial has reported, whatever it says.
    engine::Handle<GameManager> self(this);
    // The roots are resolved when the ad has reported, through the handle, because either may have
    // gone while it was showing.
    AdManager::instance()->ShowInterAd([self, rootOf](int) {
        GameManager* game = self.Get();
        if (!game) return;
        if (engine::SceneRoot* sea = rootOf(game->ingameScene)) sea->Activate();
        if (AquariumManager* manager = Feature::Owner<AquariumManager>("OnExit")) manager->OnExit();
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::AquariumExitId());
    });
}

// Sets the current stage's water colours at once, or starts a blend from the previous stage's. A
// blend needs the previous stage, so it has to be asked for before GameStart destroys it.
void GameManager::GradientWater(bool direct) {
    Stage* stage = CurrentStage();
    if (!stage) return;
    if (direct) {
        // A blend left running would overwrite the colours set below on its next frame.
        if (gradientRoutine) StopRoutine(gradientRoutine);
        gradientRoutine = {};
        ApplyWaterColors(stage->GradientTopColor(), stage->GradientBotColor());
        return;
    }
    Stage* previous = PrevStage();
    if (!previous) return;
    // A blend already running is replaced, not stopped: its handle now names the new one.
    gradientRoutine = StartRoutine(GradientBlend(previous->GradientTopColor(), previous->GradientBotColor()));
}

// Takes the old colours by value, because the previous stage may be destroyed while the blend
// runs. The target is read from the current stage every frame, so it follows a stage change. After
// 1.5 of the 3 seconds the colours are halfway.
engine::Routine GameManager::GradientBlend(engine::Color prevTop, engine::Color prevBot) {
    constexpr float kBlendSeconds = 3.0f;
    const float start = engine::Time::time();
    engine::Handle<GameManager> self(this);
    while (true) {
        // Looked up again after each wait, since the manager or the stage may have gone between
        // two frames.
        GameManager* game = self.Get();
        Stage* stage = game ? game->CurrentStage() : nullptr;
        if (!stage) co_return;
        float t = engine::Mathf::Clamp01((engine::Time::time() - start) / kBlendSeconds);
        game->ApplyWaterColors(engine::LerpColor(prevTop, stage->GradientTopColor(), t),
                               engine::LerpColor(prevBot, stage->GradientBotColor(), t));
        // Tested after the colours are applied, so the last frame sets exactly the target colours.
        if (t >= 1.0f) co_return;
        co_await engine::NextFrame();
    }
}

// Writes fish zones and the fish on board in one record. With force the interval is ignored; with
// onlyLoad the zones are taken from the last known list instead of the stage, which Next needs for
// a stage that is already finished.
void GameManager::StageSave(bool force, bool onlyLoad) {
    const float now = engine::Time::time();
    if (!force && now - prevStageSaveTime <= stageSaveTimeInterval) {
        stageSaveDue = true;  // written when the interval ends (FixedUpdate)
        return;
    }
    if (!onlyLoad)
        if (Stage* stage = CurrentStage()) fishZoneData = stage->GetStageSaveData();
    Boat* boat = PlayerController::IsInstance() ? PlayerController::instance()->CurBoat() : nullptr;
    // Without a boat or load the last known fish are written again, so their absence does not
    // erase them from the save.
    if (boat && boat->FishingLoad()) loadFishData = boat->FishingLoad()->GetStageSaveData();
    UserDataManager::instance()->StageSave(CurrentStageNo_Real(), fishZoneData, loadFishData);
    prevStageSaveTime = now;
    stageSaveDue = false;
}

// Stores where the boat is and which way it faces, at most once per interval unless forced.
void GameManager::PlayerSave(bool force) {
    const float now = engine::Time::time();
    if (!force && now - prevPlayerSaveTime <= playerSaveTimeInterval) {
        playerSaveDue = true;
        return;
    }
    // Returns before the due flag is cleared, so the save is tried again once a player exists.
    if (!PlayerController::IsInstance()) return;
    PlayerController* player = PlayerController::instance();
    // The interval restarts even when the pose is refused below. Otherwise FixedUpdate would try
    // again on every step while the boat is between stages.
    prevPlayerSaveTime = now;
    playerSaveDue = false;
    // On the way from one stage to the next the boat is on neither: the next start would
    // refuse that pose, and it begins at the new stage's start without one anyway.
    if (!IsInsideStage(player->transform().position())) return;
    // The heading is read from the part that turns; the player's own rotation is used only when
    // that part is missing.
    engine::Transform* rotate = player->Rotate();
    UserDataManager::instance()->PlayerSave(player->transform().position(),
                                            rotate ? rotate->rotation() : player->transform().rotation());
}

// Stats

float GameManager::FishAbility(FishAbilityType type) const {
    if (fishAbility) return fishAbility(type);
    return AquariumManager::IsInstance() ? AquariumManager::instance()->GetFishAbility(type) : 1.0f;
}

// Missing data gives 0, which makes any stat multiplied by it 0 as well.
float GameManager::UpgradeAbility(UpgradeType type) const {
    const UpgradeData* data = DataManager::instance()->GetCurrentUpgradeData(type);
    return data ? data->Ability : 0.0f;
}

// Falls back to the current level when the table has no row for the top one, so a boost does not
// bring the stat down to 0.
float GameManager::UpgradeAbilityAtMax(UpgradeType type) const {
    DataManager* data = DataManager::instance();
    const UpgradeData* top = data->GetUpgradeData(type, data->GetUpgradeDataMaxLv(type));
    return top ? top->Ability : UpgradeAbility(type);
}

// The boost replaces the upgrade's share with that of the top level; the fish multiplier applies
// either way.
float GameManager::GetBoatSpeed() const {
    float ability = IsRegistItem(ItemType::BoatSpeedUp) ? UpgradeAbilityAtMax(UpgradeType::BoatSpeed)
                                                        : UpgradeAbility(UpgradeType::BoatSpeed);
    return ability * FishAbility(FishAbilityType::BoatSpeedUp);
}

int GameManager::GetBoatCapacity() const {
    // The largest int stands for no limit. Adding to it would overflow, so compare against it
    // instead.
    if (IsRegistItem(ItemType::CapacityInfinity)) return 2147483647;
    // Rounded to the nearest whole fish: an ability of 20 with a multiplier of 1.13 is 22.6 and
    // gives 23.
    return engine::Mathf::RoundToInt(UpgradeAbility(UpgradeType::BoatCapacity) *
                                     FishAbility(FishAbilityType::CapacityUp));
}

float GameManager::GetFishingPower() const {
    // A negative power marks the boost and is no amount. Callers have to test for it before
    // calculating with the result.
    if (IsRegistItem(ItemType::FishingOverPower)) return -1.0f;
    return UpgradeAbility(UpgradeType::RodPower) * FishAbility(FishAbilityType::FishingPowerUp);
}

float GameManager::GetFishingRange() const {
    return UpgradeAbility(UpgradeType::BoatFishingRange) * FishAbility(FishAbilityType::FishingRangeUp);
}

// The price multiplier while the boost is active. The percentage is drawn anew on each call, so
// two calls can differ; a caller that shows and then pays a value must ask once and keep the
// answer. A draw of 24.6 is rounded to 25 and gives 1.25.
float GameManager::FishValueUpRatio() const {
    if (!IsRegistItem(ItemType::FishVauleUp)) return 1.0f;
    for (const InstanceRVData& data : instanceRVDatas) {
        if (data.InstanceRvType != InstanceRvType::FishValueUp) continue;
        int n = engine::Mathf::RoundToInt(engine::Random::Range(data.RewardAmount.x, data.RewardAmount.y));
        return 1.0f + static_cast<float>(n) * 0.01f;
    }
    return 1.0f;
}

void GameManager::Upgrade(UpgradeType upgradeType) {
    UserDataManager* user = UserDataManager::instance();
    const int level = user->GetUpgradeLv(upgradeType);
    const UpgradeData* next = DataManager::instance()->GetUpgradeData(upgradeType, level + 1);
    if (!next) return;
    const bool tutorial = CurrentStage() && CurrentStage()->Tutorial;
    if (next->IsPayableInMoney() && user->Money() >= next->Price) {
        UserDataManager::Transaction together(*user);  // the price and the level
        user->SpendMoney(next->Price, EnumName(upgradeType) + " Lv " + std::to_string(level + 1));
        EconomyLedger::Spent(MoneySink::Upgrades, next->Price);
        RefreshCurrency(PriceType::Money);
        UpgradeSuccess(upgradeType, false);
        if (tutorial) Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::TutorialStepId(5));
        return;
    }
    if (tutorial) {
        if (UIGlobal* global = CurrencyBar("NotifyNoMoney")) global->NotifyNoMoney();
        return;
    }
    engine::Handle<GameManager> self(this);
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::Upgrade(upgradeType),
                                        [self, upgradeType](int result) {
                                            if (result != 1) return;
                                            if (GameManager* game = self.Get())
                                                game->UpgradeSuccess(upgradeType, true);
                                        });
}

namespace {
// The in-game screen's upgrade store shows the new level.
void ReopenUpgradeStore() {
    if (UIUpgrade* store = UIStore::Find<UIUpgrade>()) store->Open();
}
}  // namespace

void GameManager::UpgradeSuccess(UpgradeType upgradeType, bool rv) {
    UserDataManager* user = UserDataManager::instance();
    UserDataManager::Transaction together(*user);
    signals.MissionProgress.Raise(ExplainType::Mission_UpgradeBoat, 1);
    SoundManager::Play(GameSound::Purchase);
    if (PlayerController::IsInstance())
        GenerateEffect(EffectType::Upgrade, PlayerController::instance()->transform().position());
    user->SetUpgradeLv(upgradeType);
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    switch (upgradeType) {
        case UpgradeType::RodCount:
            if (player) player->RefreshRodCount();
            break;
        case UpgradeType::RodPower:
            if (player) player->RefreshRodPower();
            break;
        case UpgradeType::BoatSpeed:
            if (player) player->RefreshBoatSpeed();
            break;
        case UpgradeType::BoatCapacity:
            if (player) player->RefreshBoatCapacity();
            break;
        case UpgradeType::BoatFishingRange:
            if (player) player->RefreshBoatRange();
            break;
        case UpgradeType::AquariumCapacity:
            if (AquariumManager::IsInstance()) AquariumManager::instance()->RefreshMaxCount();
            break;
    }
    ReopenUpgradeStore();
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::UpgradeId(
        upgradeType, user->GetUpgradeLv(upgradeType) + 1,
        Varnel::AnalyticsCatalog::LogStageString(CurrentStageNo_Real(), CurrentGoldStageNo(), 30), rv));
}

void GameManager::GetResource(PriceType priceType, int value, EffectType effectType, engine::Transform* start,
                              bool worldToUI, bool scatter, float delay) {
    UserDataManager* user = UserDataManager::instance();
    // Summed wide: the setters stop the balance at its bound instead of wrapping round.
    auto plus = [value](int balance) {
        return static_cast<int>(std::min<int64_t>(int64_t{balance} + value, UserDataManager::MaxBalance));
    };
    if (priceType == PriceType::Gem) user->SetGem(plus(user->Gem()));
    if (priceType == PriceType::Money) user->SetMoney(plus(user->Money()));
    // With the developer panel's interface switch off, the counters stay as they are drawn.
    if (UIManager::IsInstance())
        if (::UIDebug* debug = UIManager::instance()->UIDebug(); debug && !debug->UIOnOff()) return;
    if (effectType == EffectType::UIFlyMoney) {
        UIGlobal* global = CurrencyBar("GenerateMoneyEffect");
        if (!global) return;
        // The counter is refreshed when the first icon lands.
        if (priceType == PriceType::Gem)
            global->GenerateGemEffect(
                value, start, [] { RefreshCurrency(PriceType::Gem); }, delay, scatter, worldToUI);
        else
            global->GenerateMoneyEffect(
                value, start, [] { RefreshCurrency(PriceType::Money); }, delay, scatter, worldToUI);
    } else if (effectType == EffectType::None) {
        RefreshCurrency(PriceType::Money);
    }
}

void GameManager::InstanceRvReward() {
    if (OffersManager* offers = Feature::Owner<OffersManager>("InstanceRvReward")) offers->InstanceRvReward();
}

void GameManager::GenerateEffect(EffectType effectType, const engine::Vector3& position) {
    // None is a valid request for no effect, so it is not reported as missing.
    if (effectType == EffectType::None) return;
    EffectManager* effects = Feature::Owner<EffectManager>("GenerateEffect", EnumName(effectType));
    if (Effect* effect = effects ? effects->GenerateEffect(effectType) : nullptr) {
        // Placed before it is initialized, so an effect that begins there begins at the right
        // spot.
        effect->transform().SetPosition(position);
        effect->Initialize({});
    }
}

// Global shader colours reach every material that reads these two names, so one call recolours the
// whole sea. The camera's background takes the bottom colour, so whatever the water leaves
// uncovered matches it.
void GameManager::ApplyWaterColors(const engine::Color& top, const engine::Color& bottom) {
    engine::Shader::SetGlobalColor("_WaterGradientTopColor", top);
    engine::Shader::SetGlobalColor("_WaterGradientBotColor", bottom);
    // The sea's own camera: the aquarium's keeps its background.
    engine::GameObject* sea = ingameScene.Get();
    engine::SceneRoot* root = sea ? sea->GetComponent<engine::SceneRoot>() : nullptr;
    if (engine::Camera* camera = root ? root->camera() : nullptr) camera->backgroundColor = bottom;
}

void GameManager::AddFishingCount(int count) {
    Stage* stage = CurrentStage();
    if (!stage) return;
    for (int i = 0; i < count; ++i) stage->AddFishingCount();
}

engine::Transform* GameManager::PlayerTransform() const {
    return PlayerController::IsInstance() ? &PlayerController::instance()->transform() : nullptr;
}

engine::RoutineHandle GameManager::Delay(float time, std::function<void()> action) {
    return StartRoutine(engine::DelayedCall(time, std::move(action)));
}

// The first error wins: later ones are often results of it and would hide the cause, so they are
// dropped unlogged.
void GameManager::SetFatalError(const std::string& message, FatalErrorKind kind) {
    if (fatalError) return;
    fatalError = message;
    fatalKind = kind;
    engine::Log::Error(message);
    if (currentGameStep == GameStep::Loading) return;  // the loading screen shows it already
    // In play nothing may go on as if it were kept: the error screen covers the sea, time stops.
    if (PlayerController::IsInstance()) PlayerController::instance()->SetEnableControl(false);
    // With the time scale at 0, anything that moves by scaled game time stands still behind the
    // error screen.
    engine::Time::SetTimeScale(0.0f);
    currentGameStep = GameStep::Loading;
    if (UIManager::IsInstance()) UIManager::instance()->SetUI(GameStep::Loading, {});
}

void GameManager::FixedUpdate() {
    FixedDelataTime = engine::Time::fixedDeltaTime();
    // Before the load is complete there is nothing whole to save, and after a fatal error the
    // stored record must stay as it is.
    if (!loadComplete || fatalError) return;
    // A change made inside an interval is written when the interval ends, not at the next change.
    const float now = engine::Time::time();
    // Strictly greater, the exact opposite of the test in StageSave, so there is no moment that
    // both sides leave out. The save is forced because the interval has already been checked here.
    if (stageSaveDue && now - prevStageSaveTime > stageSaveTimeInterval) StageSave(true, false);
    if (playerSaveDue && now - prevPlayerSaveTime > playerSaveTimeInterval) PlayerSave(true);
}

void GameManager::OnApplicationQuit() {
    // Runs before the other services' quit (this service is the scene's first), while the
    // save service and the player can still be reached.
    if (loadComplete && !fatalError && UserDataManager::IsInstance()) {
        // Only changes still waiting for their interval are written; without a due flag the last
        // write is already current.
        if (stageSaveDue) StageSave(true, false);
        if (playerSaveDue) PlayerSave(true);
    }
    // The base runs last, so the instance is still registered while the saves above are written.
    ServiceSingleton::OnApplicationQuit();
}

Session* Session::instance() {
    return GameManager::instance();
}

bool Session::IsInstance() {
    return GameManager::IsInstance();
}
