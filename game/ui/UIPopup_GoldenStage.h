#pragma once
// Golden-stage offer popup: the next-stage zone opens it with its answer callback (element 0
// of the parameters, a std::function<void(bool)>). Closing answers false once; claiming
// watches the rewarded ad "RV_GoldenStage" and answers true when it pays; a failed or
// declined ad leaves the popup open and answers nothing.

#include <functional>

#include "game/ui/UIPopup.h"

class UIPopup_GoldenStage : public UIPopup {
public:
    std::string Title() const override { return "Golden Sea"; }
    std::string Subtitle() const override { return "A bonus sea full of valuable fish"; }

    void Build() override;
    void OnEnter(const UIParameters& parameters) override;

    // The two buttons (also pressed by the autopilot).
    void Close();
    void Claim();
    bool IsWaitingForAnswer() const { return static_cast<bool>(resultCallback); }

private:
    void Answer(bool accept);
    std::function<void(bool)> resultCallback;
};
