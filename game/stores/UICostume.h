#pragma once
// The costume store panel, opened by the dock's costume zone.

#include "game/stores/UIStore.h"

class UICostume : public UIStore {
public:
    std::string Title() const override { return "Costumes"; }
    Zone_PopupOpen* DockedZone() const override;
};
