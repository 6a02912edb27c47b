#pragma once
// Drawing into plain RGBA8 pixels in memory, for pictures needed where there is no GL yet
// or none at all: the splash window shown while the GL driver loads, the window's icon.
// Coordinates are pixels from the top left; shapes are anti-aliased over one pixel and
// blended over what is there ("over" compositing, straight alpha).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

class PixelCanvas {
public:
    PixelCanvas(int width, int height);  // transparent

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<uint8_t>& pixels() const { return rgba; }
    Color At(int x, int y) const;

    // Fills the whole canvas from `top` (row 0) to `bottom` (the last row).
    void VerticalGradient(const Color& top, const Color& bottom);
    void Circle(float centerX, float centerY, float radius, const Color& color);
    void RoundedRect(float left, float top, float width, float height, float radius, const Color& color);
    // The sprite's alpha as a mask, tinted with `color`, stretched over the rectangle.
    void Mask(const Sprite& sprite, float left, float top, float width, float height, const Color& color);
    // One line of text in the default font, centred on the point; `pixelSize` is the em height.
    void Text(const std::string& text, float centerX, float centerY, float pixelSize, const Color& color,
              bool bold = true);

private:
    void Blend(int x, int y, const Color& color, float coverage);

    int w, h;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
