/*
 * Lets a stage find its dock and switch the dock's zones by a DockZone value, without knowing
 * their types. Those calls go through GetZone, which picks one of the handles that
 * DockLayout::Build fills. Where a handle yields null, switching does nothing and questions are
 * answered with null or false.
 */
#include "game/dock/ShopArea.h"

#include "game/dock/Zone_Costume.h"
#include "game/dock/Zone_Next.h"
#include "game/dock/Zone_Sell.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/sea/Sea.h"
#include "game/ui/WorldLabel.h"

ShopArea* ShopArea::Of(const SeaStage* stage) {
    // Null results both without a stage and when its dock is missing or is not a ShopArea.
    return stage ? dynamic_cast<ShopArea*>(stage->Dock()) : nullptr;
}

::Zone_Sell* ShopArea::Zone_Sell() const {
    return zone_Sell.Get();
}
::Zone_Upgrade* ShopArea::Zone_Upgrade() const {
    return zone_Upgrade.Get();
}
::Zone_Shop* ShopArea::Zone_Shop() const {
    return zone_Shop.Get();
}
::Zone_Next* ShopArea::Zone_Next() const {
    return zone_Next.Get();
}
::Zone_Costume* ShopArea::Zone_Costume() const {
    return zone_Costume.Get();
}

::Zone* ShopArea::GetZone(DockZone zone) const {
    switch (zone) {
        case DockZone::Sell:
            return zone_Sell.Get();
        case DockZone::Upgrade:
            return zone_Upgrade.Get();
        case DockZone::Shop:
            return zone_Shop.Get();
        case DockZone::Next:
            return zone_Next.Get();
        case DockZone::Costume:
            return zone_Costume.Get();
    }
    // Reached only by a value without a case above; callers treat it like an empty handle.
    return nullptr;
}

engine::GameObject* ShopArea::Zone(DockZone zone) const {
    ::Zone* found = GetZone(zone);
    return found ? &found->gameObject() : nullptr;
}

void ShopArea::ActiveZone(DockZone zone, bool on) {
    if (::Zone* found = GetZone(zone)) found->ActiveZone(on);
}

bool ShopArea::IsZoneActive(DockZone zone) const {
    ::Zone* found = GetZone(zone);
    return found && found->IsZoneActive();
}

bool ShopArea::IsNextOpen() const {
    ::Zone_Next* next = zone_Next.Get();
    return next && next->Open();
}

void ShopArea::SetStageLabel(const std::string& text) {
    // The text is kept even when no label exists to show it.
    stageLabel = text;
    if (WorldLabel* label = Zone_CurrentStage.Get()) label->SetText(text);
}
