/*
 * Places a marker over its target while that is on the canvas, and otherwise holds it at the edge
 * with its pointer turned towards the target. LateUpdate works in canvas units from the centre,
 * with the size read in Initialize. The border decides when a target counts as out, the padding
 * how far inside the marker is held.
 */
#include "game/ui/UIItem_Indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/Function.h"

void UIItem_Indicator::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    if (engine::Canvas* canvas = SharedCanvas()) sizeDelta = canvas->rectTransform().rect().size();
}

void UIItem_Indicator::OnDisable() {
    // On its return the marker must not show at its old place; LateUpdate switches the picture on
    // again.
    if (engine::GameObject* image = imageObject.Get()) image->SetActive(false);
}

bool UIItem_Indicator::IsShown() const {
    engine::GameObject* image = imageObject.Get();
    return image && image->activeSelf() && gameObject().activeInHierarchy();
}

// Shifts x only. The canvas must be at least twice hudSideClear wide, as std::clamp needs its
// lower bound no higher than its upper.
void UIItem_Indicator::KeepClearOfTheHud(float& x, float& y) const {
    const float w = sizeDelta.x, h = sizeDelta.y;
    // The corners of the top hold the buttons, the offer and the boost timers, and the bottom
    // centre the steering hint over the banner: a marker at the edge moves in beside them.
    if (y > h / 2 - hudTopBand) x = std::clamp(x, -w / 2 + hudSideClear, w / 2 - hudSideClear);
    if (y < hudBottomBand - h / 2 && std::fabs(x) < hudCentreClear)
        x = x < 0.0f ? -hudCentreClear : hudCentreClear;
}

void UIItem_Indicator::LateUpdate() {
    engine::Transform* t = target.Get();
    if (!t) return;
    curTweenTime += engine::Time::deltaTime();
    // Subtracting keeps the remainder, so the rhythm does not drift: with a period of 1, a time of
    // 1.02 goes on from 0.02.
    if (tweenTime > 0.0f && curTweenTime > tweenTime) curTweenTime -= tweenTime;
    float phase = tweenTime > 0.0f ? curTweenTime / tweenTime : 0.0f;
    tweenFloat = engine::Mathf::Lerp(0.0f, maxTweenValue, tweenCurve.Evaluate(phase));

    engine::Vector2 p;
    if (!CanvasPoint(t->position(), p)) return;
    float w = sizeDelta.x, h = sizeDelta.y;
    float left = border.x, right = border.y, top = border.z, bottom = border.w;
    float padLeft = padding.x, padRight = padding.y, padTop = padding.z, padBottom = padding.w;
    bool outX = p.x < -w / 2 + left || p.x > w / 2 - right;
    bool outY = p.y > h / 2 - top || p.y < bottom - h / 2;
    // Each axis is held on its own: at width 1000 and right padding 60, an x of 700 becomes 440.
    float x = outX ? std::clamp(p.x, -w / 2 + padLeft, w / 2 - padRight) : p.x;
    float y = outY ? std::clamp(p.y, padBottom - h / 2, h / 2 - padTop) : p.y;
    if (outX || outY) KeepClearOfTheHud(x, y);

    engine::GameObject* image = imageObject.Get();
    engine::RectTransform* turn = rotateObject.Get();
    if (!outX && !outY) {
        if (!inner) {
            if (image) image->SetActive(false);
            return;
        }
        if (image) image->SetActive(true);
        // Clears the turn left over from the edge, so the offset and the bob lift the marker
        // straight up.
        if (turn) turn->SetLocalRotation(engine::Quat::Identity);
        engine::Vector3 up = turn ? turn->up() : engine::Vec::Up;
        engine::Vector3 at = engine::Vector3(p.x, p.y, 0.0f) + up * (offset + tweenFloat);
        transform().SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
        return;
    }
    if (image) image->SetActive(true);
    float angle = Function::GetAngle(engine::Vector2(0.0f, -1.0f), engine::Vector2(p.x - x, p.y - y));
    if (turn) turn->SetLocalRotation(engine::Quat::AngleAxis(angle, engine::Vec::Forward));
    engine::Vector3 up = turn ? turn->up() : engine::Vec::Up;
    // Up is opposite to the pointer, so the bob runs along the line to the target.
    engine::Vector3 at = engine::Vector3(x, y, 0.0f) + up * tweenFloat;
    transform().SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
}
