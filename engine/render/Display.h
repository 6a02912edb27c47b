#pragma once
// Creates the place frames are drawn to: a desktop window, an off-screen GL context
// (headless screenshots, golden-image tests) or nothing at all.

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class DisplayMode { None, Offscreen, Window };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::None;
    int width = 720;
    int height = 1280;
    std::string title = "Reel Harbor";
};

// Null with `error` filled when the window or GL context cannot be made.
std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error);

}  // namespace engine
