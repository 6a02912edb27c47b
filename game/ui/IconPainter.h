#pragma once
// Paints the game's icons in code: shapes in a unit square (origin bottom left, y up)
// layered in order, each with a colour, anti-aliased by supersampling.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class IconPainter {
public:
    // Signed distance in unit-square coordinates: negative inside.
    using Distance = std::function<float(const engine::Vector2&)>;

    IconPainter& Shape(Distance distance, const engine::Color& color);
    IconPainter& Circle(engine::Vector2 center, float radius, const engine::Color& color);
    IconPainter& Ellipse(engine::Vector2 center, engine::Vector2 radii, const engine::Color& color);
    IconPainter& Ring(engine::Vector2 center, float radius, float thickness, const engine::Color& color);
    IconPainter& Box(engine::Vector2 center, engine::Vector2 half, float cornerRadius,
                     const engine::Color& color, float angleDegrees = 0.0f);
    IconPainter& Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color);
    IconPainter& Polygon(std::vector<engine::Vector2> points, const engine::Color& color);
    // The round badge every stat icon sits on: a coloured disc with a darker rim and a
    // lighter upper half for a soft, glossy look.
    IconPainter& Badge(const engine::Color& color);

    // A sprite of `size` canvas units at `resolution` texture pixels per unit, painted when
    // its pixels are first read.
    std::shared_ptr<engine::Sprite> Paint(float size, const std::string& name, float resolution = 2.0f) const;

private:
    struct Layer {
        Distance distance;
        engine::Color color;
    };
    static std::vector<uint8_t> Rasterize(const std::vector<Layer>& layers, int pixels);
    std::vector<Layer> layers;
};
