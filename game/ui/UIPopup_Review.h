/*
 * Overrides the card's wording alone; building and closing come from the base class.
 */
#pragma once
// Store review request popup.

#include "game/ui/UIPopup.h"

class UIPopup_Review : public UIPopup {
public:
    std::string Title() const override { return "Enjoying Reel Harbor?"; }
    std::string Subtitle() const override { return "Tell other captains what you think"; }
};
