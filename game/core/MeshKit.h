#pragma once
// The one kit the procedural models are put together with: parts painted one colour and
// placed into a model, colours by their 0..255 values and mixes of two, and the last step
// that lets the renderer upload a finished model.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace MeshKit {

// Appends `part` scaled, rotated and moved, painted one colour. The part keeps no uv: a
// one-colour part samples the white corner of a skin texture.
void Add(engine::Mesh& into, const std::shared_ptr<engine::Mesh>& part, const engine::Color& color,
         const engine::Vector3& offset = engine::Vector3(0.0f),
         const engine::Vector3& scale = engine::Vector3(1.0f),
         const engine::Quaternion& rotation = engine::Quat::Identity);

inline engine::Color Rgb(int r, int g, int b) {
    return engine::Color::FromRgba8(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                    static_cast<uint8_t>(b));
}
inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::LerpColor(a, b, t);
}

// Marks the model changed (so it is uploaded) and hands it on.
inline std::shared_ptr<engine::Mesh> Finish(std::shared_ptr<engine::Mesh> mesh) {
    mesh->MarkChanged();
    return mesh;
}

}  // namespace MeshKit
