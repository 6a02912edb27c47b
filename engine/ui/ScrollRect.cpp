/*
 * Measures content and viewport in the viewport's local space and moves the content by writing its
 * anchoredPosition. Dragging places the content from the positions saved in OnBeginDrag, while
 * LateUpdate samples the speed of the drag and, after release, uses it to glide or spring back.
 * CalculateOffset supplies the correction towards the edges for both paths, and SetContentPosition
 * applies the move and notifies listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// How far a pull past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows towards viewSize without reaching it, and keeps the sign of the pull. For a pull of
    // 100 in a view of 400: 1 - 1 / 1.1375 is about 0.121, so the content moves about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

// The cast gives null when this object has a plain Transform, so callers check the result.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    Rect r = view->rect();
    return Bounds{r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b{Vector2(1e30f), Vector2(-1e30f)};
    for (const Vector3& corner : corners) {
        // Both rectangles must be in one space before their edges can be compared, whatever scale
        // or rotation lies between them.
        Vector3 local = view->InverseTransformPoint(corner);
        b.min = glm::min(b.min, Vector2(local.x, local.y));
        b.max = glm::max(b.max, Vector2(local.x, local.y));
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Bounds view2 = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = view2.size()[axis] - b.size()[axis];
        if (excess > 0.0f) {
            // Example: a view 400 high and content from -100 to 0 with pivot 1 have an excess of
            // 300. The centre becomes -50 - 150 = -200 and the bounds -400 to 0, so the edge at
            // the pivot stays put.
            float center = (b.min[axis] + b.max[axis]) * 0.5f - excess * (c->pivot[axis] - 0.5f);
            b.min[axis] = center - view2.size()[axis] * 0.5f;
            b.max[axis] = center + view2.size()[axis] * 0.5f;
        }
    }
    return b;
}

// Returns what must be added, after moving the content by delta, to close a gap at an edge; zero
// for a locked axis. With a view of 0 to 400, content of 0 to 1000 and delta 50, the low edge
// would sit at 50, so the offset is -50.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float min = bounds.min[axis] + delta[axis], max = bounds.max[axis] + delta[axis];
        float minOffset = view.min[axis] - min, maxOffset = view.max[axis] - max;
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(const Vector2& position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 p = position;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    // Without this check listeners would be called for moves that change nothing.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    Bounds view = ViewBounds(), bounds = ContentBounds();
    Vector2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // The scrollable distance. With a view of 0 to 400 and content of -300 to 700 it is 600,
        // and the position is 300 / 600 = 0.5. The result is not clamped, so an elastic pull can
        // leave the range 0 to 1.
        float hidden = bounds.size()[axis] - view.size()[axis];
        if (hidden <= 0.001f)
            result[axis] = view.min[axis] > bounds.min[axis] + 0.001f ? 1.0f : 0.0f;
        else
            result[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    value = std::clamp(value, 0.0f, 1.0f);
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = bounds.size()[axis] - view.size()[axis];
    // Inverts normalizedPosition: value 0.5 with 600 hidden and the view starting at 0 wants the
    // content's low edge at -300.
    float wantedMin = view.min[axis] - value * hidden;
    Vector2 p = c->anchoredPosition;
    p[axis] += wantedMin - bounds.min[axis];
    if (std::abs(p[axis] - c->anchoredPosition[axis]) > 0.001f) {
        bool keepX = horizontal, keepY = vertical;
        horizontal = vertical = true;  // an explicit position moves along either axis
        SetContentPosition(p);
        horizontal = keepX, vertical = keepY;
    }
    // Otherwise LateUpdate would take this jump for drag movement and turn it into velocity.
    previousPosition = c->anchoredPosition;
    contentVelocity[axis] = 0.0f;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    // The axes are applied one after the other, so listeners can be called twice, first with just
    // x changed.
    SetAxisNormalized(0, position.x);
    SetAxisNormalized(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetAxisNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetAxisNormalized(1, value);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Vector2 local;
    // From where the finger went down, so the content stays under the finger past the drag threshold.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.pressPosition, nullptr, local))
        return;
    pointerStartLocal = local;
    contentStartPosition = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!dragging || !view || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, nullptr, local))
        return;
    // Working from the start of the drag, not from the last event, keeps earlier corrections from
    // adding up.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    // The bounds are measured at the current position, so the delta must be relative to that and
    // not to the start of the drag.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().size();
        // The position is now at the edge; part of the pull is given back. An offset of -100 in a
        // view of 400 leaves the content about 48 past it.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt further down.
    if (dt <= 0.0f) return;
    Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!dragging && (offset != Vector2(0.0f) || contentVelocity != Vector2(0.0f))) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Being past an edge takes priority over gliding, and the spring works even with
            // inertia off. It starts from the glide velocity, so the motion continues without a
            // jolt.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = contentVelocity[axis];
                position[axis] =
                    Mathf::SmoothDamp(c->anchoredPosition[axis], c->anchoredPosition[axis] + offset[axis],
                                      speed, std::max(0.001f, elasticity), dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                contentVelocity[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: 0.135 at 60 frames per
                // second is about 0.967 per frame, and 0.135 again after a second.
                contentVelocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(contentVelocity[axis]) < 1.0f) contentVelocity[axis] = 0.0f;
                position[axis] += contentVelocity[axis] * dt;
            } else {
                contentVelocity[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragging && inertia) {
        Vector2 newVelocity = (c->anchoredPosition - previousPosition) / dt;
        // Blends in the newest speed, about a sixth per frame at 60 frames per second, so one
        // uneven frame before release does not decide the glide.
        contentVelocity = glm::mix(contentVelocity, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    previousPosition = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    // A drag cut short this way ignores further OnDrag calls until a new OnBeginDrag.
    dragging = false;
    contentVelocity = Vector2(0.0f);
}

}  // namespace engine
