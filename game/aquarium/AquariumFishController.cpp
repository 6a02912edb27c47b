/*
 * Swims one fish around the tank by moving a holder object while the model rides beneath it.
 * Initiailze loads the fish's table row, attaches the model and starts the first burst; RePosition
 * gives the holder its place and first target once the manager exists. From then on FixedUpdate
 * counts down the burst and alternates between MoveStep, which speeds up, and IdleStep, which
 * coasts to a stop. Both steer toward the same target and ask the manager for a new one on
 * arrival.
 */
#include "game/aquarium/AquariumFishController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefabs.h"
#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/sea/SeaFish.h"
#include "game/ui/Tween.h"

namespace {
constexpr float kArriveDistance = 1.0f;  // nearer than this to its target, a fish picks a new one
}

float AquariumFishController::GetRandomMoveTime() const {
    return engine::Random::Range(fishData.MoveTimeMin, fishData.MoveTimeMax);
}

float AquariumFishController::GetRandomIdleTime() const {
    return engine::Random::Range(fishData.IdleTimeMin, fishData.IdleTimeMax);
}

// When the table has no row for the type, fishData keeps its earlier values. When no model can be
// made, the holder still wanders, with nothing to show.
void AquariumFishController::Initiailze(FishType type) {
    fishType = type;
    transform().SetLocalScale(engine::Vector3(IsUniqueFish(type) ? uniqueFishSize : normalFishSize));
    if (const FishData* data = DataManager::instance()->GetFishData(type)) fishData = *data;
    engine::GameObject* copy =
        engine::Prefabs::Instantiate("Prefabs/Fish/" + fishData.PrefabName, &transform());
    if (copy) {
        model = copy;
        if (const SeaFish fish = SeaFish::On(*copy)) {
            fish.SetFishState(FishState::Aquarium);
            if (fish.IsUnique()) {
                fish.HoldFigureStill();
            } else if (auto* sway = copy->GetComponentInChildren<TweenRotation>(true)) {
                // A slow yaw of +-20 degrees while it swims.
                sway->SetPlayType(TweenPlayType::PingPong);
                sway->Set(true, engine::Random::Range(4.0f, 6.0f), engine::Vector3(0.0f, -20.0f, 0.0f),
                          engine::Vector3(0.0f, 20.0f, 0.0f));
            }
            // Only the model stays: the sea's swimming and catching would fight the tank's.
            fish.RemoveBehaviour();
        }
        // Bob and roll now act on the model, which leaves the holder's own position and rotation
        // to MoveStep and IdleStep.
        for (Tween* tween : gameObject().GetComponents<Tween>()) tween->SetTarget(&copy->transform());
    }
    // Has to follow the loading of fishData, from which SetFishState draws the length of the
    // burst.
    SetFishState(engine::Random::Value() != 0.0f ? FishState::Move : FishState::Idle);
}

// Only Move and Idle draw a new time. In other states FixedUpdate does nothing, so the fish stays
// where it is.
void AquariumFishController::SetFishState(FishState state) {
    fishState = state;
    if (state == FishState::Move) time = GetRandomMoveTime();
    if (state == FishState::Idle) time = GetRandomIdleTime();
}

void AquariumFishController::RePosition() {
    // The flag is set only once a manager is there, so a call that comes too early can be
    // repeated, while later visits leave the fish where it swam.
    if (setPosition || !AquariumManager::IsInstance()) return;
    setPosition = true;
    AquariumManager* manager = AquariumManager::instance();
    transform().SetPosition(manager->GetRandomPosition());
    targetPosition = manager->GetRandomPosition();
}

void AquariumFishController::TurnToward(const engine::Vector3& direction, float maxDegrees) {
    // A zero vector has no heading, so the current rotation is kept.
    if (engine::Vec::Magnitude(direction) <= 0.0f) return;
    transform().SetRotation(engine::Quat::RotateTowards(transform().rotation(),
                                                        engine::Quat::LookRotation(direction), maxDegrees));
}

