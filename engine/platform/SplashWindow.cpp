#include "engine/platform/SplashWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Display.h"

namespace engine {

std::unique_ptr<SplashWindow> SplashWindow::Show(const std::string& title, int width, int height,
                                                 const Painter& paint) {
    if (width <= 0 || height <= 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    FitWindowToDesktop(width, height);
    std::unique_ptr<SplashWindow> splash(new SplashWindow());
    splash->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_SHOWN);
    if (!splash->window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const std::vector<uint8_t> rgba = paint(width, height);
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return splash;
    // A plain X11 shared-memory picture: SDL would otherwise draw a window surface through a
    // GL renderer, loading the very GL driver this window is here to hide.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* screen = SDL_GetWindowSurface(splash->window);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!screen || !picture || SDL_BlitSurface(picture, nullptr, screen, nullptr) != 0 ||
        SDL_UpdateWindowSurface(splash->window) != 0)
        Log::Error(std::string("Splash window: cannot draw: ") + SDL_GetError());
    if (picture) SDL_FreeSurface(picture);
    // Let the window system see the window now, not at the next event poll a second later.
    SDL_PumpEvents();
    return splash;
}

SplashWindow::~SplashWindow() {
    if (!window) return;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SplashWindow::windowId() const {
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace engine
