/*
 * Turns quads into one shared vertex and index list, cut into draw commands that each cover a run
 * of indices. Neighbouring quads with the same texture and clip extend the last command; anything
 * else, or a camera pass in between, starts a new one, so the drawing order holds. Clips nest
 * through a stack and are already intersected when pushed.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {
namespace {
// Adding 0.5 before the cut rounds to nearest: 0.5 becomes 128, not 127.
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void DrawList2D::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clipStack.clear();
}

// Must be called before the quad's indices are appended, because a new command starts at the
// current end of the index list. The reference is good only until the next command is added.
DrawCommand2D& DrawList2D::CommandFor(const std::shared_ptr<const Texture>& texture) {
    bool clipped = !clipStack.empty();
    Rect clip = clipped ? clipStack.back() : Rect{};
    if (!commands.empty()) {
        DrawCommand2D& last = commands.back();
        bool sameClip = last.clipped == clipped &&
                        (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                      last.clip.width == clip.width && last.clip.height == clip.height));
        // A camera pass is never extended: quads after it must draw over its scene.
        if (last.texture == texture && sameClip && !last.camera) return last;
    }
    commands.push_back(DrawCommand2D{texture, static_cast<uint32_t>(indices.size()), 0, clipped, clip});
    return commands.back();
}

void DrawList2D::AddQuad(const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1, const Color& color) {
    Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    AddQuad(texture, corners, uvs, color);
}

void DrawList2D::AddQuad(const std::shared_ptr<const Texture>& texture, const Vector2 corners[4],
                         const Vector2 uvs[4], const Color& color) {
    if (color.a <= 0.0f) return;
    DrawCommand2D& command = CommandFor(texture);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back(Vertex2D{corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, ToByte(color.r),
                                    ToByte(color.g), ToByte(color.b), ToByte(color.a)});
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + index);
    command.indexCount += 6;
}

void DrawList2D::AddCameraPass(Camera& camera) {
    DrawCommand2D pass;
    pass.firstIndex = static_cast<uint32_t>(indices.size());
    pass.camera = &camera;
    commands.push_back(pass);
}

void DrawList2D::PushClip(const Rect& clip) {
    Rect r = clip;
    if (!clipStack.empty()) {
        const Rect& outer = clipStack.back();
        float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
        float x1 = std::min(r.x + r.width, outer.x + outer.width),
              y1 = std::min(r.y + r.height, outer.y + outer.height);
        // Clips that do not overlap give size zero, not a negative one: 0..10 inside 20..30 gives
        // x 20, width 0.
        r = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack.push_back(r);
}

void DrawList2D::PopClip() {
    if (!clipStack.empty()) clipStack.pop_back();
}

}  // namespace engine
