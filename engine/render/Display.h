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
    // A window opened hidden is shown by its owner once there is something to show (a
    // splash window stands in front until then).
    bool startHidden = false;
};

// A window of the phone's size may not fit a desktop screen (1280 pixels high does not fit
// a 1080p screen under its panels): shrinks the size, keeping its shape, to fit the usable
// area of the first display. Needs the video system running; leaves the size alone if not.
void FitWindowToDesktop(int& width, int& height);

// Null with `error` filled when the window or GL context cannot be made.
std::unique_ptr<Renderer> CreateRenderer(const DisplayOptions& options, std::string* error);

}  // namespace engine
