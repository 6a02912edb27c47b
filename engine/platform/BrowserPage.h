#pragma once
// The game as a web page: the browser runs the frame loop, the page's own loading screen
// stands until the game draws, and the saves are copied to the browser's lasting storage
// after each frame that committed one. On the desktop there is no page: these are never
// called there (engine::kBrowser is false).

#include <cstdint>
#include <functional>

namespace engine::BrowserPage {

#ifdef __EMSCRIPTEN__
// Hands the loop to the browser: `frame` runs at each of its frames until it returns false.
// Does not return; what is on the caller's stack stays alive for the frames.
[[noreturn]] void RunFrames(std::function<bool()> frame);
// After each frame: tells the page of the first drawn and the first playable frame, and
// copies the saves to lasting storage when the frame committed any.
void AfterFrame(uint64_t framesDrawn, bool playable);
#else
inline void RunFrames(const std::function<bool()>&) {}
inline void AfterFrame(uint64_t, bool) {}
#endif

}  // namespace engine::BrowserPage
