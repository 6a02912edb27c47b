#pragma once
// A circular area of the sea that spawns a fixed number of fish of one kind and counts
// how many of them are still swimming. Its properties read the zone's fish record, so a
// golden zone can override the power and the price of every fish it holds.

#include <string_view>

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"
#include "game/data/GameData.h"

class FishZone : public engine::Component {
public:
    // Editor-set (from the stage template).
    ::FishType fishType = ::FishType::Fish_01;
    int generateCount = 0;
    float range = 5.0f;  // radius on the horizontal plane

    // Lifecycle.
    void Initialize(int no);
    void Initialize(int no, int fishCount);
    // One fish of this zone has been caught.
    void CatchFish();

    // Properties (the zone's fish record).
    ::FishType FishType() const { return fishType; }
    int FishCount() const { return generateCount; }
    const ::FishData* FishData() const { return fishData; }
    virtual float GetPower() const;
    float GetMoveSpeed() const { return fishData ? fishData->MoveSpeed : 0.0f; }
    float GetRotateSpeed() const { return fishData ? fishData->RotateSpeed : 0.0f; }
    float GetAccelSpeed() const { return fishData ? fishData->AccelSpeed : 0.0f; }
    float GetRandomMoveTime() const;
    float GetRandomIdleTime() const;
    virtual int GetPrice() const;
    int GetStar() const { return fishData ? fishData->Star : 0; }
    EffectType GetEffectType() const { return fishData ? fishData->WaterSplash : EffectType::None; }
    // A uniform point of the disc, as an offset from the zone's centre (height 0).
    engine::Vector3 GetRandomPosition() const;
    int RemainFishCount() const { return remainFishCount; }
    int FishZoneNo() const { return fishZoneNo; }

private:
    const ::FishData* fishData = nullptr;  // DataManager's record, looked up at initialisation
    int remainFishCount = 0;               // written by Initialize and CatchFish
    int fishZoneNo = 0;
};

// A zone of gold fish in a golden stage: power and price come from the stage.
class FishZone_GoldenFish : public FishZone {
public:
    float GetPower() const override;
    int GetPrice() const override;
};
