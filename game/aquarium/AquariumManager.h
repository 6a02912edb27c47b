#pragma once
// The aquarium economy service: one holder per kept fish, the ordered schedule of each
// fish's next coin, the coins lying in the tank with a pool of spare coin objects, the
// payout of automatic collection, and the stat multipliers of the kept fish.
//
// Per visit: OnEnter (fish and coins placed or caught up, stacked money paid, the tap
// listener on) ... OnExit (the tap listener off). Production runs every frame in every
// game step, bounded by the free capacity; while the tank is full nothing but the
// accumulated frame time changes.
//
// The wall clock is LocalClock's. A clock set back behind a saved time never turns into
// coins: a last-coin time in the future counts as now (the fish starts a fresh period),
// and an automatic-collection end further ahead than the longest window the table sells
// is cut back to that window at load.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/core/Enums.h"
#include "game/core/HandlePool.h"
#include "game/core/ServiceSingleton.h"
#include "game/save/LocalClock.h"

class AquariumFishController;
class FishCoin;

class AquariumManager : public ServiceSingleton<AquariumManager> {
public:
    static constexpr std::string_view TypeName = "AquariumManager";

    struct FlockData {
        ::FishType FishType = ::FishType::Fish_01;
        engine::Handle<::AquariumFishController> AquariumFishController;
        float GenerateEffectTimeMax = 0.0f;  // the coin period, seconds
    };

    // ---- Scene-set.
    std::string flockController = "Prefabs/Aquarium/FlockController";  // holder of one kept fish
    std::string coinObject = "Prefabs/Aquarium/FishCoin";
    engine::Handle<engine::Camera> aquariumCamera;
    engine::Handle<engine::GameObject> aquariumTutorialCamera;
    engine::Handle<engine::Transform> aquariumRoot;  // where holders and coins are made
    engine::Vector2 widthBounds{0.1f, 0.9f};         // viewport x of random positions
    engine::Vector2 heightBounds{0.3f, 0.9f};        // viewport y of random positions
    engine::Vector2 depthBounds{25.0f, 50.0f};       // distance from the camera; max is the tap reach
    // The farthest a coin can rest from the camera (the tank's far corners): coins made in open
    // water sink beyond depthBounds max, and every coin in sight must be within a tap's reach.
    float floorReach = 0.0f;

    // ---- Lifecycle.
    // Puts the saved fish into the aquarium and turns the time the game was closed into coins.
    void Load(std::function<void()> complete) override;
    void OnEnter();
    void OnExit();
    void Update() override;
    // One frame of production with `frameTime` seconds of scaled game time (Update's step;
    // tests call it with long frames).
    void FrameStep(float frameTime);

    // ---- Fish.
    void AddFish(FishType fishType);
    // The money one coin of this fish is worth at its saved level.
    int GetGenerateMoney(FishType fishType) const;
    // (100 + the kept fish's ability percentages of that type) x 0.01; 1.0 with none.
    float GetFishAbility(FishAbilityType abilityType) const;

    // ---- Capacity and automatic collection.
    void RefreshMaxCount();
    int MaxCoinCount() const { return maxCoinCount; }
    int CurCoinCount() const { return static_cast<int>(fishCoinList.size()); }
    bool IsRemainAutoCollect() const;
    // Automatic-collection time left in whole seconds (negative once it has ended).
    int64_t AutoCollectSecondsLeft() const;
    void EnableAutomaticCollect();

    // ---- Coins.
    FishCoin* GenerateCoin();
    void GetCoin(FishCoin* fishCoin);
    void ReturnCoin(FishCoin* fishCoin);
    // The Press handler: every coin the ray through this screen point (pixels) meets.
    void OnTouchPress(engine::Vector2 position);

    // ---- Tank and tutorial.
    void ActiveTutorial(bool active);
    bool IsTutorial() const { return tutorial; }
    // A random free point in the tank, in front of the aquarium camera above the floor.
    engine::Vector3 GetRandomPosition() const;

    // ---- Queries (state dump, tests).
    const std::vector<FlockData>& FlockDatas() const { return flockDataList; }
    const std::map<float, std::vector<int>>& Schedule() const { return timeDictionary; }
    std::vector<FishCoin*> Coins() const;
    float StackTime() const { return stackTime; }

private:
    FishCoin* NewCoin(AquariumFishController* fish, int money, bool offline, bool setPosition);
    void Reschedule(std::map<float, std::vector<int>>& schedule, float key, int index) const;
    void PayOfflineWindow(FishType fishType, float period);
    void CapAutomaticWindow();
    engine::Transform* Root() const;
    void SetGauge() const;

    int maxCoinCount = 0;
    float stackTime = 0.0f;  // frame time since the schedule was last rebuilt
    bool tutorial = false;   // the tutorial is pending in this visit
    std::map<FishType, int> flockDataIndexDictionary;
    std::vector<FlockData> flockDataList;
    std::vector<engine::Handle<FishCoin>> fishCoinList;  // coins in the tank
    HandlePool<FishCoin> waitFishCoinList;               // switched-off coins kept for reuse
    // Seconds until each fish's next coin (0 or less: due) -> flockDataList indexes, in filing order.
    std::map<float, std::vector<int>> timeDictionary;
};
