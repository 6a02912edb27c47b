/*
 * Keeps a button's press state and turns it into a tint, a drawn scale and clicks. Pointer events
 * only set two flags; state() derives the look from them and from interactability, and Update
 * applies it every frame. Taps and Press both end in Click.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::Combined(gameObject()).interactable;
}

Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    // A held finger that slides off shows Normal, and Pressed again when it slides back.
    return pointerDown && pointerInside ? State::Pressed : State::Normal;
}

namespace {
std::function<void()>& AnyClickListener() {
    static std::function<void()> listener;  // one per process, like the input device
    return listener;
}
}  // namespace

void Button::SetAnyClickListener(std::function<void()> listener) {
    AnyClickListener() = std::move(listener);
}

void Button::Click() {
    if (const auto& any = AnyClickListener()) any();
    onClick.Invoke();
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) Click();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown = true;
    pointerInside = true;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    Click();
}

// Clears the press so a button disabled mid-hold does not return pressed or shrunk.
void Button::OnDisable() {
    pointerDown = pointerInside = false;
    visualScale = 1.0f;
    ApplyTint();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    const State now = state();
    Color c = now == State::Pressed    ? colors.pressedColor
              : now == State::Disabled ? colors.disabledColor
                                       : colors.normalColor;
    // The multiplier scales alpha too: 0.5 with a multiplier of 2 becomes 1.
    float k = colors.colorMultiplier;
    target->SetTint(Color(c.r * k, c.g * k, c.b * k, c.a * k));
}

void Button::Update() {
    // Repeated each frame because interactable or a parent group can change without any pointer
    // event.
    ApplyTint();
    float goal = state() == State::Pressed ? pressedScale : 1.0f;
    // With the defaults, 0.07 / 0.06 is about 1.17 per second; a zero pressSeconds gives a speed
    // that practically jumps to the goal.
    float speed = pressSeconds > 0.0f ? (1.0f - pressedScale) / pressSeconds : 1e9f;
    visualScale = Mathf::MoveTowards(visualScale, goal, std::abs(speed) * Time::unscaledDeltaTime());
}

}  // namespace engine
