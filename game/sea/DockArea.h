#pragma once
// What the stage asks of its dock area: the five zones by place, switching them on and
// off, whether the passage to the next stage is open, the floating stage label and the
// tutorial's pointer at sea. The dock (game/dock/ShopArea) is the one that answers.

#include <string>

#include "engine/scene/Scene.h"

enum class DockZone { Sell = 0, Upgrade = 1, Shop = 2, Next = 3, Costume = 4 };
inline constexpr int DockZoneCount = 5;

class DockArea : public engine::Component {
public:
    engine::Handle<engine::GameObject> Tutorial;  // the pointer shown at sea during the tutorial

    // The zone's own object (its trigger, and what indicators point at); null without one.
    virtual engine::GameObject* Zone(DockZone zone) const = 0;
    // Switches a zone on or off; the next-stage zone counts as open once switched on.
    virtual void ActiveZone(DockZone zone, bool active) = 0;
    virtual bool IsZoneActive(DockZone zone) const = 0;
    virtual bool IsNextOpen() const = 0;

    virtual void SetStageLabel(const std::string& text) = 0;
    virtual const std::string& StageLabel() const = 0;
};
