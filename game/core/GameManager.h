#pragma once
// The game's conductor: the start-up sequence (SDK start, the load chain, LoadComplete),
// the game step, the stage flow and the periodic saves.
//
// Start-up, in order: OnGameStart (loading screen, ad SDK start) -> ads ready ->
// analytics ready -> 0.5 s later Load: DataManager, UserDataManager, UIManager,
// InputManager, AquariumManager, PlayerController, each after the one before called its
// completion -> LoadComplete -> GameStart (InGame).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/core/Enums.h"
#include "game/core/ServiceSingleton.h"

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

    // A table or asset that cannot be used stops the start-up: the reason, once set.
    void SetFatalError(const std::string& message);
    const std::optional<std::string>& FatalError() const { return fatalError; }

    // Game flow.
    void GameStart();

    // Scene-set roots and values.
    engine::Handle<engine::GameObject> ingameScene;
    engine::Handle<engine::GameObject> aquariumScene;
    engine::Vector2 instanceRVInterval{60.0f, 120.0f};
    std::string attributionAppToken = "r5wm2hx9tb4c";  // a setting; see GameScene

    // The engine's fixed step, copied at every physics tick.
    static float FixedDelataTime;

    void FixedUpdate() override;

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

    bool firstInstall = false;
    bool loadComplete = false;
    int startupStepsDone = 0;  // ads ready, analytics ready
    int loadStepsDone = 0;     // services of the load chain that called their completion
    GameStep currentGameStep = GameStep::Loading;
    float prevPlayerSaveTime = 0.0f;  // game time of the last periodic saves
    float prevStageSaveTime = 0.0f;
    std::vector<int> fishZoneData;
    std::vector<int> loadFishData;
    std::optional<std::string> fatalError;
};
