#pragma once
// Draws a mesh with a material at its object's transform. Values set on the renderer
// (SetFloat, SetColor) override the shared material's for this renderer only, so one fish
// can stop swimming ("_SwimmingPower" 0) without touching the others.

#include <memory>
#include <string>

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
