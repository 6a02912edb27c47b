#pragma once
// The upgrade zone: docks the boat and opens the upgrade store. During the first-stage
// tutorial, arriving is tutorial step 4 and leaving the store ends the tutorial.

#include "game/dock/Zone_PopupOpen.h"

class Zone_Upgrade : public Zone_PopupOpen {
public:
    void ArriveShop() override;
    void LeaveShop() override;
};
