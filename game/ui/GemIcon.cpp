/*
 * Builds the gem picture from stacked polygons. PaintStone adds a dark edge, a body and a lighter
 * top facet to the painter it is given, so several stones can share one picture; Paint puts one
 * stone between a rim and a glint.
 */
#include "game/ui/GemIcon.h"

#include "game/ui/IconPainter.h"

using engine::Color;
using engine::Vector2;

namespace GemIcon {

void PaintStone(IconPainter& p, Vector2 c, float s) {
    const Color edge{0.55f, 0.05f, 0.38f, 1.0f}, body{1.0f, 0.35f, 0.72f, 1.0f}, top{1.0f, 0.7f, 0.9f, 1.0f};
    // Corners are offsets scaled by s around c: with c (0.5, 0.5) and s 0.9, (-0.5, 0.15) lands at
    // (0.05, 0.635).
    auto at = [&](float x, float y) { return c + Vector2(x, y) * s; };
    p.Polygon({at(-0.5f, 0.15f), at(-0.25f, 0.45f), at(0.25f, 0.45f), at(0.5f, 0.15f), at(0.0f, -0.5f)},
              edge);
    p.Polygon({at(-0.4f, 0.15f), at(-0.2f, 0.37f), at(0.2f, 0.37f), at(0.4f, 0.15f), at(0.0f, -0.38f)}, body);
    p.Polygon({at(-0.2f, 0.37f), at(0.2f, 0.37f), at(0.3f, 0.15f), at(-0.3f, 0.15f)}, top);
}

std::shared_ptr<engine::Sprite> Paint(float size) {
    const Color outline{0.05f, 0.12f, 0.28f, 1.0f};
    IconPainter p;
    // A dark rim first so the gem reads over the blue sea.
    p.Polygon({{0.02f, 0.6f}, {0.24f, 0.9f}, {0.76f, 0.9f}, {0.98f, 0.6f}, {0.5f, 0.04f}}, outline);
    PaintStone(p, Vector2(0.5f, 0.5f), 0.9f);
    p.Circle(Vector2(0.36f, 0.72f), 0.05f, Color(1, 1, 1, 0.9f));
    return p.Paint(size, "Gem");
}

}  // namespace GemIcon
