#pragma once
// The root of a piece of screen UI. A root canvas covers the screen: its rectangle is
// the screen size divided by one uniform scale factor that fits the reference
// resolution (720 x 1280, portrait) into the screen, so a wide window gets a canvas
// wider than 720 and every child is laid out in canvas units. World positions of UI
// objects under a root canvas are screen pixels.
//
// A canvas nested under another one belongs to its parent's drawing unless it has
// overrideSorting: then it draws, and takes touches, at its own sortingOrder (this is
// how one element is lifted above the rest). A canvas receives touches only with a
// GraphicRaycaster on its object.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    // Settings.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // a camera canvas is drawn as an overlay too
    Handle<Camera> worldCamera;  // kept for code that asks; UI never projects through it
    Vector2 referenceResolution{720.0f, 1280.0f};
    int sortingOrder = 0;
    bool overrideSorting = false;  // only meaningful on a nested canvas

    // Queries.
    bool isRootCanvas() const;
    Canvas* rootCanvas();  // this canvas when it is a root
    // The factor from canvas units to screen pixels (of the root canvas for a nested one).
    float scaleFactor() const;
    // The order this canvas draws in: its own for a root or an override canvas, else its parent's.
    int renderOrder() const;
    RectTransform& rectTransform() const;

    // Fits a root canvas to a screen of that size; nested canvases follow their parent.
    void FitToScreen(int screenWidth, int screenHeight);
    static float ScaleFor(const Vector2& referenceResolution, int screenWidth, int screenHeight);

    // Every canvas of the scene on an active object, in scene order (the objects' creation
    // order, then the order of their components), enabled or not. Canvases join this list
    // when they wake and leave it when they are destroyed, so the UI never scans the scene.
    static std::vector<Canvas*> ActiveCanvases();

    void Awake() override;
    void OnDestroy() override;

private:
    Canvas* ParentCanvas() const;
    float fittedScale = 1.0f;  // written by FitToScreen
};

// Marks a canvas as one that receives touches.
class GraphicRaycaster : public Component {};

}  // namespace engine
