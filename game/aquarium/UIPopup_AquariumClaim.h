#pragma once
// The aquarium's claim popup: its widgets only. Nothing in the game opens it.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

class UIPopup_AquariumClaim : public UIPopup {
public:
    engine::Handle<engine::Text> explainText, capacityText, claimText, claimRvText;
    engine::Handle<engine::Image> gauge;
    engine::Handle<engine::Button> claimButton, claimRvButton, exitButton;

    std::string Title() const override { return "AQUARIUM COINS"; }
    void Build() override;
};
