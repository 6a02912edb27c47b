#pragma once
// The size of the surface frames are drawn to, in pixels. The renderer (window, off-screen
// or null) is the only writer; cameras and the UI read it, also headless.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // renderers only
    // Dots per inch of the display; 96 where the platform does not say (off-screen, headless).
    static float dpi();
    static void SetDpi(float dpi);  // renderers only
};

}  // namespace engine
