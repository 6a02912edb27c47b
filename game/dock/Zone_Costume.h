#pragma once
// The costume zone: docks the boat under the costume camera and opens the costume store.

#include "game/dock/Zone_PopupOpen.h"

class Zone_Costume : public Zone_PopupOpen {
public:
    Zone_Costume() { view = DockView::Costume; }
    void ArriveShop() override;
    void LeaveShop() override;
};
