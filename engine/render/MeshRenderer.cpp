/*
 * Resolves a shader value for one renderer: its own override wins, then the shared material, then
 * a fixed default.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

float MeshRenderer::GetFloat(const std::string& property) const {
    if (auto value = overrides.FindFloat(property)) return *value;
    return material ? material->GetFloat(property) : 0.0f;
}

Color MeshRenderer::GetColor(const std::string& property) const {
    if (auto value = overrides.FindColor(property)) return *value;
    return material ? material->GetColor(property) : Color(0, 0, 0, 0);
}

Color MeshRenderer::color() const {
    if (auto value = overrides.FindColor("_Color")) return *value;
    // Without a material the base colour is white, which leaves colours multiplied by it
    // unchanged.
    return material ? material->color : Color(1, 1, 1, 1);
}

}  // namespace engine
