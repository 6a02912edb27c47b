#pragma once
// What a feature may ask of the running game: the game step and the start-up, the current
// stage and its numbers, the effective stats, the saves, the grants, delayed calls, the
// scene roots and the typed signals. The conductor (GameManager in game/flow) implements
// it; a feature includes this header, never the conductor's.
//
// `instance` is defined by the conductor: like every service it finds the running game
// or starts one, so a feature built on its own in a test still has a game to ask.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/Enums.h"
#include "game/data/SceneData.h"
#include "game/play/PlaySignals.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Stage;

// A golden stage of the scene: offered after stage `AfterStageNo`, built from `Stage`.
struct GoldenStageTemplate {
    int32_t AfterStageNo = 0;
    std::string Stage;  // resource path of the stage template
};

class Session {
public:
    // The running game (started on first use), and whether one runs.
    static Session* instance();
    static bool IsInstance();
    static constexpr std::string_view TypeName = "GameManager";  // as absent calls name it

    // The engine's fixed step, copied at every physics tick.
    static float FixedDelataTime;

    // The game step and the start-up.
    virtual GameStep CurrentGameStep() const = 0;
    virtual bool IsLoadComplete() const = 0;
    virtual bool IsFirstInstall() const = 0;
    // Fraction of the load chain done, 0..1 (the loading screen's bar).
    virtual float LoadProgress() const = 0;

    // What stops the game: a table or asset that cannot be used stops the start-up; a save
    // that fails stops play at once (the player is told; nothing more is written).
    enum class FatalErrorKind { BadData, SaveFailed };
    // The first reason wins. In play the error screen replaces the sea and time stops.
    virtual void SetFatalError(const std::string& message, FatalErrorKind kind = FatalErrorKind::BadData) = 0;
    virtual const std::optional<std::string>& FatalError() const = 0;
    virtual FatalErrorKind FatalKind() const = 0;

    // The stage flow.
    virtual Stage* CurrentStage() const = 0;
    virtual Stage* PrevStage() const = 0;
    virtual int CurrentStageNo() const = 0;
    virtual int CurrentStageNo_Real() const = 0;
    virtual int CurrentGoldStageNo() const = 0;
    virtual int MaxStageCount() const = 0;
    virtual int GetGoldenStageNo() const = 0;
    // Within the current stage's buoy fence (true without a stage or a fence).
    virtual bool IsInsideStage(const engine::Vector3& position) const = 0;
    // "Stage{over}over" past `over`, else "Stage{n}" and "_G" in a golden stage.
    virtual std::string LogStageString(int over) const = 0;
    // Ends the current stage and builds the next one; the next-stage zone runs the passage.
    virtual void Next() = 0;
    // Starts play on the current stage (after the passage to it): the sea screen, the saves.
    virtual void GameStart() = 0;
    // The player took the golden-stage offer: it is built behind the screen transition.
    virtual void EnterGoldenStage() = 0;
    // The saved stage built afresh, no catch made, with the boat at its start (the developer
    // panel's way to the first stage, which no stage before it leads to).
    virtual void RebuildStage() = 0;
    // Switches between the sea and the aquarium.
    virtual void ChangeScene(GameStep gameStep) = 0;
    virtual void GradientWater(bool direct) = 0;
    // Counts `count` catches on the current stage (the developer panel's stage jump).
    virtual void AddFishingCount(int count) = 0;
    // The player object's transform; null while there is no player.
    virtual engine::Transform* PlayerTransform() const = 0;
    virtual const std::vector<int>& SavedFishZoneData() const = 0;
    virtual const std::vector<int>& SavedLoadFishData() const = 0;
    virtual const engine::AnimationCurve& FishFlyAnimationCurve() const = 0;
    // The play order of stage templates and the golden entries (the sea's build step).
    virtual void SetStages(std::vector<std::string> stages, std::vector<GoldenStageTemplate> golden) = 0;
    virtual void SetFishFlyAnimationCurve(const engine::AnimationCurve& curve) = 0;

    // Effective stats: upgrade level, running boosts and the aquarium's multipliers.
    virtual float GetBoatSpeed() const = 0;
    virtual int GetBoatCapacity() const = 0;
    virtual float GetFishingPower() const = 0;  // -1 while the over-power boost runs
    virtual float GetFishingRange() const = 0;
    virtual float FishValueUpRatio() const = 0;
    virtual void Upgrade(UpgradeType upgradeType) = 0;

    // Saves: at once with `force`, else when the interval ends.
    virtual void StageSave(bool force, bool onlyLoad) = 0;
    virtual void PlayerSave(bool force) = 0;

    // Grants money or gems and shows them arriving.
    virtual void GetResource(PriceType priceType, int value, EffectType effectType, engine::Transform* start,
                             bool worldToUI, bool scatter, float delay) = 0;
    virtual void GenerateEffect(EffectType effectType, const engine::Vector3& position) = 0;

    // Runs `action` once after `time` seconds of game time; StopDelay cancels it.
    virtual engine::RoutineHandle Delay(float time, std::function<void()> action) = 0;
    virtual void StopDelay(engine::RoutineHandle routine) = 0;

    // Timed abilities: ItemType -> the routine that times it. Only presence matters here.
    virtual bool IsRegistItem(ItemType itemType) const = 0;
    virtual void RegistItem(ItemType itemType, engine::RoutineHandle routine) = 0;
    virtual void UnregistItem(ItemType itemType) = 0;
    virtual const std::map<ItemType, engine::RoutineHandle>& ItemRoutines() const = 0;

    // The scene roots, and the object the session lives on.
    virtual engine::GameObject* SeaRoot() const = 0;
    virtual engine::GameObject* AquariumRoot() const = 0;
    virtual engine::GameObject& SessionObject() = 0;

    // Developer mode: switched by the options popup's hidden gesture.
    virtual bool IsDevelop() const = 0;
    virtual void SetDevelop(bool develop) = 0;

    // The instant offer's timing and records (the offers' build step sets them).
    virtual engine::Vector2 InstanceRVInterval() const = 0;
    virtual const std::vector<InstanceRVData>& InstanceRVDatas() const = 0;
    virtual void SetInstanceRV(engine::Vector2 interval, std::vector<InstanceRVData> records) = 0;

    // The typed signals features raise and hear.
    virtual PlaySignals& Signals() = 0;

protected:
    ~Session() = default;
};
