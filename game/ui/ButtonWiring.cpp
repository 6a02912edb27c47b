/*
 * Clears a button's click listeners before adding the new one.
 */
#include "game/ui/ButtonWiring.h"

void SetOnlyListener(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}
