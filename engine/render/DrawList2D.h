#pragma once
// Screen-space 2D geometry handed from the UI layer to the renderer: textured, coloured
// triangles in pixels with the origin at the bottom left, drawn in order after the 3D
// scene, with optional clip rectangles.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {

class Camera;

struct Vertex2D {
    float x, y;  // pixels, origin bottom left
    float u, v;  // texture coordinates, v = 0 at the bottom row of the texture
    uint8_t r, g, b, a;
};

struct DrawCommand2D {
    std::shared_ptr<const Texture> texture;  // null draws flat colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // pixels, used when `clipped`
    // Not geometry: this camera's scene is rendered here, between the commands before and
    // after. Set only by the frame's UI walk, drawn in the same frame.
    Camera* camera = nullptr;
};

class DrawList2D {
public:
    void Clear();
    // A quad from (x0, y0) to (x1, y1) with texture coordinates (u0, v0) to (u1, v1).
    void AddQuad(const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1, float y1,
                 float u0, float v0, float u1, float v1, const Color& color);
    // Any four corners (bottom-left, top-left, top-right, bottom-right), for rotated quads.
    void AddQuad(const std::shared_ptr<const Texture>& texture, const Vector2 corners[4],
                 const Vector2 uvs[4], const Color& color);
    // Renders a camera's scene at this point of the list (a camera that is `drawnInUI`).
    void AddCameraPass(Camera& camera);
    void PushClip(const Rect& clip);  // intersected with the current clip
    void PopClip();

    const std::vector<Vertex2D>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<DrawCommand2D>& Commands() const { return commands; }

private:
    DrawCommand2D& CommandFor(const std::shared_ptr<const Texture>& texture);
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;
    std::vector<Rect> clipStack;
};

}  // namespace engine
