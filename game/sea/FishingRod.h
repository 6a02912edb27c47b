#pragma once
// One rod on the boat: takes a fish, runs its catch time (fish power / rod power) with a
// gauge over the fish and a line from the rod tip to the fish's mouth, and reports the
// end of the catch to the boat. Its updates run only while it has a target.

#include <functional>

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"

class Fish;
class UIItem_FishingGauge;

class FishingRod : public engine::Component {
public:
    using CatchAction = std::function<void(int rodNo)>;
    static constexpr float ForceCatchThreshold = 60.0f;  // seconds above which the ad offer shows
    static constexpr float ForceCatchRemaining = 0.2f;   // seconds left after the ad

    // Editor-set.
    engine::Handle<engine::LineRenderer> lineRenderer;  // at the rod tip
    engine::Handle<engine::Animator> animation;         // clips "Fishing" and "FishingEnd"

    void Initialize(int rodNo, float power, CatchAction catchAction);
    void SetPower(float power) { this->power = power; }
    void SetTarget(Fish* target, float fishPower);
    void ReturnTarget();
    // The force-catch reward: the catch ends shortly.
    void ForceCatch() { catchTime = ForceCatchRemaining; }

    void FixedUpdate() override;
    void LateUpdate() override;

    // Queries.
    bool EnableCatch() const { return !target.Get(); }
    Fish* Target() const { return target.Get(); }
    int RodNo() const { return rodNo; }
    float Power() const { return power; }
    float CatchTime() const { return catchTime; }
    float MaxCatchTime() const { return maxCatchTime; }
    UIItem_FishingGauge* Gauge() const;

private:
    void RedrawLine();

    int rodNo = 0;
    float power = 1.0f;
    float catchTime = 0.0f;
    float maxCatchTime = 0.0f;
    engine::Handle<Fish> target;
    engine::Handle<UIItem_FishingGauge> uiItem;
    CatchAction catchAction;
};
