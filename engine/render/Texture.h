#pragma once
// An image in memory, RGBA8 or a coverage byte a pixel (white with that alpha: glyph
// atlases, a quarter of the bytes). The renderer uploads it on first use and again whenever
// its version changes; the headless renderer never uploads. Rows are stored top row first.
// A texture made from a painter is painted when its pixels are first read (by the renderer
// uploading it, or by code reading a pixel), so a run that draws nothing paints nothing. Once
// uploaded its pixels are let go (the driver keeps its own copy) and painted again if read.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextureFormat {
    Rgba8,     // four bytes a pixel
    Coverage8  // one byte a pixel: the alpha of a white pixel
};

class Texture {
public:
    using Painter = std::function<std::vector<uint8_t>()>;  // width * height * 4 bytes, top row first

    Texture(int width, int height, std::vector<uint8_t> rgba, bool linearFilter = true);
    Texture(int width, int height, Painter painter, bool linearFilter = true);
    Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
            bool linearFilter = true);
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);
    // PNG/JPEG from bytes or a file; null with `error` filled on failure.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, std::string* error = nullptr);

    int width() const { return w; }
    int height() const { return h; }
    bool linearFilter() const { return linear; }
    TextureFormat format() const { return pixelFormat; }
    int bytesPerPixel() const { return pixelFormat == TextureFormat::Coverage8 ? 1 : 4; }
    // width * height * bytesPerPixel bytes, top row first.
    const std::vector<uint8_t>& pixels() const;
    bool IsPainted() const { return everPainted; }  // the painter has run (or there was none)
    // Frees the pixels when the painter can paint them again (nothing changed them since):
    // for the renderer once it has uploaded them. False when the pixels stay.
    bool ReleasePaintedPixels() const;
    uint64_t id() const { return textureId; }
    uint64_t version() const { return pixelVersion; }

    void SetPixels(std::vector<uint8_t> pixels);  // same size and format
    // Copies `source` (rows of `width` pixels in this texture's format) into the rectangle
    // at x, y (y = 0 is the top row); what falls outside the texture is left out.
    void WriteRegion(int x, int y, int width, int height, const uint8_t* source);
    void SetPixel(int x, int y, const Color& color);  // y = 0 is the top row; coverage keeps the alpha
    Color GetPixel(int x, int y) const;

private:
    int w, h;
    bool linear;
    TextureFormat pixelFormat = TextureFormat::Rgba8;
    size_t ByteCount() const;
    void PaintNow() const;
    // While the pixels are the painter's: kept to paint them again after they were released.
    Painter painter;
    mutable std::vector<uint8_t> rgba;
    mutable bool pixelsHeld = true;  // `rgba` holds the pixels
    mutable bool everPainted = true;
    uint64_t textureId;
    uint64_t pixelVersion = 1;
};

}  // namespace engine
