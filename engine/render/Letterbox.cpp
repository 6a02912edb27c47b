/*
 * Fits a rectangle of fixed shape into a window and maps window points into it; both conversions
 * subtract the offset that Fit computed and flip y from downward to upward.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int aspectWidth, int aspectHeight) {
    // Zero or negative sizes become 1, which keeps the divisions below defined.
    windowWidth = std::max(1, windowWidth);
    windowHeight = std::max(1, windowHeight);
    aspectWidth = std::max(1, aspectWidth);
    aspectHeight = std::max(1, aspectHeight);
    Letterbox box;
    // Integer cross-multiplication: the window is wider than the frame's shape exactly when
    // windowWidth / windowHeight > aspectWidth / aspectHeight.
    const long long wide = static_cast<long long>(windowWidth) * aspectHeight;
    const long long shape = static_cast<long long>(aspectWidth) * windowHeight;
    if (wide > shape) {
        box.height = windowHeight;
        // A 1920 x 1080 window with shape 9 : 16 compares 30720 > 9720, so the height stays 1080,
        // the width rounds from 607.5 to 608 and x becomes 656.
        box.width =
            static_cast<int>(std::lround(static_cast<double>(windowHeight) * aspectWidth / aspectHeight));
    } else {
        box.width = windowWidth;
        box.height =
            static_cast<int>(std::lround(static_cast<double>(windowWidth) * aspectHeight / aspectWidth));
    }
    // An extreme shape can round to 0, so at least one pixel is kept.
    box.width = std::clamp(box.width, 1, windowWidth);
    box.height = std::clamp(box.height, 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

std::optional<Vector2> Letterbox::WindowToScreen(float windowX, float windowY) const {
    const float localX = windowX - static_cast<float>(x);
    const float localY = windowY - static_cast<float>(y);
    // The far edges are exclusive: with width 608, local x 607.9 is inside and 608 is on the bar.
    if (localX < 0.0f || localY < 0.0f || localX >= static_cast<float>(width) ||
        localY >= static_cast<float>(height))
        return std::nullopt;
    return Vector2(localX, static_cast<float>(height) - localY);
}

Vector2 Letterbox::WindowToScreenClamped(float windowX, float windowY) const {
    // Stopping at width - 1 keeps the result inside the range WindowToScreen accepts.
    const float localX = std::clamp(windowX - static_cast<float>(x), 0.0f, static_cast<float>(width - 1));
    const float localY = std::clamp(windowY - static_cast<float>(y), 0.0f, static_cast<float>(height - 1));
    return Vector2(localX, static_cast<float>(height) - localY);
}

}  // namespace engine
