#pragma once
// The boat and rod shop zone: docks the boat and opens the shop.

#include "game/dock/Zone_PopupOpen.h"

class Zone_Shop : public Zone_PopupOpen {
public:
    void ArriveShop() override;
    void LeaveShop() override;
};
