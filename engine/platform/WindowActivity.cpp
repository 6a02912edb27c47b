/*
 * Folds separate window events into one question, whether the game is in the background, and
 * reports only the moments when the answer flips.
 */
#include "engine/platform/WindowActivity.h"

namespace engine {

bool WindowActivity::Apply(Change change) {
    const bool wasInBackground = IsInBackground();
    switch (change) {
        case Change::FocusGained:
            focused = true;
            break;
        case Change::FocusLost:
            focused = false;
            break;
        case Change::Minimized:
            minimized = true;
            break;
        case Change::Restored:
            minimized = false;
            break;
        case Change::Hidden:
            hidden = true;
            break;
        case Change::Shown:
            hidden = false;
            break;
    }
    // Minimized and then FocusLost gives true, then false; Restored still gives false, and only
    // FocusGained gives true again.
    return wasInBackground != IsInBackground();
}

const char* WindowActivity::Reason() const {
    // Several causes can hold at once; the first match is named.
    if (minimized) return "the window is minimised";
    if (hidden) return "the window is hidden";
    if (!focused) return "the window lost the focus";
    return "";
}

}  // namespace engine
