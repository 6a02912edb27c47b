#pragma once
// The popup of a sea find that is searched for a reward: the shark and the wrecked ship
// share it, each with its own instance and title.

#include "game/ui/UIPopup.h"

class UIPopup_Search : public UIPopup {
public:
    std::string title = "Treasure";  // scene-set: which find this instance shows
    std::string Title() const override { return title; }
    std::string Subtitle() const override { return "Search it for a reward"; }
};
