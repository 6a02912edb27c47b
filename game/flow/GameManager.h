#pragma once
// The game's conductor: the start-up sequence (SDK start, the load chain, LoadComplete),
// the game step, the stage flow and the periodic saves.
//
// Start-up, in order: OnGameStart (loading screen, ad SDK start) -> ads ready ->
// analytics ready -> 0.5 s later Load: DataManager, UserDataManager, UIManager,
// InputManager, AquariumManager, PlayerController, each after the one before called its
// completion -> LoadComplete -> GameStart (InGame).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Routine.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"
#include "game/data/SceneData.h"
#include "game/play/BuildContext.h"
#include "game/play/PlaySignals.h"
#include "game/play/Session.h"
#include "game/save/SaveRecords.h"

class Stage;

class GameManager : public ServiceSingleton<GameManager>, public Session {
public:
    static constexpr std::string_view TypeName = "GameManager";
    using ServiceSingleton<GameManager>::instance;
    using ServiceSingleton<GameManager>::IsInstance;
    using LoadStep = std::function<void(std::function<void()>)>;

    // Run once after the game scene has been built.
    static void OnGameStart();

    void Load(std::function<void()> action) override;

    // Runs `action` once after `time` seconds of game time.
    engine::RoutineHandle Delay(float time, std::function<void()> action) override;

    // Queries.
    GameStep CurrentGameStep() const override { return currentGameStep; }
    int CurrentStageNo_Real() const override;
    int CurrentGoldStageNo() const override;
    bool IsFirstInstall() const override { return firstInstall; }
    // Fraction of the load chain done, 0..1 (the loading screen's bar).
    float LoadProgress() const override;
    bool IsLoadComplete() const override { return loadComplete; }

    void SetFatalError(const std::string& message, FatalErrorKind kind = FatalErrorKind::BadData) override;
    const std::optional<std::string>& FatalError() const override { return fatalError; }
    FatalErrorKind FatalKind() const override { return fatalKind; }

    // Game flow.
    void LoadStage(const std::optional<StageSaveData>& stageSaveData);
    void GameStart() override;
    // Switches between the sea and the aquarium: the screen at once; the scene roots at once
    // into the aquarium, and on the way back once the interstitial ad has reported.
    void ChangeScene(GameStep gameStep) override;
    void GradientWater(bool direct) override;
    void StageSave(bool force, bool onlyLoad) override;
    void PlayerSave(bool force) override;
    int CurrentStageNo() const override;
    int MaxStageCount() const override { return static_cast<int>(stageList.size()); }
    Stage* CurrentStage() const override;
    // Within the current stage's buoy fence (true without a stage or a fence).
    bool IsInsideStage(const engine::Vector3& position) const override;
    Stage* PrevStage() const override;
    int GetGoldenStageNo() const override;
    // The stage template of golden entry `no` (empty outside the list).
    std::string GetGoldenStage(int no) const;
    // Ends the current stage and builds the next one; the next-stage zone runs the passage.
    void Next() override;
    // The player took the golden-stage offer: it is built behind the screen transition.
    void EnterGoldenStage() override;
    void RebuildStage() override;
    // "Stage{over}over" past `over`, else "Stage{n}" and "_G" in a golden stage.
    std::string LogStageString(int over) const override;
    const engine::AnimationCurve& FishFlyAnimationCurve() const override { return fishFlyAnimationCurve; }
    const std::vector<int>& SavedFishZoneData() const override { return fishZoneData; }
    const std::vector<int>& SavedLoadFishData() const override { return loadFishData; }

    // Effective stats: upgrade level, running boosts and the aquarium's multipliers.
    float GetBoatSpeed() const override;
    int GetBoatCapacity() const override;
    float GetFishingPower() const override;  // -1 while the over-power boost runs
    float GetFishingRange() const override;
    float FishValueUpRatio() const override;
    void Upgrade(UpgradeType upgradeType) override;
    void UpgradeSuccess(UpgradeType upgradeType, bool rv);
    void GetResource(PriceType priceType, int value, EffectType effectType, engine::Transform* start,
                     bool worldToUI, bool scatter, float delay) override;

    // Timed abilities: ItemType -> the routine that times it. Only presence matters here.
    bool IsRegistItem(ItemType itemType) const override { return itemRoutines.count(itemType) > 0; }
    void RegistItem(ItemType itemType, engine::RoutineHandle routine) override {
        itemRoutines[itemType] = routine;
    }
    void UnregistItem(ItemType itemType) override { itemRoutines.erase(itemType); }
    const std::map<ItemType, engine::RoutineHandle>& ItemRoutines() const override { return itemRoutines; }

