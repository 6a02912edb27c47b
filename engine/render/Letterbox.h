#pragma once
// Where the game's frame sits inside a desktop window. The game keeps the shape of the
// phone it was laid out for; a window of another shape shows bars beside (pillarbox) or
// above and below (letterbox) the frame instead of stretching or cropping it.

#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct Letterbox {
    // The frame's rectangle in window pixels, origin at the window's top left.
    int x = 0, y = 0;
    int width = 1, height = 1;

    // The largest rectangle of the shape aspectWidth : aspectHeight that fits the window,
    // centred; never smaller than one pixel.
    static Letterbox Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight);

    // A window point (pixels from the top left) as a screen point of the frame (pixels from
    // the bottom left), or nothing when it lies on a bar.
    std::optional<Vector2> WindowToScreen(float windowX, float windowY) const;
    // The same, with points on a bar moved to the nearest edge of the frame (a drag that
    // leaves the frame keeps following the pointer along the edge).
    Vector2 WindowToScreenClamped(float windowX, float windowY) const;

    bool operator==(const Letterbox&) const = default;
};

}  // namespace engine
