/*
 * Centres a marker on the boat each frame and switches it between a near and a far state by the
 * world distance to the target. Initialize starts in the far state and takes the boat and the
 * range from the session. LateUpdate calls EnterNear or EnterFar only on a change of state, so the
 * bobbing is not restarted every frame.
 */
#include "game/ui/UIIndicatorCircle.h"

#include "game/core/Function.h"
#include "game/play/Session.h"

namespace {
// The share of the fishing range inside which the marker moves onto the zone itself.
constexpr float kNearShare = 0.6f;
constexpr float kFarRadius = 3.5f;
}  // namespace

void UIIndicatorCircle::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    tween = false;
    ResetTween();
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    if (engine::Transform* player = game ? game->PlayerTransform() : nullptr) origin = player;
    // With a range of 0 the near test can never pass, so the marker stays in the far state.
    dist = game ? game->GetFishingRange() : 0.0f;
}

void UIIndicatorCircle::ResetTween() {
    if (TweenPosition* bob = directionTween.Get()) {
        // Evaluated at its start, then switched off (its end action runs, as on any stop).
        bob->Play(false);
        bob->Stop();
    }
    // Must follow the stop: the tween's start lies off centre, and the far state needs the arrow
    // in the middle of the marker.
    if (engine::RectTransform* a = arrow.Get()) a->SetLocalPosition(engine::Vec::Zero);
}

void UIIndicatorCircle::EnterNear() {
    tween = true;
    if (TweenPosition* bob = directionTween.Get()) bob->Play(false);
    if (engine::RectTransform* a = arrow.Get()) a->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 90.0f));
    if (engine::RectTransform* r = ring.Get()) r->gameObject().SetActive(false);
}

void UIIndicatorCircle::EnterFar() {
    tween = false;
    ResetTween();
    if (engine::RectTransform* r = ring.Get()) r->gameObject().SetActive(true);
}

void UIIndicatorCircle::LateUpdate() {
    engine::Transform* boat = origin.Get();
    engine::Transform* zone = target.Get();
    if (!boat || !zone) return;
    engine::Vector2 t, o;
    // Both points are needed before anything moves; if either fails, the last placement stays.
    if (!CanvasPoint(zone->position(), t) || !CanvasPoint(boat->position(), o)) return;
    transform().SetLocalPosition(engine::Vector3(o.x, o.y, 0.0f));
    float d = engine::Vec::Distance(zone->position(), boat->position());
    engine::RectTransform* marker = direction.Get();
    if (d < dist * kNearShare) {
        if (!tween) EnterNear();
        if (marker) marker->SetLocalPosition(engine::Vector3(t.x - o.x, t.y - o.y, 0.0f));
        return;
    }
    if (tween) EnterFar();
    engine::Vector3 b = boat->position(), z = zone->position();
    float angle = Function::GetAngle(b.x - z.x, b.z - z.z);
    // A range of 2 gives 2 x 3.5 x 18 = 126 canvas units, so the ring is 252 wide and the marker
    // rides on its edge.
    float radius = dist * kFarRadius * ringScale;
    engine::Vector2 toward = engine::Vec::Normalized(t - o) * radius;
    if (marker) marker->SetLocalPosition(engine::Vector3(toward.x, toward.y, 0.0f));
    if (engine::RectTransform* a = arrow.Get())
        a->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -(angle - 90.0f)));
    if (engine::RectTransform* r = ring.Get()) r->sizeDelta = engine::Vector2(radius * 2.0f);
}
