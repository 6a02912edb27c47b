#pragma once
// The frame loop's entry points into the UI toolkit. (Full API: UI layer.)

namespace engine {

class Scene;
class DrawList2D;

class UISystem {
public:
    // Hands this frame's touches to the UI (buttons, scroll views, joystick) before the updates.
    static void ProcessInput(Scene& scene, int screenWidth, int screenHeight);
    // Lays out every canvas for the screen size and appends its geometry, in sorting order.
    static void BuildDrawList(Scene& scene, DrawList2D& drawList, int screenWidth, int screenHeight);
};

}  // namespace engine
