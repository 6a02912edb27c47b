/*
 * Drives one fish from swimming in its zone, through the flight to a target, to its removal after
 * a sale. FixedUpdate picks the work by state: Wander for a swimming fish, numbered steps for a
 * flying one. SetFishState holds what happens once on entering a state, such as drawing a new
 * timer or starting the spin. SetFly must prepare the path before the flight steps run, and its
 * action is called once the fish has come down on the target.
 */
#include "game/sea/Fish.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/sea/FishZone.h"
#include "game/ui/Tween.h"

namespace {
constexpr float kLeapSpeed = 100.0f;
// Applied per physics step without dt, unlike the speed above, so a different step length changes
// how fast a fish turns.
constexpr float kTurnPerStep = 50.0f;
constexpr float kLiftHeight = 15.0f;
constexpr float kSellFloor = -30.0f;
}  // namespace

FishZone* Fish::Zone() const {
    return fishZone.Get();
}

// A null zone leaves the fish as it was. The zone is stored before SetFishState is called, because
// the first timer is drawn from it.
void Fish::Initialize(FishZone* zone) {
    if (!zone) return;
    fishZone = zone;
    fishType = zone->fishType;
    transform().SetLocalPosition(zone->GetRandomPosition());
    targetPosition = zone->GetRandomPosition();
    SetFishState(engine::Random::Value() == 0.0f ? FishState::Idle : FishState::Move);
}

// The zone's value wins while the zone exists. A fish without one falls back to the data entry of
// its type, and to 0 if there is none. Price, Star and WaterSplash follow the same order.
float Fish::Power() const {
    if (FishZone* zone = Zone()) return zone->GetPower();
    const FishData* data = DataManager::instance()->GetFishData(fishType);
    return data ? data->Power : 0.0f;
}

int Fish::Price() const {
    if (FishZone* zone = Zone()) return zone->GetPrice();
    const FishData* data = DataManager::instance()->GetFishData(fishType);
    return data ? data->Price : 0;
}

int Fish::Star() const {
    if (FishZone* zone = Zone()) return zone->GetStar();
    const FishData* data = DataManager::instance()->GetFishData(fishType);
    return data ? data->Star : 0;
}

EffectType Fish::WaterSplash() const {
    if (FishZone* zone = Zone()) return zone->GetEffectType();
    const FishData* data = DataManager::instance()->GetFishData(fishType);
    return data ? data->WaterSplash : EffectType::None;
}

engine::Vector3 Fish::MouthPosition() const {
    engine::Transform* m = mouth.Get();
    return m ? m->position() : transform().position();
}

void Fish::CatchFish() {
    if (FishZone* zone = Zone()) zone->CatchFish();
}

void Fish::SetRendererFloat(const char* property, float value) {
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true))
        renderer->SetFloat(property, value);
}

// Entering a state again repeats its effects, so each call with Idle or Move draws a fresh time.
// Without a zone the time is 0.
void Fish::SetFishState(FishState state) {
    fishState = state;
    FishZone* zone = Zone();
    switch (state) {
        case FishState::Idle:
            time = zone ? zone->GetRandomIdleTime() : 0.0f;
            break;
        case FishState::Move:
            time = zone ? zone->GetRandomMoveTime() : 0.0f;
            break;
        case FishState::Fly:
            if (auto* tween = gameObject().GetComponentInChildren<TweenRotation>(true)) {
                tween->SetPlayType(TweenPlayType::Loop);
                tween->Play(false);
            }
            break;
        case FishState::Die:
            SetRendererFloat("_SwimmingPower", 0.0f);
            // Ends the looping that Fly set on the same tween.
            if (auto* tween = gameObject().GetComponentInChildren<TweenRotation>(true))
                tween->SetPlayType(TweenPlayType::Once);
            break;
        case FishState::Aquarium:
            SetRendererFloat("_UseWater", 0.0f);
            break;
        case FishState::Sell:
            break;
    }
}

void Fish::Wander(float dt) {
    FishZone* zone = Zone();
    if (!zone) return;
    time -= dt;
    const float moveSpeed = zone->GetMoveSpeed();
    const float accel = zone->GetAccelSpeed();
    bool moves = true;
    // An idle fish coasts to a halt before it rests. With speed 2, acceleration 4 and a step of
    // 0.02 it loses 0.08 per step and stops after about 25.
    if (fishState == FishState::Idle) {
        if (curSpeed > 0.0f)
            curSpeed = engine::Mathf::Clamp(curSpeed - accel * dt, 0.0f, moveSpeed);
        else
            moves = false;
    } else if (curSpeed < moveSpeed) {
        curSpeed = engine::Mathf::Clamp(curSpeed + accel * dt, 0.0f, moveSpeed);
    }
    engine::Transform& t = transform();
    if (moves) {
        engine::Vector3 d = engine::Vec::Normalized(targetPosition - t.localPosition());
        t.SetPosition(t.position() + d * curSpeed * dt);
        // On the exact target the direction is zero and gives no heading to look along, so the old
        // rotation is kept.
        if (engine::Vec::Magnitude(d) > 0.0f)
            t.SetRotation(
                engine::Quat::Slerp(t.rotation(), engine::Quat::LookRotation(d), zone->GetRotateSpeed()));
    }
    // Arrival counts from one unit away, so the fish need not hit the point exactly and does not
    // jitter around it.
    if (engine::Vec::Distance(t.localPosition(), targetPosition) < 1.0f)
        targetPosition = zone->GetRandomPosition();
    if (time < 0.0f) SetFishState(fishState == FishState::Idle ? FishState::Move : FishState::Idle);
}

