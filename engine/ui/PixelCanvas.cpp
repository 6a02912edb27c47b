/*
 * Paints on the CPU into one row-major byte buffer, four bytes per pixel with row 0 at the top.
 * Shapes and masks walk their bounding box clipped to the canvas, find a coverage from 0 to 1 for
 * each pixel centre and pass it to Blend, which does the compositing; text does the same from
 * rasterised glyphs. Opaque gradient rows skip Blend and overwrite the buffer. Calls paint over
 * earlier ones, so a background has to come first, and an opaque one also puts Blend on its faster
 * integer path.
 */
#include "engine/ui/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {
// Rounds to the nearest step, so 0.5 becomes 128. Clamping first keeps an out-of-range channel
// from wrapping in the cast.
uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. The buffer is sized from w and h, which
// works because they are declared before rgba and so initialised first.
PixelCanvas::PixelCanvas(int width, int height)
    : w(std::max(1, width)),
      h(std::max(1, height)),
      rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

// Does no bounds check: x must be in 0..w-1 and y in 0..h-1.
Color PixelCanvas::At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void PixelCanvas::Blend(int x, int y, const Color& color, float coverage) {
    // Dropping outside pixels here lets Text place glyphs partly off the canvas without clipping
    // them itself.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    if (p[3] == 255) {
        // Over an opaque pixel (the usual case: everything is drawn over a background) in
        // integers; a splash picture of a million pixels must paint in milliseconds.
        const int cover = static_cast<int>(a * 255.0f + 0.5f), keep = 255 - cover;
        // Adding 127 before the division rounds to nearest instead of down. White at cover 128
        // over black gives (255 * 128 + 127) / 255 = 128. Alpha is left alone, as an opaque pixel
        // stays opaque.
        p[0] = static_cast<uint8_t>((Byte(color.r) * cover + p[0] * keep + 127) / 255);
        p[1] = static_cast<uint8_t>((Byte(color.g) * cover + p[1] * keep + 127) / 255);
        p[2] = static_cast<uint8_t>((Byte(color.b) * cover + p[2] * keep + 127) / 255);
        return;
    }
    // Over a pixel that is not opaque the alphas combine first: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. Each colour is weighted by its share and divided by that result to return to
    // straight alpha. The early return on a zero alpha keeps the divisor above zero.
    const float below = p[3] / 255.0f;
    const float out = a + below * (1.0f - a);
    auto mix = [&](float top, uint8_t under) {
        return (top * a + under / 255.0f * below * (1.0f - a)) / out;
    };
    p[0] = Byte(mix(color.r, p[0]));
    p[1] = Byte(mix(color.g, p[1]));
    p[2] = Byte(mix(color.b, p[2]));
    p[3] = Byte(out);
}

