/*
 * Only the texts differ from the base popup, whose Build makes the card.
 */
#pragma once
// Aquarium automatic collection popup.

#include "game/ui/UIPopup.h"

class UIPopup_Automatic : public UIPopup {
public:
    std::string Title() const override { return "Auto Collect"; }
    std::string Subtitle() const override { return "Let the aquarium gather coins for you"; }
};
