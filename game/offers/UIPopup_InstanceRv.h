#pragma once
// The instant offer's popup: what the offer pays and a claim button that plays a rewarded
// ad. Opened by the offer button with two parameters, the InstanceRvType and the amount
// (int). A watched ad closes the popup and pays; any other answer leaves it open.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/UIPopup.h"

class UIPopup_InstanceRv : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Button> claimButton, exitButton;

    void Build() override;
    std::string Title() const override { return "SPECIAL OFFER"; }
    std::string Subtitle() const override { return "Watch a short video for a bonus"; }
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    void Exit();
    void Claim();

    InstanceRvType OfferType() const { return instanceRvType; }
    int Amount() const { return amount; }

private:
    InstanceRvType instanceRvType = InstanceRvType::Money;
    int amount = 0;
};
