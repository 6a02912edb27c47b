#pragma once
// Touches and keys as the game sees them. On the desktop the left mouse button is the
// first finger; scripts and tests press fingers and keys through the same calls. The
// frame loop calls BeginFrame once per frame, after feeding the new device state.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    Vector2 position{0.0f};  // screen pixels, origin bottom left
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Up, Down, Left, Right, W, A, S, D, Space, Escape, Enter, F1, F2, F11, Count };

class Input {
public:
    // Device state, written before BeginFrame.
    static void SetFinger(int fingerId, bool down, const Vector2& position);
    static void SetKey(Key key, bool down);
    static void ReleaseAll();
    // Turns the device state into this frame's touches and key transitions.
    static void BeginFrame();

    // This frame, as the game reads it.
    static int touchCount();
    static TouchPoint GetTouch(int index);  // ordered by when the finger went down
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();

    static bool ParseKey(const std::string& name, Key& key);  // "W", "Up", "Space"...
    static std::string KeyName(Key key);
};

}  // namespace engine
