// What the web page may ask of the running game: the state dump a headless run writes at
// its end, and where a named UI element sits on the page. Both only read; the page's tests
// and a curious player in the browser console use them (window.reel.state() and
// window.reel.element(name)).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/flow/GameStateDump.h"

namespace {

std::string answer;  // the last answer, alive until the next call

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* reel_state() {
    answer = GameStateDump::Build();
    return answer.c_str();
}

// The topmost active UI element of that name, as its rectangle in page pixels from the top
// left ({"x", "y", "width", "height"}), or "null" when there is none.
EMSCRIPTEN_KEEPALIVE const char* reel_element(const char* name) {
    answer = "null";
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !name) return answer.c_str();
    engine::RectTransform* found = nullptr;
    for (engine::RectTransform* rect : engine->scene().FindObjectsOfType<engine::RectTransform>())
        if (rect->gameObject().name() == name) found = rect;
    if (!found) return answer.c_str();
    const engine::Rect screen = engine::RectTransformUtility::ScreenRect(*found);
    const engine::Letterbox area = engine->renderer().WindowArea();
    const float scaleX = static_cast<float>(area.width) / static_cast<float>(engine->screenWidth());
    const float scaleY = static_cast<float>(area.height) / static_cast<float>(engine->screenHeight());
    const float left = area.x + screen.x * scaleX;
    const float top = area.y + (engine->screenHeight() - screen.y - screen.height) * scaleY;
    answer = "{\"x\":" + std::to_string(left) + ",\"y\":" + std::to_string(top) +
             ",\"width\":" + std::to_string(screen.width * scaleX) +
             ",\"height\":" + std::to_string(screen.height * scaleY) + "}";
    return answer.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
