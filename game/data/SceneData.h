#pragma once
// Records whose values are set on scene objects rather than in tables. The defaults are
// the constructors'; scene content replaces them.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/Enums.h"

// A paid power-up box offered at a progress threshold of the stage.
struct ItemRvData {
    ::ItemType ItemType = ::ItemType::CapacityInfinity;
    int32_t Time = 60;  // seconds the boost runs
    int32_t MinimumStageNo = 2;
    ::PriceType PriceType = ::PriceType::Gem;
    int32_t Price = 10;
    float EnableStageProgressRatio = 0;
};

// One kind of instant rewarded offer.
struct InstanceRVData {
    int32_t Probability = 1;
    ::InstanceRvType InstanceRvType = ::InstanceRvType::Money;
    engine::Vector2 RewardAmount{0, 0};  // minimum, maximum
    float RewardTime = 3;

    // A uniform draw between the minimum and maximum, rounded halves to even.
    int32_t GetRewardAmount() const {
        return engine::Mathf::RoundToInt(engine::Random::Range(RewardAmount.x, RewardAmount.y));
    }
};

// A star reward of a stage.
struct StageReward {
    ::PriceType PriceType = ::PriceType::Money;
    int32_t Amount = 0;
};

// A bonus stage offered after an ordinary stage.
struct GoldenStage {
    int32_t AfterStageNo = 0;
    engine::Handle<engine::GameObject> Stage;  // the stage template's root object
};
