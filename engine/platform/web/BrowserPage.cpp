#include "engine/platform/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::BrowserPage {

namespace {

std::function<bool()> frameFunction;
bool firstFrameTold = false;
bool playableTold = false;

void OneFrame() {
    const double start = emscripten_get_now();
    const bool goOn = frameFunction();
    const double milliseconds = emscripten_get_now() - start;
    // The page keeps the frame times (the browser tests read them).
    EM_ASM(
        {
            if (Module.reelFrameDone) Module.reelFrameDone($0);
        },
        milliseconds);
    if (!goOn) {
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.reelStopped) Module.reelStopped();
        });
    }
}

}  // namespace

void RunFrames(std::function<bool()> frame) {
    frameFunction = std::move(frame);
    // 0: at the browser's own frame rate; true: never returns, keeping main's stack.
    emscripten_set_main_loop(OneFrame, 0, true);
    std::abort();  // not reached
}

void AfterFrame(uint64_t framesDrawn, bool playable) {
    if (framesDrawn > 0 && !firstFrameTold) {
        firstFrameTold = true;
        EM_ASM({
            if (Module.reelFirstFrame) Module.reelFirstFrame();
        });
    }
    if (playable && !playableTold) {
        playableTold = true;
        Log::Info("Browser: first playable frame");
        EM_ASM({
            if (Module.reelPlayable) Module.reelPlayable();
        });
    }
    // Each save is committed to the page's memory file system before the writing call
    // returns; the page copies the save folder to lasting storage when a file in it changed.
    EM_ASM({
        if (Module.reelAfterFrame) Module.reelAfterFrame();
    });
}

}  // namespace engine::BrowserPage
