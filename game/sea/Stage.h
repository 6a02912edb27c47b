#pragma once
// One sea level: its fish zones, dock area, buoy lines, water colours and star rewards,
// and the player's progress in it (fish caught out of all fish). Half of the fish opens
// the next-stage zone, three quarters pays the two-star reward, all of them the
// three-star reward. The first stage also runs the tutorial's gating of the dock zones.

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/data/SceneData.h"
#include "game/sea/DockArea.h"

class FishZone;

class Stage : public engine::Component {
public:
    // Editor-set (from the stage template).
    std::vector<engine::Handle<FishZone>> fishZones;  // index = zone number
    engine::Handle<DockArea> shopArea;
    std::vector<engine::Handle<engine::GameObject>> bouyLineManagers;
    engine::Color gradientTopColor{0.0f, 0.3098f, 1.0f, 1.0f};
    engine::Color gradientBotColor{0.0117f, 0.5921f, 1.0f, 1.0f};
    StageReward stageRewardTwoStar;
    StageReward stageRewardThreeStar;
    float instanceRVRatio = 1.0f;
    bool freeItem = false;

    // Lifecycle.
    void Initialize();                                      // fresh zones
    void Initialize(const std::vector<int>& fishZoneData);  // restored zones (falls back to fresh)
    void AddFishingCount();
    void ActiveTutorial(bool active);
    void Tutorial_GotoUpgrade();
    void Clear();
    void Next();

    FishZone* GetFishZone(int no) const;
    std::vector<int> GetStageSaveData() const;

    // Queries.
    DockArea* Dock() const { return shopArea.Get(); }
    int FishingCount() const { return fishingCount; }
    int AllFishCount() const { return allFishCount; }
    float FishingRatio() const { return fishingRatio; }
    float InstanceRVRatio() const { return instanceRVRatio; }
    bool FreeItem() const { return freeItem; }
    engine::Color GradientTopColor() const { return gradientTopColor; }
    engine::Color GradientBotColor() const { return gradientBotColor; }
    engine::GameObject* Item_Character() const { return itemCharacter.Get(); }
    // The castaway waiting on this stage (set by the rescue), and its removal.
    void SetItemCharacter(engine::GameObject* castaway) { itemCharacter = castaway; }
    void RemoveItemCharacter();
    bool Tutorial = false;  // the first-stage tutorial runs; others read and write it

private:
    void CommonInitialize();
    void RefreshRatio();
    bool IsNextOpen() const;
    void OpenNext();
    void PayReward(const StageReward& reward, int slot);

    int fishingCount = 0;
    int allFishCount = 0;
    float fishingRatio = 0.0f;
    engine::Handle<engine::GameObject> itemCharacter;  // the castaway, once it exists
};

// A golden stage of gold fish, whose power follows the player's rod and whose price is set here.
class Stage_GoldenFish : public Stage {
public:
    int goldFishPrice = 100;
    float fishingTime = 1.0f;

    int GoldFishPrice() const { return goldFishPrice; }
    float GoldFishPower() const;
};
