/*
 * Keeps the bar's state by threshold: index 0, 1 or 2 means the same step in the stars, the
 * rewards and both arrays. Initialize resets `lit`, which SetGauge compares with each new ratio.
 */
#pragma once
// The stage progress bar with its stars, reward icons and congratulation banners.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SceneData.h"
#include "game/ui/Tween.h"
#include "game/ui/UICongrats.h"

class UIStage : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> gauges;
    std::vector<engine::Handle<engine::Image>> stars;  // three, each with a TweenScale
    std::vector<engine::Handle<engine::Image>> rewards;
    engine::Handle<UICongrats> congrats_half, congrats_full;

    void Initialize(float ratio, const StageReward& two, const StageReward& three);
    void SetGauge(float ratio);
    void DisableReward(int no, bool congrats);
    engine::Transform* GetRewardTransform(int no) const;

    // `no` must be 0 to 2, here and in StarTweenPlays: it indexes the array directly.
    bool IsStarLit(int no) const { return lit[no]; }
    int StarTweenPlays(int no) const { return tweenPlays[no]; }
    bool IsRewardShown(int no) const;

private:
    bool lit[3] = {false, false, false};
    // Never reset, and counted even when the star is missing.
    int tweenPlays[3] = {0, 0, 0};
};
