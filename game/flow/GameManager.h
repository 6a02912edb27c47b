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
#include "game/save/SaveRecords.h"

class Stage;

// A golden stage of the scene: offered after stage `AfterStageNo`, built from `Stage`.
struct GoldenStageTemplate {
    int32_t AfterStageNo = 0;
    std::string Stage;  // resource path of the stage template
};

class GameManager : public ServiceSingleton<GameManager> {
public:
    static constexpr std::string_view TypeName = "GameManager";
    using LoadStep = std::function<void(std::function<void()>)>;

    // Run once after the game scene has been built.
    static void OnGameStart();

    void Load(std::function<void()> action) override;

    // Runs `action` once after `time` seconds of game time.
    engine::RoutineHandle Delay(float time, std::function<void()> action);

    // Queries.
    GameStep CurrentGameStep() const { return currentGameStep; }
    int CurrentStageNo_Real() const;
    int CurrentGoldStageNo() const;
    bool IsFirstInstall() const { return firstInstall; }
    // Fraction of the load chain done, 0..1 (the loading screen's bar).
    float LoadProgress() const;
    bool IsLoadComplete() const { return loadComplete; }

    // What stops the game: a table or asset that cannot be used stops the start-up; a save
    // that fails stops play at once (the player is told; nothing more is written).
    enum class FatalErrorKind { BadData, SaveFailed };
    // The first reason wins. In play the error screen replaces the sea and time stops.
    void SetFatalError(const std::string& message, FatalErrorKind kind = FatalErrorKind::BadData);
    const std::optional<std::string>& FatalError() const { return fatalError; }
    FatalErrorKind FatalKind() const { return fatalKind; }

    // Game flow.
    void LoadStage(const std::optional<StageSaveData>& stageSaveData);
    void GameStart();
    // Switches between the sea and the aquarium: the screen at once; the scene roots at once
    // into the aquarium, and on the way back once the interstitial ad has reported.
    void ChangeScene(GameStep gameStep);
    void GradientWater(bool direct);
    void StageSave(bool force, bool onlyLoad);
    void PlayerSave(bool force);
    int CurrentStageNo() const;
    int MaxStageCount() const { return static_cast<int>(stageList.size()); }
    Stage* CurrentStage() const;
    // Within the current stage's buoy fence (true without a stage or a fence).
    bool IsInsideStage(const engine::Vector3& position) const;
    Stage* PrevStage() const;
    int GetGoldenStageNo() const;
    // The stage template of golden entry `no` (empty outside the list).
    std::string GetGoldenStage(int no) const;
    // Ends the current stage and builds the next one; the next-stage zone runs the passage.
    void Next();
    // The player took the golden-stage offer: it is built behind the screen transition.
    void EnterGoldenStage();
    // The saved stage is built afresh, no catch made, with the boat at its start (the
    // developer panel's way to the first stage, which no stage before it leads to).
    void RebuildStage();
    // "Stage{over}over" past `over`, else "Stage{n}" and "_G" in a golden stage.
    std::string LogStageString(int over) const;
    const engine::AnimationCurve& FishFlyAnimationCurve() const { return fishFlyAnimationCurve; }
    const std::vector<int>& SavedFishZoneData() const { return fishZoneData; }
    const std::vector<int>& SavedLoadFishData() const { return loadFishData; }

    // Effective stats: upgrade level, running boosts and the aquarium's multipliers.
    float GetBoatSpeed() const;
    int GetBoatCapacity() const;
    float GetFishingPower() const;  // -1 while the over-power boost runs
    float GetFishingRange() const;
    float FishValueUpRatio() const;
    void Upgrade(UpgradeType upgradeType);
    void UpgradeSuccess(UpgradeType upgradeType, bool rv);
    void GetResource(PriceType priceType, int value, EffectType effectType, engine::Transform* start,
                     bool worldToUI, bool scatter, float delay);

    // Timed abilities: ItemType -> the routine that times it. Only presence matters here.
    bool IsRegistItem(ItemType itemType) const { return itemRoutines.count(itemType) > 0; }
    void RegistItem(ItemType itemType, engine::RoutineHandle routine) { itemRoutines[itemType] = routine; }
    void UnregistItem(ItemType itemType) { itemRoutines.erase(itemType); }
    const std::map<ItemType, engine::RoutineHandle>& ItemRoutines() const { return itemRoutines; }

    // Reaching the features that own these: each calls its owner directly, and a missing
    // owner (sea items and the castaway are not built yet) is reported once.
    void AddMissionCount(ExplainType missionType, int count);
    void RefreshMission();
    void CreateItem(float prevRatio, float ratio);
    // Schedules the next instant-offer attempt; each attempt schedules the one after it.
    void InstanceRvReward();
    void Alret(AlretType alretType);
    void GenerateEffect(EffectType effectType, const engine::Vector3& position);
    void NotifyNewAquariumFish();
    void InitializeCastaway(engine::GameObject& item);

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

    // The engine's fixed step, copied at every physics tick.
    static float FixedDelataTime;

    void FixedUpdate() override;
    // An orderly quit writes what the last interval left unsaved.
    void OnApplicationQuit() override;

protected:
    bool Init() override;

private:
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
};
