#pragma once
// What a player sees of the house ads: a full-screen ad with a countdown and a close
// button over everything else, and the banner strip at the bottom edge. It only draws
// the stand-in's state and forwards the player's taps (close, tap on the ad or banner);
// the ads' logic stays in HouseAdNetwork.
//
// It also draws the publisher SDK's debugger view (its state and recent events) and
// privacy settings screen while they are open.
//
// Tappable objects, by name: "HouseAdCloseButton", "HouseAdPanel", "HouseBanner",
// "HouseDebuggerCloseButton", "HousePrivacyCloseButton".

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
    bool IsDebuggerShown() const;
    std::string DebuggerText() const;
    bool IsPrivacyShown() const;

private:
    void Build(Scene& scene);
    // A full-screen card with a title, a body text and a close button; returns the card.
    GameObject* BuildSheet(Scene& scene, const char* name, const char* title, Handle<Text>& body,
                           const char* closeName, void (*onClose)());

    Handle<Canvas> canvas;
    Handle<GameObject> adPanel;
    Handle<Text> titleText;
    Handle<Text> countdownText;
    Handle<Button> closeButton;
    Handle<Text> closeText;
    Handle<GameObject> bannerStrip;
    Handle<GameObject> debuggerSheet;
    Handle<Text> debuggerText;
    Handle<GameObject> privacySheet;
    Handle<Text> privacyText;
};

}  // namespace engine::sdk
