#pragma once
// A small picture of a model drawn on the CPU: its meshes seen along one direction, shaded
// like the lit material (vertex colours times the texture, ambient plus one directional
// light), fitted into a square with a margin and a dark rim around the outline. For list
// and card pictures of models that must look as the 3D view draws them, also where no GL
// context exists (headless runs and tests).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class MeshPicture {
public:
    struct View {
        Vector3 right{0.0f, 0.0f, 1.0f};  // what reads left to right in the picture
        Vector3 up{0.0f, 1.0f, 0.0f};
        Vector3 towardsLight = glm::normalize(Vector3(0.4f, 0.8f, 0.3f));
        float ambient = 0.55f;
        float margin = 0.08f;  // share of the picture left clear on each side
        float rim = 0.035f;    // the outline's width as a share of the picture; 0 for none
        Color rimColor{0.05f, 0.10f, 0.22f, 1.0f};
    };

    // One more mesh of the model, placed by `offset`, `rotation` and `scale` in the model's
    // space; `texture` (optional) is sampled at the mesh's uv. A single-sided mesh drops the
    // faces turned away from the viewer, as its material does on screen.
    MeshPicture& Add(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Texture> texture = nullptr,
                     const Vector3& offset = Vector3(0.0f), const Quaternion& rotation = Quat::Identity,
                     const Vector3& scale = Vec::One, bool doubleSided = true);
    bool IsEmpty() const { return parts.empty(); }

    // `pixels` square RGBA8, top row first; transparent where the model is not.
    std::vector<uint8_t> Paint(int pixels, const View& view) const;
    std::vector<uint8_t> Paint(int pixels) const { return Paint(pixels, View()); }

private:
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Texture> texture;
        Vector3 offset, scale;
        Quaternion rotation;
        bool doubleSided;
    };
    std::vector<Part> parts;
};

}  // namespace engine
