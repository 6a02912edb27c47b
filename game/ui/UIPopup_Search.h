#pragma once
// The popup of a sea find that is searched for a reward: the shark and the wrecked ship
// share it, each with its own instance and title. It shows the reward (the gem or money
// icon and "x{amount}") and pays it through the find's own success action once a rewarded
// ad has been watched; a skipped or failed ad leaves it open and pays nothing.
//
// OnEnter takes four parameters, in this order: the ad placement (std::string), the reward's
// PriceType, its amount (int) and the success action (std::function<void()>).

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Tween.h"
#include "game/ui/UIPopup.h"

class UIPopup_Search : public UIPopup {
public:
    std::string title = "TREASURE";  // scene-set: which find this instance shows

    // Built by Build.
    engine::Handle<engine::Button> closeButton, claimButton;
    engine::Handle<engine::Image> rewardImage;
    engine::Handle<engine::Text> rewardCount;
    engine::Handle<TweenScale> tween;

    std::string Title() const override { return title; }
    std::string Subtitle() const override { return "Search it for a reward"; }
    void Build() override;
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    // The claim button's work: a rewarded ad with the stored placement.
    void Claim();

    // Queries (tests).
    PriceType RewardType() const { return type; }
    int Count() const { return count; }
    const std::string& AdsType() const { return adsType; }
    std::string RewardText() const;

private:
    PriceType type = PriceType::Money;
    int count = 0;
    std::string adsType;
    std::function<void()> success;
};
