/*
 * Stores a polyline and turns it into camera-facing triangles: the points are first brought to
 * world space, then each gets a sideways offset, and neighbouring points are joined by quads.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Existing points are kept, new ones start at the origin, and a negative count empties the
    // line.
    points.resize(static_cast<size_t>(std::max(0, count)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) points[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3(0);
    return points[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return points;
    std::vector<Vector3> world;
    world.reserve(points.size());
    for (const Vector3& p : points) world.push_back(transform().TransformPoint(p));
    return world;
}

// Adds to `out` without clearing it, so several lines can share one list; fewer than two points
// add nothing.
void LineRenderer::BuildRibbon(const Vector3& eye, std::vector<RibbonVertex>& out) const {
    std::vector<Vector3> world = WorldPositions();
    size_t n = world.size();
    if (n < 2) return;
    // Side vectors per point: across the line's tangent there and the view towards it.
    std::vector<Vector3> sides(n);
    for (size_t i = 0; i < n; ++i) {
        // Inner points use the direction between both neighbours, while the ends use their single
        // segment.
        Vector3 tangent = world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0];
        Vector3 side = glm::cross(tangent, eye - world[i]);
        // The cross product vanishes when the line points at the eye or points coincide; Up
        // replaces the view direction, and Right covers a vertical or zero tangent.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(tangent, Vec::Up);
        if (glm::dot(side, side) < 1e-12f) side = Vec::Right;
        // Width and colour advance by point index, not by length: of three points the middle one
        // has t = 0.5 however the spacing falls.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        sides[i] = Vec::Normalized(side) * (Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        Color c0 = LerpColor(startColor, endColor, t0), c1 = LerpColor(startColor, endColor, t1);
        RibbonVertex a{world[i] - sides[i], c0}, b{world[i] + sides[i], c0};
        // Both segments at a point use the same side vector, so the ribbon has no gap at its
        // bends.
        RibbonVertex c{world[i + 1] + sides[i + 1], c1}, d{world[i + 1] - sides[i + 1], c1};
        for (const RibbonVertex& v : {a, b, c, a, c, d}) out.push_back(v);
    }
}

}  // namespace engine
