#pragma once
// The golden-stage offer: a bonus sea for one rewarded ad. The next-stage zone opens it with
// one parameter, a std::function<void(bool)> told the answer: true once the ad has paid,
// false once when the player closes the offer. A failed or declined ad leaves it open.

#include <functional>

#include "engine/ui/Button.h"
#include "game/ui/UIPopup.h"

class UIPopup_GoldenStage : public UIPopup {
public:
    using ResultCallback = std::function<void(bool)>;

    // Built by Build.
    engine::Handle<engine::Button> closeButton, claimButton;

    void Build() override;
    std::string Title() const override { return "GOLDEN SEA"; }
    void Initialize() override;
    void OnEnter(const UIParameters& parameters) override;

    void Close();
    void Claim();
    bool IsWaitingForAnswer() const { return static_cast<bool>(resultCallback); }

private:
    void Answer(bool accepted);

    ResultCallback resultCallback;
};
