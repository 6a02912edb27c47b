/*
 * Supplies just the card's two texts; the inherited Build puts them on the frame.
 */
#pragma once
// Aquarium coin claim popup.

#include "game/ui/UIPopup.h"

class UIPopup_AquariumClaim : public UIPopup {
public:
    std::string Title() const override { return "Aquarium Coins"; }
    std::string Subtitle() const override { return "Collect what your fish have earned"; }
};
