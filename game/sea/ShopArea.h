#pragma once
// The dock area of a stage: it holds the five dock zones (sell, upgrade, shop, next,
// costume), the tutorial's pointer at sea and the floating stage label. The zones' own
// behaviour (docking, selling, the stores, the passage to the next stage) is theirs; the
// stage switches them on and off through here and asks whether the next-stage zone is open.

#include <string>

#include "engine/scene/Scene.h"

class Zone;
class Zone_Sell;
class Zone_Upgrade;
class Zone_Shop;
class Zone_Next;
class Zone_Costume;
class WorldLabel;

enum class DockZone { Sell = 0, Upgrade = 1, Shop = 2, Next = 3, Costume = 4 };
inline constexpr int DockZoneCount = 5;

class ShopArea : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::GameObject> Tutorial;  // the pointer shown at sea during the tutorial
    engine::Handle<::Zone_Sell> zone_Sell;        // may be the crane, Zone_Sell2
    engine::Handle<::Zone_Upgrade> zone_Upgrade;
    engine::Handle<::Zone_Shop> zone_Shop;
    engine::Handle<::Zone_Next> zone_Next;
    engine::Handle<::Zone_Costume> zone_Costume;
    engine::Handle<WorldLabel> Zone_CurrentStage;  // the floating label naming the stage

    // The zones.
    ::Zone_Sell* Zone_Sell() const;
    ::Zone_Upgrade* Zone_Upgrade() const;
    ::Zone_Shop* Zone_Shop() const;
    ::Zone_Next* Zone_Next() const;
    ::Zone_Costume* Zone_Costume() const;
    ::Zone* GetZone(DockZone zone) const;
    // The zone's own object (its trigger, and what indicators point at).
    engine::GameObject* Zone(DockZone zone) const;

    // Switches a zone on or off; the next-stage zone counts as open once switched on.
    void ActiveZone(DockZone zone, bool active);
    bool IsZoneActive(DockZone zone) const;
    bool IsNextOpen() const;

    void SetStageLabel(const std::string& text);
    const std::string& StageLabel() const { return stageLabel; }

private:
    std::string stageLabel;
};