    void GenerateEffect(EffectType effectType, const engine::Vector3& position) override;
    PlaySignals& Signals() override { return signals; }
    // What the features registered in their build steps (popups, dump members, HUD slots).
    FeatureRegistry& Registry() { return registry; }
    const FeatureRegistry& Registry() const { return registry; }

    // The session's view of the scene-set values below.
    void SetStages(std::vector<std::string> stages, std::vector<GoldenStageTemplate> golden) override {
        stageList = std::move(stages);
        goldenStageList = std::move(golden);
    }
    void SetFishFlyAnimationCurve(const engine::AnimationCurve& curve) override {
        fishFlyAnimationCurve = curve;
    }
    engine::GameObject* SeaRoot() const override { return ingameScene.Get(); }
    engine::GameObject* AquariumRoot() const override { return aquariumScene.Get(); }
    engine::GameObject& SessionObject() override { return gameObject(); }
    bool IsDevelop() const override { return Develop; }
    void SetDevelop(bool develop) override { Develop = develop; }
    engine::Vector2 InstanceRVInterval() const override { return instanceRVInterval; }
    const std::vector<InstanceRVData>& InstanceRVDatas() const override { return instanceRVDatas; }
    void SetInstanceRV(engine::Vector2 interval, std::vector<InstanceRVData> records) override {
        instanceRVInterval = interval;
        instanceRVDatas = std::move(records);
    }
    void StopDelay(engine::RoutineHandle routine) override { StopRoutine(routine); }
    void AddFishingCount(int count) override;
    engine::Transform* PlayerTransform() const override;

    // Scene-set roots and values.
    engine::Handle<engine::GameObject> ingameScene;
    engine::Handle<engine::GameObject> aquariumScene;
    std::shared_ptr<engine::SkyMaterial> ingameSkybox;  // the sky of each scene
    std::shared_ptr<engine::SkyMaterial> aquariumSkybox;
    engine::Vector2 instanceRVInterval{60.0f, 120.0f};
    std::vector<std::string> stageList;  // stage template resource paths, in play order
    std::vector<GoldenStageTemplate> goldenStageList;
    engine::Vector3 nextStagePosition{0.0f, 0.0f, 400.0f};
    engine::AnimationCurve fishFlyAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float playerSaveTimeInterval = 3.0f;
    float stageSaveTimeInterval = 3.0f;
    std::vector<InstanceRVData> instanceRVDatas;
    bool Develop = false;  // developer mode: switched by the options popup's hidden gesture
    // The aquarium multiplier of an ability; AquariumManager's unless replaced (tests).
    std::function<float(FishAbilityType)> fishAbility;
    std::string attributionAppToken = "r5wm2hx9tb4c";  // a setting; see GameScene

    void FixedUpdate() override;
    // An orderly quit writes what the last interval left unsaved.
    void OnApplicationQuit() override;

protected:
    bool Init() override;

private:
    // Puts the values of a saved stage record that play cannot make back inside their
    // bounds, naming them in the log and keeping the stored text aside.
    void CheckStageSaveData(StageSaveData& saved);
    // The owned boat with the fewest fish slots that still holds `fish`; -1 when none does.
    int SmallestOwnedBoatHolding(size_t fish) const;
    void OnAdsReady(bool appTracking);
    void OnAnalyticsReady();
    void OnPublisherReady();
    void LoadProcess(std::vector<LoadStep> loadList);
    void LoadComplete();
    // The water colours and the camera background (= bottom colour) at once.
    void ApplyWaterColors(const engine::Color& top, const engine::Color& bottom);
    engine::Routine GradientBlend(engine::Color prevTop, engine::Color prevBot);
    float FishAbility(FishAbilityType type) const;
    float UpgradeAbility(UpgradeType type) const;
    float UpgradeAbilityAtMax(UpgradeType type) const;
    // Schedules the next instant-offer attempt; each attempt schedules the one after it.
    void InstanceRvReward();

    bool firstInstall = false;
    bool loadComplete = false;
    int startupStepsDone = 0;  // ads ready, analytics ready
    int loadStepsDone = 0;     // services of the load chain that called their completion
    GameStep currentGameStep = GameStep::Loading;
    float prevPlayerSaveTime = 0.0f;  // game time of the last periodic saves
    float prevStageSaveTime = 0.0f;
    bool stageSaveDue = false;  // a change waits for the interval to end (StageSave, FixedUpdate)
    bool playerSaveDue = false;
    std::vector<int> fishZoneData;
    std::vector<int> loadFishData;
    std::optional<std::string> fatalError;
    FatalErrorKind fatalKind = FatalErrorKind::BadData;
    engine::Handle<Stage> currentStage;
    engine::Handle<Stage> prevStage;
    engine::RoutineHandle gradientRoutine;
    std::map<ItemType, engine::RoutineHandle> itemRoutines;
    PlaySignals signals;
    FeatureRegistry registry;
};
