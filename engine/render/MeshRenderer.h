#pragma once
// Draws a mesh with a material at its object's transform. Values set on the renderer
// (SetFloat, SetColor) override the shared material's for this renderer only, so one fish
// can stop swimming ("_SwimmingPower" 0) without touching the others.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // null draws lit white

    // Cheaper cuts of `mesh` for when the renderer looks small: a level is drawn while the
    // bounding sphere of `mesh` covers less than `belowScreenShare` of the view's height (see
    // LevelOfDetail); of several that apply, the one with the smallest threshold. Bounds and
    // culling stay those of `mesh`.
    struct DetailLevel {
        std::shared_ptr<Mesh> mesh;
        float belowScreenShare = 0.0f;
    };
    std::vector<DetailLevel> detailLevels;

    // Per-renderer values, falling back to the material's.
    void SetFloat(const std::string& property, float value) { overrides.SetFloat(property, value); }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, const Color& value) { overrides.SetColor(property, value); }
    Color GetColor(const std::string& property) const;
    void ClearPropertyOverrides() { overrides.Clear(); }

    // The base colour in force: "_Color" of this renderer, else the material's colour.
    Color color() const;

private:
    MaterialValues overrides;
};

}  // namespace engine
