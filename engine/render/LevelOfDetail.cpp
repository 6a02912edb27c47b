/*
 * Measures how much of the view's height a sphere takes up and uses that share to pick one of a
 * renderer's meshes.
 */
#include "engine/render/LevelOfDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine::LevelOfDetail {

float ScreenShare(const Camera& camera, const Vector3& center, float radius) {
    if (camera.orthographic) return radius / std::max(camera.orthographicSize, 1e-6f);
    const float depth = glm::dot(center - camera.transform().position(), camera.transform().forward());
    // Infinity is below no threshold, so MeshFor then keeps the renderer's own mesh.
    if (depth <= 0.0f) return std::numeric_limits<float>::infinity();
    const float halfHeight = depth * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Radius over half height equals diameter over full height: radius 1 at depth 10 with a 60
    // degree view gives 1 / 5.77, about 0.17.
    return radius / std::max(halfHeight, 1e-6f);
}

const std::shared_ptr<Mesh>& MeshFor(const MeshRenderer& renderer, float screenShare) {
    const MeshRenderer::DetailLevel* chosen = nullptr;
    // The levels may stand in any order: with thresholds 0.3 and 0.1, a share of 0.2 takes the
    // first and 0.05 the second.
    for (const MeshRenderer::DetailLevel& level : renderer.detailLevels)
        if (level.mesh && screenShare < level.belowScreenShare &&
            (!chosen || level.belowScreenShare < chosen->belowScreenShare))
            chosen = &level;
    return chosen ? chosen->mesh : renderer.mesh;
}

}  // namespace engine::LevelOfDetail
