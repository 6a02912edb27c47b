#pragma once
// The dock area of a stage: it holds the five dock zones (sell, upgrade, shop, next,
// costume), the tutorial's pointer at sea and the floating stage label. The zones' own
// behaviour (docking, selling, the stores, the passage to the next stage) is theirs; the
// stage switches them on and off through here and asks whether the next-stage zone is open.

#include <string>

#include "engine/scene/Scene.h"
#include "game/sea/DockArea.h"

class Zone;
class Zone_Sell;
class Zone_Upgrade;
class Zone_Shop;
class Zone_Next;
class Zone_Costume;
class WorldLabel;
class SeaStage;

class ShopArea : public DockArea {
public:
    // The dock area of `stage`, or null.
    static ShopArea* Of(const SeaStage* stage);

    // Editor-set.
    engine::Handle<::Zone_Sell> zone_Sell;  // may be the crane, Zone_Sell2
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
    engine::GameObject* Zone(DockZone zone) const override;

    void ActiveZone(DockZone zone, bool active) override;
    bool IsZoneActive(DockZone zone) const override;
    bool IsNextOpen() const override;

    void SetStageLabel(const std::string& text) override;
    const std::string& StageLabel() const override { return stageLabel; }

private:
    std::string stageLabel;
};
