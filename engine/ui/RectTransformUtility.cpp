/*
 * Maps screen points onto a rectangle by sending a ray along +z into its plane. The containment
 * test builds on the local point, which builds on the world point, so a failure at the bottom
 * passes up as false. ScreenRect takes no ray and works from the world corners alone.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera*,
                                                              Vector3& worldPoint) {
    // The UI plane is the rectangle's local z = 0; the screen is looked at along +z.
    Matrix4 toWorld = rect.localToWorldMatrix();
    Vector3 origin(toWorld[3]);
    Vector3 axisX(toWorld[0]), axisY(toWorld[1]);
    Vector3 normal = glm::cross(axisX, axisY);
    // The normal has no z part when the plane is seen edge-on or an axis is scaled to zero; the
    // division below would then blow up.
    if (std::abs(normal.z) < 1e-12f) return false;
    Vector3 rayOrigin(screenPoint.x, screenPoint.y, 0.0f);
    // The ray starts at z = 0, so t is also the z of the hit. An untilted rectangle at z = 5 gives
    // t = 5.
    float t = glm::dot(origin - rayOrigin, normal) / normal.z;
    worldPoint = rayOrigin + Vector3(0.0f, 0.0f, t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.InverseTransformPoint(world);
    // On failure localPoint keeps the caller's value.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = Vector2(local.x, local.y);
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (camera) {
        Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        return Vector2(screen.x, screen.y);
    }
    return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Starting from a real corner needs no sentinel values. A 100 by 100 square turned 45 degrees
    // yields a box about 141 wide.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
