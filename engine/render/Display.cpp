#include "engine/render/Display.h"

namespace engine {
std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error) {
    if (options.mode != DisplayMode::None) {
        if (error) *error = "GL rendering is not built yet";
        return nullptr;
    }
    return std::make_unique<NullRenderer>(options.width, options.height);
}
}  // namespace engine
