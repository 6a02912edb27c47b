#pragma once
// Whether the game window is in front of the player. A window that loses the keyboard
// focus, is minimised or is hidden counts as a phone app sent to the background: the frame
// loop then stops the game clock and runs no frame until the window is back in front.
//
// A new window counts as in front: without a window manager (a virtual display) a window
// may never be told that it has the focus, and the game must still play there.

namespace engine {

class WindowActivity {
public:
    enum class Change { FocusGained, FocusLost, Minimized, Restored, Hidden, Shown };

    // True when the change moved the game into the background or back to the front.
    bool Apply(Change change);

    bool IsInBackground() const { return !focused || minimized || hidden; }
    // Why the game is in the background, for the log ("the window lost the focus"); empty in front.
    const char* Reason() const;

private:
    bool focused = true;
    bool minimized = false;
    bool hidden = false;
};

}  // namespace engine
