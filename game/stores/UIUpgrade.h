#pragma once
// The upgrade store panel, opened by the dock's upgrade zone.

#include "game/stores/UIStore.h"

class UIUpgrade : public UIStore {
public:
    std::string Title() const override { return "Upgrades"; }
    Zone_PopupOpen* DockedZone() const override;
};
