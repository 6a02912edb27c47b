/*
 * Builds sprites that span a whole texture, converts sprite pixels to texture coordinates, and
 * keeps a process-wide table of shared sprites by path. Registering a path again replaces its
 * entry; holders of the old sprite keep it alive.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Vector4& border,
                                       float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size has to be read before the texture pointer is moved away below.
    if (texture)
        sprite->rect =
            Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

Vector2 Sprite::UV(float px, float py) const {
    if (!texture) return Vector2(0.0f);
    // A sprite starting at x = 64 in a texture 256 wide maps px = 32 to 96 / 256 = 0.375.
    return Vector2((rect.x + px) / static_cast<float>(texture->width()),
                   (rect.y + py) / static_cast<float>(texture->height()));
}

std::map<std::string, std::shared_ptr<Sprite>>& Sprites::Table() {
    static std::map<std::string, std::shared_ptr<Sprite>> table;  // the process's sprite resources
    return table;
}

void Sprites::Register(const std::string& path, std::shared_ptr<Sprite> sprite) {
    Table()[path] = std::move(sprite);
}

bool Sprites::Exists(const std::string& path) {
    return Table().count(path) > 0;
}

std::shared_ptr<Sprite> Sprites::Load(const std::string& path) {
    auto it = Table().find(path);
    // An entry registered as null fails like a missing one.
    if (it == Table().end() || !it->second) {
        Log::Error("Sprite not found: " + path);
        return nullptr;
    }
    return it->second;
}

void Sprites::Clear() {
    Table().clear();
}

}  // namespace engine
