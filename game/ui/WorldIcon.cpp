/*
 * Projects the eight corners of the mesh's bounds to the canvas and takes the rectangle around
 * them, since on a turned model any corner can be outermost.
 */
#include "game/ui/WorldIcon.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "game/ui/UIFollow.h"

bool WorldIcon::CanvasRect(engine::Rect& out) const {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return false;
    const engine::Bounds bounds = renderer->mesh->bounds();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: i = 5 gives (+1, -1, +1).
        const engine::Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        engine::Vector2 point;
        // One corner that cannot be projected fails the whole call, with `out` untouched.
        if (!UIFollow::CanvasPoint(transform().TransformPoint(bounds.center + bounds.extents * sign), point))
            return false;
        minX = std::min(minX, point.x), maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y), maxY = std::max(maxY, point.y);
    }
    out = engine::Rect{minX, minY, maxX - minX, maxY - minY};
    return true;
}
