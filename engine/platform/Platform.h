#pragma once
// Which platform this build runs on, for the few places where the same code must act
// differently in a browser page than in a desktop window.

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

}  // namespace engine
