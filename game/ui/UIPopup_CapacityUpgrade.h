/*
 * Gives BuildCard its title and subtitle through the two overrides; the rest is inherited.
 */
#pragma once
// Aquarium capacity upgrade popup.

#include "game/ui/UIPopup.h"

class UIPopup_CapacityUpgrade : public UIPopup {
public:
    std::string Title() const override { return "Bigger Aquarium"; }
    std::string Subtitle() const override { return "Room for more fish, more coins"; }
};
