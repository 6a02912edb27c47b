#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/render/GlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error) {
    if (options.mode == DisplayMode::None)
        return std::make_unique<NullRenderer>(options.width, options.height);
    return GlRenderer::Create(options, error);
}

void FitWindowToDesktop(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    // The canvas fills the page; the game's frame sits in it with bars, as in a window.
    width = std::max(1, EM_ASM_INT({ return window.innerWidth; }));
    height = std::max(1, EM_ASM_INT({ return window.innerHeight; }));
    return;
#endif
    SDL_Rect usable;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0)
        return;
    const double room = 0.92;  // leaves space for the title bar and window borders
    const double scale = std::min({1.0, room * usable.w / width, room * usable.h / height});
    if (scale >= 1.0) return;
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace engine
