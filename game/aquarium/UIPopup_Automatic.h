#pragma once
// Automatic collection bought with a rewarded ad: each purchase runs the current level's
// minutes and makes the next purchase longer, up to the last level.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopup.h"

class UIPopup_Automatic : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::GameObject> content;  // shown while a longer level exists
    engine::Handle<engine::Text> currentTimeText, nextTimeText;
    engine::Handle<engine::GameObject> contentMax;  // shown at the last level
    engine::Handle<engine::Text> currentMaxTimeText;
    engine::Handle<engine::Button> claimAdsButton;

    std::string Title() const override { return "AUTO COLLECT"; }
    void Build() override;
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    // The ad button's work, after the ad reported `result`.
    void OnAdResult(int result);
};
