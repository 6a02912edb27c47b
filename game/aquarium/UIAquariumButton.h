#pragma once
// The sea screen's way into the aquarium, shown from stage 2 on: the button with its
// new-fish notice, and the pay-out of money stacked by automatic collection, checked when
// the sea screen opens and every 5 seconds while it stays open.

#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAlret.h"

class UIAquariumButton : public engine::Component {
public:
    static constexpr float PayoutInterval = 5.0f;  // seconds of game time
    static constexpr const char* FishClip = "UI_AquariumIcon_Fish_01";
    static constexpr const char* NewFishClip = "UI_AquariumIcon_Fish_01_New";

    // Built by Install.
    engine::Handle<engine::Animator> fishAnimation;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> getTextObject;
    engine::Handle<engine::Text> getText;
    engine::Handle<UIAlret> getTextAlret;
    engine::Handle<engine::GameObject> noti_New, noti_Full;

    // Builds the button into the sea screen's aquarium panel.
    static UIAquariumButton* Install(engine::GameObject& panel);
    // The button in the sea HUD's panel, once installed; null before.
    static UIAquariumButton* OnHud();

    // Driven by the sea screen.
    void Initialize();
    void OnEnter();
    void OnExit();
    void RefreshNotiNew();
    void Tutorial();
    void Click();

    bool IsPayoutRunning() const { return static_cast<bool>(payoutRoutine); }

private:
    engine::Routine PayoutLoop();
    void PayOut();

    engine::RoutineHandle payoutRoutine;
};
