/*
 * The inherited Build turns these two texts into the popup's card.
 */
#pragma once
// Options popup.

#include "game/ui/UIPopup.h"

class UIPopup_Option : public UIPopup {
public:
    std::string Title() const override { return "Settings"; }
    std::string Subtitle() const override { return "Sound, vibration and more"; }
};
