/*
 * Holds one process-wide surface size and density, readable before a renderer has set them.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenSize {
    int width = 720;
    int height = 1280;
    float dpi = 96.0f;
};
ScreenSize& Size() {
    static ScreenSize size;  // the one drawing surface of the process
    return size;
}
}  // namespace

int Screen::width() {
    return Size().width;
}
int Screen::height() {
    return Size().height;
}
void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so an aspect ratio never divides by zero.
    Size().width = std::max(1, width);
    Size().height = std::max(1, height);
}

float Screen::dpi() {
    return Size().dpi;
}
void Screen::SetDpi(float dpi) {
    // Zero or negative values are ignored and the last density stays.
    if (dpi > 0.0f) Size().dpi = dpi;
}

}  // namespace engine
