#pragma once
// Base of the UI components that react to the finger. UISystem routes the first finger
// to the topmost graphic under it, then walks up from that graphic's object to the first
// UIBehaviour that declares (PointerEventsHandled) the event it is about to send.
//
// The order for one finger: Enter, Down, [InitializePotentialDrag], BeginDrag, Drag...,
// Up, Click (only when released over the object that took the Down), EndDrag, Exit.
// A drag that starts on another handler than the one that took the Down sends that one
// its Up at once and cancels its click, so a button inside a scroll view does not fire
// when the list is scrolled.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

enum PointerEvent : uint32_t {
    PointerEnter = 1u << 0,
    PointerExit = 1u << 1,
    PointerDown = 1u << 2,
    PointerUp = 1u << 3,
    PointerClick = 1u << 4,
    InitializePotentialDrag = 1u << 5,
    BeginDrag = 1u << 6,
    Drag = 1u << 7,
    EndDrag = 1u << 8,
};

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f};       // screen pixels, origin bottom left
    Vector2 delta{0.0f};          // since the last frame
    Vector2 pressPosition{0.0f};  // where the finger went down
    bool dragging = false;
    bool useDragThreshold = true;      // a handler may clear it in OnInitializePotentialDrag
    Handle<GameObject> pressedObject;  // object of the Down handler, empty after a drag took over
    Handle<GameObject> hoveredObject;  // object of the graphic under the finger this frame
};

class UIBehaviour : public Component {
public:
    // Which of the virtuals below this component wants (a mask of PointerEvent bits).
    virtual uint32_t PointerEventsHandled() const { return 0; }

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}

    // A scale about the pivot applied when drawing this object and its children (press
    // feedback); it does not move the rectangle, so touches and layout ignore it.
    virtual float VisualScale() const { return 1.0f; }
};

}  // namespace engine
