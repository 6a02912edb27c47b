#include "engine/render/Texture.h"

#include <stb_image.h>

namespace engine {
namespace {
uint64_t NextTextureId() {
    static uint64_t next = 1;  // texture ids are never reused within a run
    return next++;
}
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, bool linearFilter)
    : w(width), h(height), linear(linearFilter), rgba(std::move(pixels)), textureId(NextTextureId()) {
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

Texture::Texture(int width, int height, Painter paint, bool linearFilter)
    : w(width), h(height), linear(linearFilter), painter(std::move(paint)), textureId(NextTextureId()) {}

void Texture::PaintNow() const {
    if (!painter) return;
    Painter paint = std::move(painter);
    painter = nullptr;
    rgba = paint();
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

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
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    painter = nullptr;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    rgba = std::move(pixels);
    ++pixelVersion;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    PaintNow();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    rgba[i] = ToByte(color.r);
    rgba[i + 1] = ToByte(color.g);
    rgba[i + 2] = ToByte(color.b);
    rgba[i + 3] = ToByte(color.a);
    ++pixelVersion;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Color(0, 0, 0, 0);
    PaintNow();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Color::FromRgba8(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

}  // namespace engine
