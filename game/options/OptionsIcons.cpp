/*
 * Draws four pictures from simple shapes placed in a square running from 0 to 1. Each function
 * hands Shared::Get a name and a lambda that paints the sprite, so the names must differ from one
 * another. Speaker and Toggle draw what an on and off pair has in common, and the pair differs in
 * colour and marks.
 */
#include "game/options/OptionsIcons.h"

#include <cmath>

#include "game/ui/IconPainter.h"
#include "game/ui/UIFactory.h"

using engine::Color;
using engine::Vector2;

namespace OptionsIcons {
namespace {
const Color kOutline{0.05f, 0.12f, 0.28f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The badge goes first, as the white shapes lie on top of it.
void Speaker(IconPainter& p, const Color& badge) {
    p.Badge(badge);
    p.Box(Vector2(0.3f, 0.5f), Vector2(0.07f, 0.1f), 0.02f, kWhite);
    p.Polygon({{0.32f, 0.6f}, {0.5f, 0.76f}, {0.5f, 0.24f}, {0.32f, 0.4f}}, kWhite);
}

// The outline is a larger dark shape beneath each lighter one, 0.03 wider on every side. The
// corner radius equals the box's vertical extent, which makes the track's ends round.
void Toggle(IconPainter& p, const Color& track, float knobX) {
    p.Box(Vector2(0.5f, 0.5f), Vector2(0.48f, 0.24f), 0.24f, kOutline);
    p.Box(Vector2(0.5f, 0.5f), Vector2(0.45f, 0.21f), 0.21f, track);
    p.Circle(Vector2(knobX, 0.5f), 0.19f, kOutline);
    p.Circle(Vector2(knobX, 0.5f), 0.16f, kWhite);
}
}  // namespace

std::shared_ptr<engine::Sprite> SoundOn() {
    return UIFactory::Shared::Get("OptionSoundOn", [] {
        IconPainter p;
        Speaker(p, Color(0.05f, 0.62f, 0.92f, 1.0f));
        // Two sound waves, each an arc of short strokes around the speaker's mouth.
        for (float radius : {0.12f, 0.22f})
            for (int i = 0; i < 4; ++i) {
                // Four strokes of 25 degrees cover the arc from -50 to 50: the first runs from -50
                // to -25, the last from 25 to 50. Each ends at the angle where the next begins, so
                // the arc has no gaps.
                const float a0 = glm::radians(-50.0f + 25.0f * static_cast<float>(i));
                const float a1 = glm::radians(-50.0f + 25.0f * static_cast<float>(i + 1));
                p.Line(Vector2(0.5f + radius * std::cos(a0), 0.5f + radius * std::sin(a0)),
                       Vector2(0.5f + radius * std::cos(a1), 0.5f + radius * std::sin(a1)), 0.05f, kWhite);
            }
        return p.Paint(84.0f, "OptionSoundOn");
    });
}

std::shared_ptr<engine::Sprite> SoundOff() {
    return UIFactory::Shared::Get("OptionSoundOff", [] {
        IconPainter p;
        Speaker(p, Color(0.55f, 0.6f, 0.68f, 1.0f));
        // The two strokes cross at (0.68, 0.5), to the right of the speaker.
        p.Line(Vector2(0.58f, 0.38f), Vector2(0.78f, 0.62f), 0.06f, kWhite);
        p.Line(Vector2(0.58f, 0.62f), Vector2(0.78f, 0.38f), 0.06f, kWhite);
        return p.Paint(84.0f, "OptionSoundOff");
    });
}

std::shared_ptr<engine::Sprite> SwitchOn() {
    return UIFactory::Shared::Get("OptionSwitchOn", [] {
        IconPainter p;
        // The knob sits 0.22 right of the middle here and 0.22 left of it in SwitchOff.
        Toggle(p, Color(0.0f, 0.78f, 0.4f, 1.0f), 0.72f);
        return p.Paint(160.0f, "OptionSwitchOn");
    });
}

std::shared_ptr<engine::Sprite> SwitchOff() {
    return UIFactory::Shared::Get("OptionSwitchOff", [] {
        IconPainter p;
        Toggle(p, Color(0.62f, 0.66f, 0.72f, 1.0f), 0.28f);
        return p.Paint(160.0f, "OptionSwitchOff");
    });
}

}  // namespace OptionsIcons
