#pragma once
// How the game's code wires a button: the click action replaces whatever the button did
// before, so a row or a popup that wires itself again on every refresh never stacks a
// second listener, and a button that is gone (an empty handle) is skipped.

#include <functional>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

// Replaces every listener of `button` (if any) by `action`.
void SetOnlyListener(engine::Button* button, std::function<void()> action);
inline void SetOnlyListener(const engine::Handle<engine::Button>& button, std::function<void()> action) {
    SetOnlyListener(button.Get(), std::move(action));
}
