#include <stb_image_write.h>

#include "engine/render/Renderer.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        if (error) *error = "no image to write";
        return false;
    }
    // Screenshots are read by people and tests, not shipped: a light compression writes a
    // 720 x 1280 frame in a fraction of the time the default takes, for a somewhat larger file.
    // Trying every row filter to keep the best took three times as long as compressing
    // unfiltered rows, for files within one per cent of the size.
    stbi_write_png_compression_level = 2;
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        if (error) *error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace engine
