/*
 * Picks the renderer for the requested display mode and shrinks a window size to what the desktop
 * can show.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/GlRenderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error) {
    if (options.mode == DisplayMode::None)
        return std::make_unique<NullRenderer>(options.width, options.height);
    return GlRenderer::Create(options, error);
}

void FitWindowToDesktop(int& width, int& height) {
    SDL_Rect usable;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 ||
        usable.h <= 0)
        return;
    const double room = 0.92;  // leaves space for the title bar and window borders
    // The tighter axis decides and 1.0 forbids enlarging: 720x1280 on a usable 1920x1040 gives
    // 0.92 * 1040 / 1280 = 0.7475, so 538x956.
    const double scale = std::min({1.0, room * usable.w / width, room * usable.h / height});
    if (scale >= 1.0) return;
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace engine
