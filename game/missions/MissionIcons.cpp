/*
 * Paints three small icons from simple shapes in coordinates from 0 to 1, with y pointing up. Each
 * function asks the shared store for its key and passes the painting code along for the first
 * request. Later shapes cover earlier ones, so the order of calls is part of each picture.
 */
#include "game/missions/MissionIcons.h"

#include "game/ui/IconPainter.h"
#include "game/ui/UIFactory.h"

using engine::Color;
using engine::Vector2;

namespace MissionIcons {
namespace {
constexpr float kSize = 72.0f;
const Color kOutline{0.05f, 0.12f, 0.28f, 1.0f};
}  // namespace

std::shared_ptr<engine::Sprite> Check() {
    return UIFactory::Shared::Get("MissionCheck", [] {
        IconPainter p;
        p.Badge(Color(0.0f, 0.72f, 0.38f, 1.0f));
        // Both dark strokes come before both white ones. The extra width, 0.13 against 0.08,
        // remains as a rim, and drawing stroke by stroke instead would put a dark edge across the
        // white at the corner.
        p.Line(Vector2(0.27f, 0.5f), Vector2(0.44f, 0.32f), 0.13f, kOutline);
        p.Line(Vector2(0.44f, 0.32f), Vector2(0.75f, 0.7f), 0.13f, kOutline);
        p.Line(Vector2(0.27f, 0.5f), Vector2(0.44f, 0.32f), 0.08f, Color(1, 1, 1, 1));
        p.Line(Vector2(0.44f, 0.32f), Vector2(0.75f, 0.7f), 0.08f, Color(1, 1, 1, 1));
        return p.Paint(kSize, "MissionCheck");
    });
}

std::shared_ptr<engine::Sprite> Padlock() {
    return UIFactory::Shared::Get("MissionPadlock", [] {
        const Color metal{0.62f, 0.68f, 0.76f, 1.0f}, body{0.36f, 0.42f, 0.52f, 1.0f};
        IconPainter p;
        p.Ring(Vector2(0.5f, 0.62f), 0.2f, 0.1f, kOutline);
        p.Ring(Vector2(0.5f, 0.62f), 0.2f, 0.06f, metal);
        // The body follows the ring and hides its lower part, which leaves only the shackle's arch
        // visible.
        p.Box(Vector2(0.5f, 0.36f), Vector2(0.3f, 0.24f), 0.07f, kOutline);
        p.Box(Vector2(0.5f, 0.36f), Vector2(0.26f, 0.2f), 0.05f, body);
        p.Circle(Vector2(0.5f, 0.4f), 0.06f, kOutline);
        p.Box(Vector2(0.5f, 0.3f), Vector2(0.025f, 0.07f), 0.01f, kOutline);
        return p.Paint(kSize, "MissionPadlock");
    });
}

std::shared_ptr<engine::Sprite> Boat() {
    return UIFactory::Shared::Get("MissionBoat", [] {
        const Color hull{0.95f, 0.35f, 0.28f, 1.0f}, cabin{0.93f, 0.98f, 1.0f, 1.0f},
            water{0.2f, 0.6f, 0.95f, 1.0f};
        IconPainter p;
        // The outline is a slightly larger hull below the coloured one: its deck runs from 0.06 to
        // 0.94 against 0.1 to 0.9, which leaves a rim of 0.04 at each end.
        p.Polygon({{0.06f, 0.42f}, {0.94f, 0.42f}, {0.8f, 0.18f}, {0.18f, 0.18f}}, kOutline);
        p.Polygon({{0.1f, 0.4f}, {0.9f, 0.4f}, {0.78f, 0.21f}, {0.2f, 0.21f}}, hull);
        p.Box(Vector2(0.45f, 0.53f), Vector2(0.19f, 0.12f), 0.03f, kOutline);
        p.Box(Vector2(0.45f, 0.53f), Vector2(0.16f, 0.09f), 0.02f, cabin);
        p.Line(Vector2(0.7f, 0.42f), Vector2(0.7f, 0.86f), 0.04f, kOutline);
        p.Box(Vector2(0.5f, 0.13f), Vector2(0.45f, 0.035f), 0.03f, water);
        return p.Paint(kSize, "MissionBoat");
    });
}

}  // namespace MissionIcons