void AquariumFishController::MoveStep(float dt) {
    const float topSpeed = fishData.MoveSpeed * moveSpeed;
    if (curSpeed < topSpeed)
        curSpeed = engine::Mathf::Clamp(curSpeed + fishData.AccelSpeed * dt * moveSpeed, 0.0f, topSpeed);
    const engine::Vector3 d = targetPosition - transform().position();
    const engine::Vector3 n = engine::Vec::Normalized(d);
    const engine::Vector3 flat(d.x, 0.0f, d.z);
    engine::Vector3 look = d;
    // The angle to the level heading is the pitch. For d = (3, 4, 0) it is about 53 degrees, over
    // the default 30, so the nose points 30 degrees up along +x while the body still moves along
    // (0.6, 0.8, 0).
    if (engine::Vec::Angle(flat, d) > lookHeight) {
        // The nose stays at most lookHeight up or down, while the fish still rises or sinks
        // straight at the target. The pitch turns about the right of the level heading.
        const engine::Vector3 right = engine::Vec::Normalized(glm::cross(engine::Vec::Up, flat));
        const float pitch = d.y > 0.0f ? -lookHeight : lookHeight;
        // With the target straight above or below there is no level heading and `right` is zero,
        // so the fish tilts from its own axes instead.
        look = engine::Vec::Magnitude(right) > 0.0f
                   ? engine::Quat::AngleAxis(pitch, right) * flat
                   : engine::Quat::AngleAxis(pitch, transform().right()) * transform().forward();
    }
    // A divisor: a larger RotateSpeed turns the fish more slowly, and a value of zero or less
    // counts as 1 to avoid dividing by it.
    const float rotate = fishData.RotateSpeed > 0.0f ? fishData.RotateSpeed : 1.0f;
    TurnToward(look, engine::Time::deltaTime() * lookSpeed / rotate);
    transform().SetPosition(transform().position() + n * curSpeed * dt);
    if (engine::Vec::Distance(transform().position(), targetPosition) < kArriveDistance &&
        AquariumManager::IsInstance())
        targetPosition = AquariumManager::instance()->GetRandomPosition();
}

// Brakes at the rate MoveStep accelerates. From speed 2 at 1 per second a stop takes 2 s; a
// shorter idle ends while still gliding, and the next move speeds up from there.
void AquariumFishController::IdleStep(float dt) {
    if (curSpeed <= 0.0f) return;
    const float topSpeed = fishData.MoveSpeed * moveSpeed;
    curSpeed = engine::Mathf::Clamp(curSpeed - fishData.AccelSpeed * dt * moveSpeed, 0.0f, topSpeed);
    const engine::Vector3 d = targetPosition - transform().position();
    const float rotate = fishData.RotateSpeed > 0.0f ? fishData.RotateSpeed : 1.0f;
    // The height difference is dropped, so a pitched fish levels out as it coasts, at a quarter of
    // the usual turning rate.
    TurnToward(engine::Vector3(d.x, 0.0f, d.z), engine::Time::deltaTime() * lookSpeed / rotate * 0.25f);
    transform().SetPosition(transform().position() + engine::Vec::Normalized(d) * curSpeed * dt);
    if (engine::Vec::Distance(transform().position(), targetPosition) < kArriveDistance &&
        AquariumManager::IsInstance())
        targetPosition = AquariumManager::instance()->GetRandomPosition();
}

void AquariumFishController::FixedUpdate() {
    const float dt = Session::FixedDelataTime;
    if (fishState == FishState::Move) {
        time -= dt;
        MoveStep(dt);
        // Checked after the step, so the new state first acts on the next tick.
        if (time < 0.0f) SetFishState(FishState::Idle);
    } else if (fishState == FishState::Idle) {
        time -= dt;
        IdleStep(dt);
        if (time < 0.0f) SetFishState(FishState::Move);
    }
}
