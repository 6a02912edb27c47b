#pragma once
// Parts the popup cards of the sea events share: the card's close button, a pop-in scale
// tween on the card, and closing the open popup.

#include <functional>

#include "engine/ui/Button.h"
#include "game/ui/Tween.h"

class UIPopup;

namespace UIPopupParts {

// The close button BuildCard made ("Card/CloseButton"), or null.
engine::Button* CloseButton(UIPopup& popup);
// A scale tween on the card that pops it in from 0.6 of its size in 0.25 s; null without a card.
TweenScale* AddPopIn(UIPopup& popup);
// Closes the open popup (SetPopup(None)).
void ClosePopup();

}  // namespace UIPopupParts
