#pragma once
// An RGBA8 image in memory. The renderer uploads it on first use and again whenever its
// version changes; the headless renderer never uploads. Rows are stored top row first.
// A texture made from a painter is painted when its pixels are first read (by the renderer
// uploading it, or by code reading a pixel), so a run that draws nothing paints nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    using Painter = std::function<std::vector<uint8_t>()>;  // width * height * 4 bytes, top row first

    Texture(int width, int height, std::vector<uint8_t> rgba, bool linearFilter = true);
    Texture(int width, int height, Painter painter, bool linearFilter = true);
    static std::shared_ptr<Texture> Solid(int width, int height, const Color& color);
    // PNG/JPEG from bytes or a file; null with `error` filled on failure.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, std::string* error = nullptr);

    int width() const { return w; }
    int height() const { return h; }
    bool linearFilter() const { return linear; }
    const std::vector<uint8_t>& pixels() const;
    bool IsPainted() const { return !painter; }
    uint64_t id() const { return textureId; }
    uint64_t version() const { return pixelVersion; }

    void SetPixels(std::vector<uint8_t> pixels);      // same size
    void SetPixel(int x, int y, const Color& color);  // y = 0 is the top row
    Color GetPixel(int x, int y) const;

private:
    int w, h;
    bool linear;
    void PaintNow() const;
    mutable Painter painter;  // until the first read of the pixels
    mutable std::vector<uint8_t> rgba;
    uint64_t textureId;
    uint64_t pixelVersion = 1;
};

}  // namespace engine