void PixelCanvas::VerticalGradient(const Color& top, const Color& bottom) {
    for (int y = 0; y < h; ++y) {
        // A canvas one row high takes the top colour, which avoids dividing by h - 1 = 0.
        const Color c =
            LerpColor(top, bottom, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
        // A translucent row has to mix with what is below it; an opaque one replaces it, so its
        // four bytes are computed once and copied along the row.
        if (c.a < 1.0f) {
            for (int x = 0; x < w; ++x) Blend(x, y, c, 1.0f);
            continue;
        }
        const uint8_t row[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        uint8_t* p = &rgba[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
        for (int x = 0; x < w; ++x, p += 4) std::copy(row, row + 4, p);
    }
}

void PixelCanvas::Circle(float centerX, float centerY, float radius, const Color& color) {
    const int x0 = static_cast<int>(std::floor(centerX - radius)),
              x1 = static_cast<int>(std::ceil(centerX + radius));
    const int y0 = static_cast<int>(std::floor(centerY - radius)),
              y1 = static_cast<int>(std::ceil(centerY + radius));
    for (int y = std::max(0, y0); y <= std::min(h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w - 1, x1); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centerX,
                        dy = static_cast<float>(y) + 0.5f - centerY;
            const float squared = dx * dx + dy * dy;
            // Comparing squared distances spares the square root for pixels fully outside or fully
            // inside; only the one-pixel rim pays for it.
            if (squared >= (radius + 0.5f) * (radius + 0.5f)) continue;
            // The radius test matters because squaring loses the sign: radius 0.2 would give
            // (-0.3) * (-0.3) = 0.09 and count pixels near the centre as fully covered.
            const bool inside = radius > 0.5f && squared <= (radius - 0.5f) * (radius - 0.5f);
            // Coverage falls from 1 to 0 across the rim, and a pixel centre exactly on the circle
            // gets 0.5.
            Blend(x, y, color, inside ? 1.0f : std::clamp(radius - std::sqrt(squared) + 0.5f, 0.0f, 1.0f));
        }
}

void PixelCanvas::RoundedRect(float left, float top, float width, float height, float radius,
                              const Color& color) {
    // Capped at half the shorter side, so the inner rectangle below never gets a negative size and
    // an oversized radius gives a pill shape.
    radius = std::min({radius, width * 0.5f, height * 0.5f});
    for (int y = std::max(0, static_cast<int>(top));
         y < std::min(h, static_cast<int>(std::ceil(top + height))); ++y)
        for (int x = std::max(0, static_cast<int>(left));
             x < std::min(w, static_cast<int>(std::ceil(left + width))); ++x) {
            // Distance outside the rectangle shrunk by the radius, minus the radius.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // qx and qy measure how far the pixel lies past the inner rectangle, and both are
            // above zero only in a corner. With radius 10, a pixel 8 across and 8 down from the
            // corner's arc centre is about 11.3 away and stays unpainted.
            const float qx = std::max(std::abs(px - (left + width * 0.5f)) - (width * 0.5f - radius), 0.0f);
            const float qy = std::max(std::abs(py - (top + height * 0.5f)) - (height * 0.5f - radius), 0.0f);
            Blend(x, y, color, std::clamp(radius - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f));
        }
}

void PixelCanvas::Mask(const Sprite& sprite, float left, float top, float width, float height,
                       const Color& color) {
    if (!sprite.texture || width <= 0 || height <= 0) return;
    const Texture& texture = *sprite.texture;
    for (int y = std::max(0, static_cast<int>(top));
         y < std::min(h, static_cast<int>(std::ceil(top + height))); ++y)
        for (int x = std::max(0, static_cast<int>(left));
             x < std::min(w, static_cast<int>(std::ceil(left + width))); ++x) {
            // The sprite's rectangle counts rows from the bottom of its texture.
            const float u = (static_cast<float>(x) + 0.5f - left) / width;
            const float v = (static_cast<float>(y) + 0.5f - top) / height;
            // Takes the one texel under the pixel centre, without filtering. The clamp covers
            // rounding at the far edge and rectangles that reach past the texture.
            const int tx =
                std::clamp(static_cast<int>(sprite.rect.x + u * sprite.rect.width), 0, texture.width() - 1);
            // v runs down the canvas while the sprite's rectangle runs up, so v is flipped before
            // being subtracted from the texture height. For a sprite filling a texture 100 high, v
            // = 0.25 gives 100 - 75 = row 25 from the top.
            const int ty = std::clamp(static_cast<int>(static_cast<float>(texture.height()) -
                                                       (sprite.rect.y + (1.0f - v) * sprite.rect.height)),
                                      0, texture.height() - 1);
            Blend(x, y, color, texture.GetPixel(tx, ty).a);
        }
}

void PixelCanvas::Text(const std::string& text, float centerX, float centerY, float pixelSize,
                       const Color& color, bool bold) {
    std::shared_ptr<Font> font = Font::Default(bold);
    if (!font) return;
    const std::u32string codepoints = RichText::DecodeUtf8(text);
    // This sum must use the same advances and kerning as the drawing loop below, or the line would
    // sit off centre. Kerning applies between neighbours, so the last character adds none.
    float lineWidth = 0.0f;
    for (size_t i = 0; i < codepoints.size(); ++i)
        lineWidth +=
            font->Advance(codepoints[i], pixelSize) +
            (i + 1 < codepoints.size() ? font->Kerning(codepoints[i], codepoints[i + 1], pixelSize) : 0.0f);
    // Centre the line between the font's ascent and descent.
    const float baseline = centerY + (font->Ascent(pixelSize) + font->Descent(pixelSize)) * 0.5f;
    float pen = centerX - lineWidth * 0.5f;
    GlyphInfo glyph;
    std::vector<uint8_t> coverage;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        font->RasterizeGlyph(codepoints[i], pixelSize, glyph, coverage);
        // Only the drawing position is rounded to whole pixels. The pen itself keeps its fraction,
        // so rounding errors do not add up along the line.
        const int left = static_cast<int>(std::lround(pen)) + glyph.offsetX;
        const int top = static_cast<int>(std::lround(baseline)) + glyph.offsetY;
        // The coverage test skips glyphs that produced no bitmap, so the lookup never indexes an
        // empty vector.
        for (int gy = 0; gy < glyph.height && !coverage.empty(); ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                if (const uint8_t c = coverage[static_cast<size_t>(gy) * static_cast<size_t>(glyph.width) +
                                               static_cast<size_t>(gx)])
                    Blend(left + gx, top + gy, color, c / 255.0f);
        pen +=
            font->Advance(codepoints[i], pixelSize) +
            (i + 1 < codepoints.size() ? font->Kerning(codepoints[i], codepoints[i + 1], pixelSize) : 0.0f);
    }
}

}  // namespace engine
