#include "game/ui/GameIcon.h"

#include <algorithm>

#include "engine/ui/PixelCanvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/ui/UIFactory.h"

namespace GameIcon {

std::vector<uint8_t> Pixels(int size) {
    size = std::max(1, size);
    const float side = static_cast<float>(size);
    engine::PixelCanvas canvas(size, size);
    canvas.Circle(side * 0.5f, side * 0.5f, side * 0.5f, UIFactory::Palette::Sun);
    // The fish fills about two thirds of the disc, as on the loading screen's badge.
    std::shared_ptr<engine::Sprite> fish = engine::ProceduralSprites::FishSilhouette(side * 0.68f, 1.0f);
    const float fishWidth = side * 0.68f, fishHeight = fishWidth * fish->rect.height / fish->rect.width;
    canvas.Mask(*fish, (side - fishWidth) * 0.5f, (side - fishHeight) * 0.5f, fishWidth, fishHeight,
                UIFactory::Palette::Navy);
    return canvas.pixels();
}

}  // namespace GameIcon
