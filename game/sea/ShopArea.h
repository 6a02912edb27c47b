#pragma once
// The dock area of a stage: where the five dock zones sit, the tutorial's pointer at sea
// and the floating stage label. The zones' own behaviour (docking, selling, the stores,
// the passage to the next stage) is theirs; the stage only switches them on and off and
// asks whether the next-stage zone is open.

#include <array>
#include <string>

#include "engine/scene/Scene.h"

enum class DockZone { Sell = 0, Upgrade = 1, Shop = 2, Next = 3, Costume = 4 };
inline constexpr int DockZoneCount = 5;

class ShopArea : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::GameObject> Tutorial;  // the pointer shown at sea during the tutorial
    std::array<engine::Handle<engine::GameObject>, DockZoneCount> zones;
    engine::Handle<engine::GameObject> Zone_CurrentStage;  // the floating label

    engine::GameObject* Zone(DockZone zone) const { return zones[static_cast<int>(zone)].Get(); }
    // Switches a zone on or off; the next-stage zone counts as open once switched on.
    void ActiveZone(DockZone zone, bool active);
    bool IsZoneActive(DockZone zone) const;
    bool IsNextOpen() const { return nextOpen; }

    void SetStageLabel(const std::string& text);
    const std::string& StageLabel() const { return stageLabel; }

private:
    std::array<bool, DockZoneCount> active{true, true, true, false, true};  // written by ActiveZone
    bool nextOpen = false;
    std::string stageLabel;
};
