#pragma once
// The review request, shown once after the second stage: the player picks one to five
// stars and rates. Four or five stars close the popup and open the game's store page; fewer
// show a word of thanks and the close button. Every answer sends "Review:{stars}". The
// card's own close mark lets a player pass the request by without rating.

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPopup.h"

class UIPopup_Review : public UIPopup {
public:
    static constexpr int StarCount = 5;

    // Built by Build.
    std::vector<engine::Handle<engine::Image>> go_stars;  // the lit stars, in order
    std::vector<engine::Handle<engine::Button>> starButtons;
    engine::Handle<engine::GameObject> go_result;   // the answer to a low rating
    engine::Handle<engine::GameObject> go_disable;  // the greyed rate button before a choice
    engine::Handle<engine::Button> btn_rate, btn_close;
    std::string storePageUrl;  // given by the options feature

    void Build() override;
    std::string Title() const override { return "ENJOYING REEL HARBOR?"; }
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    void OnTouchStar(int count);
    void OnRate();
    int ShownStars() const;
};
