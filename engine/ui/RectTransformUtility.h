#pragma once
// Conversions between screen points and UI rectangles. UI objects under a canvas live in
// screen pixels (a screen-space-camera canvas is drawn as an overlay), so the camera
// arguments are taken for the callers' convenience and only used for points of the 3D
// world: pass null for UI objects.

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space (origin at its pivot). False when the
    // rectangle is degenerate (zero scale) and no point maps.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The screen point on the rectangle's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // A world point to a screen point: through the camera when one is given, else a UI
    // world point (which is already in screen pixels).
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // The screen-aligned bounds of the rectangle, in screen pixels.
    static Rect ScreenRect(const RectTransform& rect);
};

}  // namespace engine
