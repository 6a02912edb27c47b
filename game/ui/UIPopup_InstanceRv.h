/*
 * Both overrides feed the inherited Build, which passes them to BuildCard.
 */
#pragma once
// Instant offer popup.

#include "game/ui/UIPopup.h"

class UIPopup_InstanceRv : public UIPopup {
public:
    std::string Title() const override { return "Special Offer"; }
    std::string Subtitle() const override { return "Watch a short video for a bonus"; }
};
