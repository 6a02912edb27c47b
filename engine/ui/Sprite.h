#pragma once
// A picture for images: a texture, the pixel rectangle inside it, the 9-slice border and
// pixels per unit; and the sprite registry by resource path ("Sprites/Fish/Fish_01").

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;             // pixels in the texture, origin at the bottom-left corner
    Vector4 border{0.0f};  // slice widths in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.0f;

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          const Vector4& border = Vector4(0.0f), float pixelsPerUnit = 100.0f,
                                          std::string name = {});
    // Texture coordinates (v = 0 at the bottom row) of a point given in sprite pixels.
    Vector2 UV(float px, float py) const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class Sprites {
public:
    static void Register(const std::string& path, std::shared_ptr<Sprite> sprite);
    static bool Exists(const std::string& path);
    // Null, with a logged error naming the path, if nothing is registered there.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    static void Clear();

private:
    static std::map<std::string, std::shared_ptr<Sprite>>& Table();
};

}  // namespace engine
