/*
 * Relies on the base Build for the card and overrides nothing but its texts.
 */
#pragma once
// Aquarium fish list popup.

#include "game/ui/UIPopup.h"

class UIPopup_FishList : public UIPopup {
public:
    std::string Title() const override { return "Fish Collection"; }
    std::string Subtitle() const override { return "Every kind of fish you have kept"; }
};
