#pragma once
// Golden-stage offer popup.

#include "game/ui/UIPopup.h"

class UIPopup_GoldenStage : public UIPopup {
public:
    std::string Title() const override { return "Golden Sea"; }
    std::string Subtitle() const override { return "A bonus sea full of valuable fish"; }
};
