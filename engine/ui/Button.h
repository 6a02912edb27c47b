#pragma once
// A pressable widget: tints its target graphic by state, shrinks a little while held,
// and fires onClick when a finger that went down on it is lifted over it.

#include <functional>

#include "engine/scene/Object.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Button : public UIBehaviour {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Handle<Graphic> targetGraphic;  // tinted by state; the graphic on this object when empty
    ColorBlock colors;
    float pressedScale = 0.93f;  // drawn size while held
    float pressSeconds = 0.06f;  // real time to reach it
    UIEvent<> onClick;

    // Interactable and inside interactable canvas groups.
    bool IsInteractable() const;
    State state() const;
    // Fires onClick as a tap would (scripts, keyboard shortcuts), if interactable.
    void Press();
    // Heard before every button's own listeners on each click (the game's tap sound).
    static void SetAnyClickListener(std::function<void()> listener);

    uint32_t PointerEventsHandled() const override {
        return PointerEnter | PointerExit | PointerDown | PointerUp | PointerClick;
    }
    void OnPointerEnter(PointerEventData&) override { pointerInside = true; }
    void OnPointerExit(PointerEventData&) override { pointerInside = false; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override { pointerDown = false; }
    void OnPointerClick(PointerEventData&) override;
    float VisualScale() const override { return visualScale; }

    void Start() override { ApplyTint(); }
    void Update() override;
    void OnDisable() override;

private:
    void Click();  // the any-click listener, then onClick
    void ApplyTint();
    Graphic* Target() const;

    bool pointerDown = false;    // a finger went down here and has not been lifted
    bool pointerInside = false;  // that finger is over the button
    float visualScale = 1.0f;
};

}  // namespace engine
