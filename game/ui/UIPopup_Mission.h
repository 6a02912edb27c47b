/*
 * Sets the two card texts and leaves all behaviour to the base class.
 */
#pragma once
// Daily missions popup.

#include "game/ui/UIPopup.h"

class UIPopup_Mission : public UIPopup {
public:
    std::string Title() const override { return "Missions"; }
    std::string Subtitle() const override { return "Daily goals and their rewards"; }
};
