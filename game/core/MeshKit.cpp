/*
 * Works on a copy of the shared part, so the same part can be placed many times.
 */
#include "game/core/MeshKit.h"

namespace MeshKit {

void Add(engine::Mesh& into, const std::shared_ptr<engine::Mesh>& part, const engine::Color& color,
         const engine::Vector3& offset, const engine::Vector3& scale, const engine::Quaternion& rotation) {
    engine::Mesh copy = *part;
    copy.uv.clear();
    for (engine::Vector3& v : copy.vertices) v *= scale;
    // Dividing by the scale keeps normals perpendicular under uneven scaling; no component may be
    // zero.
    for (engine::Vector3& n : copy.normals) n = engine::Vec::Normalized(n / scale);
    copy.SetColor(color);
    into.Append(copy, offset, rotation);
}

}  // namespace MeshKit
