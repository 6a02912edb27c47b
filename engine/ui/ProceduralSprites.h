#pragma once
// Sprites drawn in code for a soft, rounded mobile look. Shapes are white (tint them with
// the image colour) unless they are icons with their own colours (coin, gem, star).
// `resolution` is texture pixels per canvas unit: 2 keeps edges crisp on screens up to
// twice the reference size. Sliceable sprites carry their border, so an Image of type
// Sliced keeps the corners round at any size.

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct RoundedRectStyle {
    float radius = 24.0f;      // canvas units
    float borderWidth = 0.0f;  // canvas units, drawn inside the edge
    Color fill{1.0f, 1.0f, 1.0f, 1.0f};
    Color border{0.0f, 0.0f, 0.0f, 0.0f};
    float resolution = 2.0f;
};

class ProceduralSprites {
public:
    static std::shared_ptr<Sprite> RoundedRect(const RoundedRectStyle& style = {});  // sliceable
    static std::shared_ptr<Sprite> SoftShadow(float radius, float blur, float opacity = 0.35f,
                                              float resolution = 2.0f);  // sliceable, black
    static std::shared_ptr<Sprite> Circle(float diameter, float resolution = 2.0f);
    static std::shared_ptr<Sprite> Ring(float diameter, float thickness, float resolution = 2.0f);
    // Vertical gradient, bottom colour to top colour; stretch it as a Simple image.
    static std::shared_ptr<Sprite> Gradient(const Color& bottom, const Color& top, int steps = 64);

    // Icons.
    static std::shared_ptr<Sprite> Coin(float size, float resolution = 2.0f);
    static std::shared_ptr<Sprite> Gem(float size, float resolution = 2.0f);
    static std::shared_ptr<Sprite> Star(float size, float resolution = 2.0f);
    static std::shared_ptr<Sprite> Arrow(float size, float resolution = 2.0f);  // points right, white
    static std::shared_ptr<Sprite> Cross(float size, float resolution = 2.0f);  // a close mark, white
    static std::shared_ptr<Sprite> FishSilhouette(float size, float resolution = 2.0f);  // faces right, white
};

}  // namespace engine
