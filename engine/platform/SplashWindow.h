#pragma once
// The first thing a desktop player sees: a plain window showing a still picture (the
// loading screen, painted without GL) within a few hundredths of a second of the launch.
// Loading the GL driver and building the game take far longer than that; the game's own
// window opens hidden behind it and takes its place once it has drawn its first frame.
// Drawn through SDL's window surface, so it needs no GL at all.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class SplashWindow {
public:
    // The picture for a window of that size: width x height RGBA8 pixels, top row first.
    using Painter = std::function<std::vector<uint8_t>(int width, int height)>;

    // Opens at the size the game's window will have (the phone's size, shrunk to fit the
    // desktop like the game's window) and shows the painted picture. Null when the window
    // cannot be made: the game then starts without it.
    static std::unique_ptr<SplashWindow> Show(const std::string& title, int width, int height,
                                              const Painter& paint);
    ~SplashWindow();
    SplashWindow(const SplashWindow&) = delete;
    SplashWindow& operator=(const SplashWindow&) = delete;

    uint32_t windowId() const;

private:
    SplashWindow() = default;
    SDL_Window* window = nullptr;
};

}  // namespace engine
