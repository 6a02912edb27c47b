#pragma once
// What a player sees of the house ads: a full-screen ad with a countdown and a close
// button over everything else, and the banner strip at the bottom edge. It only draws
// the stand-in's state and forwards the player's taps (close, tap on the ad or banner);
// the ads' logic stays in HouseAdNetwork.
//
// Tappable objects, by name: "HouseAdCloseButton", "HouseAdPanel", "HouseBanner".

#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdk {

class HouseAdOverlay : public Component {
public:
    static constexpr int kSortingOrder = 32000;  // above every game canvas

    // Builds the canvas and its widgets under `parent`.
    static HouseAdOverlay* Create(Scene& scene, Transform* parent);

    void LateUpdate() override;

    // Queries for tests and the debugger.
    bool IsAdPanelShown() const;
    bool IsBannerShown() const;
    std::string CountdownText() const;
    std::string CloseText() const;

private:
    void Build(Scene& scene);

    Handle<Canvas> canvas;
    Handle<GameObject> adPanel;
    Handle<Text> titleText;
    Handle<Text> countdownText;
    Handle<Button> closeButton;
    Handle<Text> closeText;
    Handle<GameObject> bannerStrip;
};

}  // namespace engine::sdk
