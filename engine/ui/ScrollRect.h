#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged, keeps
// gliding after release (inertia), and springs back when pulled past an edge (Elastic)
// or stops at the edge (Clamped). Put a RectMask2D on the viewport to clip the content.
// The content is expected to be a child of the viewport.

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public UIBehaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UIEvent<Vector2> onValueChanged;

    // 0 at the left / bottom edge, 1 at the right / top edge of the content; set values are clamped.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    Vector2 velocity() const { return contentVelocity; }
    void SetVelocity(const Vector2& v) { contentVelocity = v; }
    void StopMovement() { contentVelocity = Vector2(0.0f); }
    bool IsDragging() const { return dragging; }

    uint32_t PointerEventsHandled() const override {
        return InitializePotentialDrag | BeginDrag | Drag | EndDrag;
    }
    void OnInitializePotentialDrag(PointerEventData&) override { contentVelocity = Vector2(0.0f); }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { dragging = false; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min{0.0f}, max{0.0f};
        Vector2 size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's space, grown to the viewport when smaller
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(const Vector2& position);
    void SetAxisNormalized(int axis, float value);

    bool dragging = false;
    Vector2 pointerStartLocal{0.0f};
    Vector2 contentStartPosition{0.0f};
    Vector2 previousPosition{0.0f};
    Vector2 contentVelocity{0.0f};
};

}  // namespace engine