float Fish::Lift(float t) {
    const engine::AnimationCurve& curve = Session::instance()->FishFlyAnimationCurve();
    float c = t < 0.5f ? curve.Evaluate(2.0f * t) : curve.Evaluate(2.0f * (1.0f - t));
    return engine::Mathf::Clamp01(c);
}

// Uses flyTarget unchecked; FixedUpdate has already destroyed the fish if the target is gone.
void Fish::FlyStep0(float dt) {
    engine::Transform& t = transform();
    t.SetPosition(t.position() + engine::Vec::Up * kLeapSpeed * dt);
    t.SetRotation(engine::Quat::RotateTowards(t.rotation(), flyTarget->rotation(), kTurnPerStep));
    if (t.position().y > trajectoryHeight) step = 1;
}

void Fish::FlyArc(float dt, float duration) {
    engine::Transform& t = transform();
    engine::Transform* target = flyTarget.Get();
    curMoveTime += dt;
    float ratio = curMoveTime / duration;
    // The end point is read anew each step so that the arc still lands on a moving target. Its
    // height stays that of the start; only Lift bends the path.
    if (target) {
        engine::Vector3 end = target->position();
        t_endPosition = {end.x, t_startPosition.y, end.z};
    }
    engine::Vector3 p = t_startPosition + (t_endPosition - t_startPosition) * engine::Mathf::Clamp01(ratio);
    p.y += kLiftHeight * Lift(ratio);
    t.SetPosition(p);
}

void Fish::FixedUpdate() {
    const float dt = Session::FixedDelataTime;
    switch (fishState) {
        case FishState::Idle:
        case FishState::Move:
            Wander(dt);
            break;
        case FishState::Fly: {
            engine::Transform* target = flyTarget.Get();
            // Up to step 2 the flight needs its target. If that vanishes the fish is destroyed and
            // the arrive action is not run.
            if (step <= 2 && !target) {
                gameObject().scene().Destroy(&gameObject());
                return;
            }
            engine::Transform& t = transform();
            if (step == 0) {
                FlyStep0(dt);
            } else if (step == 1) {
                FlyArc(dt, MoveMaxTime);
                t.SetRotation(engine::Quat::RotateTowards(t.rotation(), target->rotation(), kTurnPerStep));
                if (curMoveTime / MoveMaxTime >= 1.0f) {
                    // Keeps the world position, so there is no jump, and from here the falling
                    // fish is carried along by the target.
                    t.SetParent(target, true);
                    step = 2;
                }
            } else if (step == 2) {
                t.SetPosition(t.position() + engine::Vec::Down * kLeapSpeed * dt);
                t.SetRotation(engine::Quat::RotateTowards(t.rotation(), target->rotation(), kTurnPerStep));
                if (t.position().y < target->position().y) {
                    // The action is moved out and the step set to 3 before the call, so an action
                    // that starts a new flight does not have its step or action overwritten
                    // afterwards.
                    ArriveAction action = std::move(arriveAction);
                    arriveAction = nullptr;
                    step = 3;
                    if (action) action();
                }
            }
            break;
        }
        case FishState::Sell:
            if (transform().position().y < kSellFloor) gameObject().scene().Destroy(&gameObject());
            break;
        case FishState::Die:
        case FishState::Aquarium:
            break;
    }
}

void Fish::SetFly(engine::Transform* target, ArriveAction action, bool) {
    step = 0;
    curMoveTime = 0.0f;
    flyTarget = target;
    arriveAction = std::move(action);
    engine::Vector3 here = transform().position();
    engine::Vector3 there = target ? target->position() : here;
    // The arc runs at the higher of the two ends. From y -2 to a target at 3 the fish rises past
    // 3, arcs up to 15 above that, then drops until it is below the target.
    trajectoryHeight = there.y > here.y ? there.y : here.y;
    t_startPosition = {here.x, trajectoryHeight, here.z};
    t_endPosition = {there.x, trajectoryHeight, there.z};
    SetFishState(FishState::Fly);
}
