#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenSize {
    int width = 720;
    int height = 1280;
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
    Size().width = std::max(1, width);
    Size().height = std::max(1, height);
}

}  // namespace engine
