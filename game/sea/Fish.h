#pragma once
// One fish: wanders inside its zone in bursts (Idle / Move), leaps out of the water and
// flies along an arc into its load slot when caught (Fly), lies still on the deck (Die),
// drops away when sold (Sell), or swims in the aquarium (Aquarium). All motion runs in
// the fixed step.

#include <functional>

#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

class FishZone;

class Fish : public engine::Component {
public:
    using ArriveAction = std::function<void()>;
    static constexpr float MoveMaxTime = 0.6f;  // seconds of the arc of an ordinary fish

    // Editor-set.
    engine::Handle<engine::Transform> mouth;  // where the fishing line attaches

    // Operations, overridable in this order.
    virtual void Initialize(FishZone* zone);
    void FixedUpdate() override;
    virtual void SetFly(engine::Transform* target, ArriveAction action, bool flyAction);
    virtual void SetFishState(FishState state);
    // Tells the zone that this fish was caught.
    void CatchFish();

    // Properties: the zone's values while the fish has one, else its table record's.
    float Power() const;
    int Price() const;
    int Star() const;
    EffectType WaterSplash() const;
    ::FishType FishType() const { return fishType; }
    void SetFishType(::FishType type) { fishType = type; }
    FishState State() const { return fishState; }
    engine::Transform* FlyTarget() const { return flyTarget.Get(); }
    engine::Vector3 MouthPosition() const;
    FishZone* Zone() const;
    // Fly routine progress, for the load's swap and for tests.
    int FlyStep() const { return step; }
    float TrajectoryHeight() const { return trajectoryHeight; }

protected:
    // Per-step behaviours, shared with the unique fish.
    void Wander(float dt);
    void FlyStep0(float dt);
    void FlyArc(float dt, float duration);
    // The arc's lift curve value at t (0..1 along the arc), clamped to 0..1.
    static float Lift(float t);
    // The first mesh renderer of the fish or its children gets `value` for `property`.
    void SetRendererFloat(const char* property, float value);

    engine::Handle<FishZone> fishZone;
    FishState fishState = FishState::Idle;
    engine::Vector3 targetPosition{0.0f};  // wander target, zone-local (height 0)
    float time = 0.0f;                     // seconds left in Idle or Move
    float curSpeed = 0.0f;
    ::FishType fishType = ::FishType::Fish_01;
    int step = 0;  // fly routine step 0..3
    float curMoveTime = 0.0f;
    float trajectoryHeight = 0.0f;
    engine::Handle<engine::Transform> flyTarget;
    engine::Vector3 t_startPosition{0.0f};
    engine::Vector3 t_endPosition{0.0f};
    ArriveAction arriveAction;
};
