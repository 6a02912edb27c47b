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
#include "game/sea/SeaParts.h"

class FishZone;

class Stage : public SeaStage {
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
    void ActiveTutorial(bool active) override;
    void Tutorial_GotoUpgrade() override;
    void Clear();
    void Next();

    FishZone* GetFishZone(int no) const;
    std::vector<int> GetStageSaveData() const;

    // Queries.
    DockArea* Dock() const override { return shopArea.Get(); }
    void SetDock(DockArea* dock) override { shopArea = dock; }
    int FishingCount() const { return fishingCount; }
    int AllFishCount() const { return allFishCount; }
    float FishingRatio() const override { return fishingRatio; }
    float InstanceRVRatio() const override { return instanceRVRatio; }
    bool FreeItem() const override { return freeItem; }
    engine::Color GradientTopColor() const { return gradientTopColor; }
    engine::Color GradientBotColor() const { return gradientBotColor; }
    engine::GameObject* Item_Character() const override { return itemCharacter.Get(); }
    // The castaway waiting on this stage (set by the rescue), and its removal.
    void SetItemCharacter(engine::GameObject* castaway) { itemCharacter = castaway; }
    void RemoveItemCharacter() override;
    bool Tutorial = false;  // the first-stage tutorial runs; others read and write it
    bool IsTutorial() const override { return Tutorial; }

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
