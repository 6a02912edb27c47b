#pragma once
// A flying coin or gem: from where it was earned (a UI element, or a scene object seen
// by the main camera) it scatters a little, holds, then flies to the counter and calls
// its arrival action. Phases: 0 scatter, 1 hold, 2 fly, 3 arrived (2 and 3 only without
// scatter). A negative start time makes the icon wait at its anchor that long.
//
// Initialize parameters: [0] start transform, [1] end transform, [2] arrival action
// (std::function<void()>, may be empty), [3] start time (float), [4] scatter (bool),
// [5] worldToUI (bool), [6] icon sprite (std::shared_ptr<engine::Sprite>).

#include <functional>
#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "game/ui/Effect.h"

class Effect_Money : public Effect {
public:
    // Scene-set.
    engine::Handle<engine::Image> icon;
    float scatterRange = 90.0f;  // canvas units
    float scatterTime = 0.25f;
    engine::AnimationCurve scatterCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float scatterWaitTime = 0.12f;
    float targetTime = 0.55f;
    engine::AnimationCurve targetCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Initialize(const UIParameters& parameters) override;
    void FixedUpdate() override;

    // Queries (tests, the state dump).
    int Process() const { return process; }
    float CurProcessTime() const { return curProcessTime; }

private:
    engine::Vector3 AnchorPosition() const;  // local, in the currency bar
    engine::Transform* CurrencyBar() const;

    int process = 3;
    float curProcessTime = 0.0f;
    bool worldToUI = false;
    engine::Handle<engine::Transform> start;
    engine::Handle<engine::Transform> end;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 middlePosition{0.0f};
    std::function<void()> arriveAction;
};
