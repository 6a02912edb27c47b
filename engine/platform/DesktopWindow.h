#pragma once
// What a desktop window needs beyond drawing: knowing whether there is a display to show
// it on at all, switching full screen, and the icon the desktop shows for it. Windows are
// named by their SDL window id (the renderer's `windowId()`), 0 for none.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DesktopWindow {
public:
    // Empty when a window can be seen; otherwise why it cannot (no X11 or Wayland display,
    // or a video driver that draws nowhere). Before the video system starts it reads the
    // environment; once it runs, it also asks which driver it chose.
    static std::string WhyNoDisplay();

    // Between a window and the desktop's whole screen (borderless, at the desktop's size).
    static bool ToggleFullscreen(uint32_t windowId);
    static bool IsFullscreen(uint32_t windowId);

    // Shows a window that was opened hidden.
    static bool Show(uint32_t windowId);

    // RGBA8 rows, top row first. False when there is no such window or the pixels do not fit.
    static bool SetIcon(uint32_t windowId, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
