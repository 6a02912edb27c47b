#pragma once
// The frame loop's entry points into the UI toolkit, and the touch routing.
//
// Drawing: every root canvas and every nested canvas with overrideSorting is one layer,
// drawn in ascending sortingOrder (ties: outer canvases first, then creation order);
// inside a layer, graphics draw in hierarchy order, so later siblings and children sit on
// top. Touches go the other way: the first finger is given to the topmost graphic under
// it that is a raycast target, on a canvas with a GraphicRaycaster, not inside a canvas
// group that lets touches through, and inside every RectMask2D above it. The events then
// go to the UIBehaviours above that graphic (see UIBehaviour.h for their order).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class DrawList2D;
class Graphic;
class Canvas;
class GameObject;

class UISystem {
public:
    // Hands this frame's first finger to the UI (buttons, scroll views, joystick) before the updates.
    static void ProcessInput(Scene& scene, int screenWidth, int screenHeight);
    // Lays out every canvas for the screen size and appends its geometry, in sorting order.
    static void BuildDrawList(Scene& scene, DrawList2D& drawList, int screenWidth, int screenHeight);
    // Fits the root canvases to the screen (done by both calls above).
    static void LayoutCanvases(Scene& scene, int screenWidth, int screenHeight);

    struct RaycastHit {
        Graphic* graphic = nullptr;  // valid only during the call that asked
        Canvas* canvas = nullptr;    // the layer's canvas
        int sortingOrder = 0;
    };
    // Every graphic that would take a touch at the screen point, topmost first.
    static std::vector<RaycastHit> RaycastAll(Scene& scene, const Vector2& screenPoint);
    // Whether a touch at the point lands on the UI of the current scene (game code uses
    // this to leave such touches to the UI).
    static bool IsPointerOverUI(const Vector2& screenPoint);

    // The object whose handler took the current finger's Down; null when none.
    static GameObject* PressedObject();
    // Distance in screen pixels a finger moves before a drag begins.
    static void SetDragThreshold(float pixels);
    // Forgets the finger (tests; a scene being torn down).
    static void Reset();
};

}  // namespace engine
