/*
 * Keeps an image's pixels in memory and produces painted ones on demand. Reads and partial writes
 * first make sure the pixels are there, running the painter if they were never made or have been
 * released. A write drops the painter, since painting again would lose the change, and raises the
 * version so that a renderer can tell its upload is stale. Releasing pixels leaves the version
 * alone, because the image itself is unchanged.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>

namespace engine {
namespace {
uint64_t NextTextureId() {
    static uint64_t next = 1;  // texture ids are never reused within a run
    return next++;
}
// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and values outside 0..1 are clamped
// first.
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, bool linearFilter)
    : Texture(width, height, TextureFormat::Rgba8, std::move(pixels), linearFilter) {}

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels, bool linearFilter)
    : w(width),
      h(height),
      linear(linearFilter),
      pixelFormat(format),
      rgba(std::move(pixels)),
      textureId(NextTextureId()) {
    // Short data is padded with zeros and long data cut, so pixel offsets stay inside the buffer.
    rgba.resize(ByteCount(), 0);
}

size_t Texture::ByteCount() const {
    return static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bytesPerPixel());
}

// The two flags test the member `painter`, not the moved-from parameter, so it must stay declared
// before them in the class.
Texture::Texture(int width, int height, Painter paint, bool linearFilter)
    : w(width),
      h(height),
      linear(linearFilter),
      painter(std::move(paint)),
      pixelsHeld(!painter),
      everPainted(!painter),
      textureId(NextTextureId()) {}

// Const because reading may trigger it; the buffer and its flags are mutable for this.
void Texture::PaintNow() const {
    if (pixelsHeld) return;
    rgba = painter();
    rgba.resize(ByteCount(), 0);
    pixelsHeld = everPainted = true;
}

bool Texture::ReleasePaintedPixels() const {
    // Pixels without a painter could not be made again, so they stay.
    if (!painter || !pixelsHeld) return false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba);
    pixelsHeld = false;
    return true;
}

// The reference is to the live buffer: a later release empties it, and writes show through it.
const std::vector<uint8_t>& Texture::pixels() const {
    PaintNow();
    return rgba;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, const Color& color) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = ToByte(color.r);
        pixels[i + 1] = ToByte(color.g);
        pixels[i + 2] = ToByte(color.b);
        pixels[i + 3] = ToByte(color.a);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count,
    // so sizes below use 4.
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
        return nullptr;
    }
    // Copied out, because the decoder's buffer has to go back through stbi_image_free.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    // The old image is replaced whole, so it is not painted first.
    painter = nullptr;
    pixels.resize(ByteCount(), 0);
    rgba = std::move(pixels);
    pixelsHeld = everPainted = true;
    ++pixelVersion;
}

void Texture::WriteRegion(int x, int y, int width, int height, const uint8_t* source) {
    // Pixels outside the rectangle must survive, so the old image has to exist before the copy.
    PaintNow();
    // Clips the columns: x = -2 and width 5 give 0 to 3, so each row copies three pixels from
    // source column 2.
    const int left = std::max(x, 0), right = std::min(x + width, w);
    if (!source || left >= right) return;
    painter = nullptr;  // the pixels are no longer what it paints
    const size_t pixelBytes = static_cast<size_t>(bytesPerPixel());
    const size_t rowBytes = static_cast<size_t>(right - left) * pixelBytes;
    for (int row = std::max(y, 0); row < std::min(y + height, h); ++row) {
        // Source rows keep their full `width` as stride even when clipped.
        const uint8_t* from = source + (static_cast<size_t>(row - y) * static_cast<size_t>(width) +
                                        static_cast<size_t>(left - x)) *
                                           pixelBytes;
        std::copy(from, from + rowBytes,
                  rgba.begin() +
                      static_cast<std::ptrdiff_t>(
                          (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(left)) *
                          pixelBytes));
    }
    ++pixelVersion;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    PaintNow();
    painter = nullptr;
    // In an RGBA texture 8 wide, pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
               static_cast<size_t>(bytesPerPixel());
    ++pixelVersion;
    if (pixelFormat == TextureFormat::Coverage8) {
        rgba[i] = ToByte(color.a);
        return;
    }
    rgba[i] = ToByte(color.r);
    rgba[i + 1] = ToByte(color.g);
    rgba[i + 2] = ToByte(color.b);
    rgba[i + 3] = ToByte(color.a);
}

Color Texture::GetPixel(int x, int y) const {
    // Outside the image reads as transparent black, without running the painter.
    if (x < 0 || y < 0 || x >= w || y >= h) return Color(0, 0, 0, 0);
    PaintNow();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
               static_cast<size_t>(bytesPerPixel());
    if (pixelFormat == TextureFormat::Coverage8) return Color::FromRgba8(255, 255, 255, rgba[i]);
    return Color::FromRgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

}  // namespace engine
