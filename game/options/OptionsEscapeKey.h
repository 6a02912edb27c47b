#pragma once
// The Escape key on the desktop: the same as a tap on the HUD's option button while it is on
// screen, and the same as the options popup's back button while that popup is open. Other
// popups are left alone: each waits for its own answer (an offer, a reward to claim).

#include "engine/scene/Component.h"

class OptionsEscapeKey : public engine::Component {
public:
    void Update() override;
};
