#include "game/ui/GameIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ProceduralSprites.h"
#include "game/ui/UIFactory.h"

namespace GameIcon {

std::vector<uint8_t> Pixels(int size) {
    size = std::max(1, size);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    // The fish fills about two thirds of the disc, as on the loading screen's badge.
    std::shared_ptr<engine::Sprite> fish =
        engine::ProceduralSprites::FishSilhouette(static_cast<float>(size) * 0.68f, 1.0f);
    const engine::Texture& fishTexture = *fish->texture;
    const int fishWidth = static_cast<int>(fish->rect.width);
    const int fishHeight = static_cast<int>(fish->rect.height);
    const int fishLeft = (size - fishWidth) / 2;
    const int fishTop = (size - fishHeight) / 2;
    const float radius = static_cast<float>(size) * 0.5f;
    const engine::Color disc = UIFactory::Palette::Sun, body = UIFactory::Palette::Navy;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius,
                        dy = static_cast<float>(y) + 0.5f - radius;
            const float discAlpha = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            float fishAlpha = 0.0f;
            const int fx = x - fishLeft, fy = y - fishTop;
            if (fx >= 0 && fy >= 0 && fx < fishWidth && fy < fishHeight) {
                // The sprite's rectangle counts rows from the bottom of its texture.
                const int textureRow =
                    fishTexture.height() - static_cast<int>(fish->rect.y) - fishHeight + fy;
                fishAlpha = fishTexture.GetPixel(static_cast<int>(fish->rect.x) + fx, textureRow).a;
            }
            uint8_t* pixel =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            const engine::Color c = engine::LerpColor(disc, body, fishAlpha);
            pixel[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
            pixel[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
            pixel[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
            pixel[3] = static_cast<uint8_t>(std::lround(discAlpha * 255.0f));
        }
    }
    return rgba;
}

}  // namespace GameIcon
