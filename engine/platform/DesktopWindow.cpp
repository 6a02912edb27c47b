/*
 * Wraps the SDL calls a desktop window needs and reports failure through return values instead of
 * stopping the game. The display check works from SDL's running driver or, before that, from the
 * environment. The other methods look the window up by id on every call, so an id whose window is
 * gone gives false.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Drivers that run without showing anything: fine for tests and headless runs, never for a window.
bool DrawsNowhere(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::string DesktopWindow::WhyNoDisplay() {
    // Once video runs, the driver SDL picked settles the answer and the environment no longer
    // matters.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (DrawsNowhere(driver))
            return std::string("the video system runs on its \"") + driver +
                   "\" driver, which shows no window";
        return {};
    }
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) {
        if (DrawsNowhere(chosen))
            return std::string("SDL_VIDEODRIVER is \"") + chosen + "\", a driver that shows no window";
        return {};  // a driver chosen by hand (a console's kmsdrm, say) is taken at its word
    }
    // One of the two is enough, and a variable set to an empty string counts as unset.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
        return "no display was found (neither DISPLAY for X11 nor WAYLAND_DISPLAY for Wayland is set)";
    return {};
}

bool DesktopWindow::ToggleFullscreen(uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return false;
    const bool toFullscreen = !IsFullscreen(windowId);
    // Zero flags bring the window back from full screen; SDL returns nonzero on failure, and the
    // window's state is then not reported as changed.
    if (SDL_SetWindowFullscreen(window, toFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Window: cannot switch full screen: ") + SDL_GetError());
        return false;
    }
    Log::Info(toFullscreen ? "Window: full screen" : "Window: windowed");
    return true;
}

bool DesktopWindow::IsFullscreen(uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // SDL's desktop full screen flag contains the plain full screen bit, so this test recognises
    // both kinds.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool DesktopWindow::Show(uint32_t windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return false;
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return true;
}

bool DesktopWindow::SetIcon(uint32_t windowId, int width, int height, const std::vector<uint8_t>& rgba) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    // The size must match exactly, since SDL reads height rows of width * 4 bytes from the buffer:
    // a 32 x 32 icon takes 4096 bytes. Widening before multiplying keeps large sizes from
    // overflowing int.
    if (!window || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // SDL reads the pixels during the call; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine
