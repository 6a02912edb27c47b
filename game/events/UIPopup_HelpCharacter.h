#pragma once
// The rescue popup of the castaway: it shows the character waiting to be picked up (met
// once, it is listed as unlockable in the costume store) and rescues it for one rewarded
// ad: the character joins the crew, rides on the boat at once, and no other castaway
// waits until the next stage. A skipped or failed ad changes nothing.
//
// OnEnter takes one parameter: the castaway's transform (engine::Transform*).

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/Tween.h"
#include "game/ui/UIPopup.h"

class UIPopup_HelpCharacter : public UIPopup {
public:
    // Built by Build.
    engine::Handle<engine::Transform> characterTransform;  // holds the character's picture
    engine::Handle<engine::Image> characterImage;
    engine::Handle<engine::Button> rescueButton, exitButton;
    engine::Handle<TweenScale> tween;

    std::string Title() const override { return "CASTAWAY!"; }
    std::string Subtitle() const override { return "Someone out here needs a ride home"; }
    void Build() override;
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;
    void OnExit() override;

    // The rescue button's work: a rewarded ad, then the rescue.
    void Rescue();

    int CurRescueNo() const { return curRescueNo; }
    engine::Transform* Target() const { return target.Get(); }

private:
    void Rescued();

    int curRescueNo = 0;
    engine::Handle<engine::Transform> target;
};
