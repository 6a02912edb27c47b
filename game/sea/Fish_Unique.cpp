/*
 * Runs the figure's states and its flight to a slot as a four-step sequence. SetFly prepares the
 * flight, and FixedUpdate then rises straight up, follows the arc in two halves and sinks onto the
 * target. The turn goes towards the camera until the middle of the arc and towards the boat
 * afterwards. SetFlyTarget can move the end point on the way, and the arrival action runs once the
 * fish has sunk to its new parent's level.
 */
#include "game/sea/Fish_Unique.h"

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRoot.h"
#include "game/play/Session.h"
#include "game/sea/CameraFollow.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/ui/Tween.h"  // CameraFollow holds a handle to its time-scale tween

namespace {
constexpr float kRiseSpeed = 50.0f;
constexpr float kExtraHeight = 5.0f;
}  // namespace

void Fish_Unique::Initialize(FishZone* zone) {
    Fish::Initialize(zone);
    // The handle stays empty for a figure without a ragdoll, so each use checks it first.
    ragdoll = gameObject().GetComponentInChildren<RagdollController>(true);
    if (RagdollController* r = ragdoll.Get()) r->Initialize();
}

// Sets the state itself without calling the base version. Idle and Move draw a random duration
// from the zone's record, or 0 when there is no zone or record.
void Fish_Unique::SetFishState(FishState state) {
    fishState = state;
    FishZone* zone = Zone();
    const FishData* data = zone ? zone->FishData() : nullptr;
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    switch (state) {
        case FishState::Idle:
            time = data ? engine::Random::Range(data->IdleTimeMin, data->IdleTimeMax) : 0.0f;
            break;
        case FishState::Move:
            time = data ? engine::Random::Range(data->MoveTimeMin, data->MoveTimeMax) : 0.0f;
            break;
        case FishState::Fly:
        case FishState::Die:
            if (animator) animator->SetTrigger("Catch");
            break;
        case FishState::Sell:
            // The animator goes off before the bodies stop being kinematic, as it would otherwise
            // keep posing the bones that physics should now move.
            if (animator) animator->SetEnabled(false);
            if (RagdollController* r = ragdoll.Get()) {
                r->SetKinematic(false);
                r->SetLayer("Container");
            }
            break;
        case FishState::Aquarium:
            SetRendererFloat("_UseWater", 0.0f);
            break;
    }
}

void Fish_Unique::SetFly(engine::Transform* target, ArriveAction action, bool flyAction) {
    Fish::SetFly(target, std::move(action), flyAction);
    flyCameraAction = flyAction;
    // The rise limit and both ends of the arc go up by the same 5 units, so their differences stay
    // as the base call left them.
    trajectoryHeight += kExtraHeight;
    t_startPosition.y += kExtraHeight;
    t_endPosition.y += kExtraHeight;
    if (flyAction && CameraFollow::IsInstance()) CameraFollow::instance()->UniqueFishView(mouth.Get(), true);
}

void Fish_Unique::SetFlyTarget(engine::Transform* target) {
    flyTarget = target;
    if (target) {
        engine::Vector3 p = target->position();
        // The end point lies above the target at flight height, not at the slot itself, because
        // the last step covers the remaining drop.
        t_endPosition = {p.x, trajectoryHeight, p.z};
    }
}

// Turns by at most maxDegrees per call: a half turn towards a fixed direction takes 4 calls at 50
// degrees but 36 at 5. A zero vector has no direction to look along, so the rotation is kept.
void Fish_Unique::Face(const engine::Vector3& direction, float maxDegrees) {
    if (engine::Vec::Magnitude(direction) <= 0.0f) return;
    engine::Transform& t = transform();
    t.SetRotation(
        engine::Quat::RotateTowards(t.rotation(), engine::Quat::LookRotation(direction), maxDegrees));
}

engine::Vector3 Fish_Unique::CameraFacing() const {
    engine::Camera* camera = engine::SceneRoot::ActiveCamera();
    // The camera's forward is negated so that the fish looks back at the viewer.
    return camera ? -camera->transform().forward() : engine::Vec::Back;
}

engine::Vector3 Fish_Unique::BoatFacing() const {
    engine::Transform* rotate =
        PlayerController::IsInstance() ? PlayerController::instance()->Rotate() : nullptr;
    return rotate ? rotate->forward() : engine::Vec::Forward;
}

void Fish_Unique::FixedUpdate() {
    if (fishState != FishState::Fly) {
        // Sold figures are left to physics; wandering is the ordinary fish's.
        if (fishState == FishState::Idle || fishState == FishState::Move) Wander(Session::FixedDelataTime);
        return;
    }
    const float dt = Session::FixedDelataTime;
    engine::Transform& t = transform();
    switch (step) {
        case 0:
            Face(CameraFacing(), 50.0f);
            t.SetPosition(t.position() + engine::Vec::Up * kRiseSpeed * dt);
            // The comparison is strict, so a fish exactly at the limit rises for one more step.
            if (t.position().y > trajectoryHeight) step = 1;
            break;
        case 1:
            FlyArc(dt, UniqueMoveTime);
            Face(CameraFacing(), 50.0f);
            // Half of the 1.2 seconds is 0.6; from there the camera view goes back to the player
            // and the fish starts turning to the boat.
            if (curMoveTime / UniqueMoveTime >= 0.5f) {
                step = 2;
                if (flyCameraAction && CameraFollow::IsInstance() && PlayerController::IsInstance())
                    CameraFollow::instance()->UniqueFishView(&PlayerController::instance()->transform(),
                                                             false);
            }
            break;
        case 2:
            FlyArc(dt, UniqueMoveTime);
            Face(BoatFacing(), 5.0f);
            if (curMoveTime / UniqueMoveTime >= 1.0f) {
                // Parenting keeps the world position, so the fish doesn't jump, and the local
                // height used by the next step is measured from the slot.
                t.SetParent(flyTarget.Get(), true);
                step = 3;
            }
            break;
        default: {
            engine::Vector3 local = t.localPosition();
            local.y -= kRiseSpeed * dt;
            t.SetLocalPosition(local);
            Face(BoatFacing(), 50.0f);
            if (t.localPosition().y < 0.0f) {
                // The action is emptied before it is called, so later steps can't run it again,
                // and a new one set by the callback isn't wiped afterwards.
                ArriveAction action = std::move(arriveAction);
                arriveAction = nullptr;
                if (action) action();
                if (CameraFollow::IsInstance() && PlayerController::IsInstance())
                    CameraFollow::instance()->FollowStart(&PlayerController::instance()->transform(), false);
            }
            break;
        }
    }
}
