#include "engine/render/Display.h"

#include "engine/render/GlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error) {
    if (options.mode == DisplayMode::None)
        return std::make_unique<NullRenderer>(options.width, options.height);
    return GlRenderer::Create(options, error);
}

}  // namespace engine
