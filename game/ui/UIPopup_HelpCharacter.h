/*
 * Changes only the wording of the card that the inherited Build lays out.
 */
#pragma once
// Castaway rescue popup.

#include "game/ui/UIPopup.h"

class UIPopup_HelpCharacter : public UIPopup {
public:
    std::string Title() const override { return "Castaway!"; }
    std::string Subtitle() const override { return "Someone out here needs a ride home"; }
};
