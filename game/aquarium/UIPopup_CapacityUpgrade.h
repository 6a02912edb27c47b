#pragma once
// Raises the tank's capacity (upgrade type AquariumCapacity) for its price in money or
// gems, or for a rewarded ad. Closes itself when no higher level exists.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

struct UpgradeData;

class UIPopup_CapacityUpgrade : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::Text> currentCapacityText, nextCapacityText;
    engine::Handle<engine::Button> claimAdsButton, claimPriceButton;
    engine::Handle<engine::Image> priceImage;
    engine::Handle<engine::Text> priceText;

    std::string Title() const override { return "BIGGER TANK"; }
    void Build() override;
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    // The two ways to pay.
    void ClaimByAd();
    void ClaimByPrice();
    void Claim(bool rv);

private:
    const UpgradeData* NextRow() const;
};
