#pragma once
// The boat and rod shop panel, opened by the dock's shop zone.

#include "game/stores/UIStore.h"

class UIShop : public UIStore {
public:
    std::string Title() const override { return "Boats & Rods"; }
    Zone_PopupOpen* DockedZone() const override;
};
