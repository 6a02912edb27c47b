/*
 * Keeps an open flag for each dock zone and switches the zone's object to match; the flag is kept
 * even without an object.
 */
#include "game/sea/ShopArea.h"

#include "engine/render/MeshRenderer.h"

void ShopArea::ActiveZone(DockZone zone, bool on) {
    active[static_cast<int>(zone)] = on;
    if (zone == DockZone::Next) nextOpen = on;
    if (engine::GameObject* object = Zone(zone)) object->SetActive(on);
}

bool ShopArea::IsZoneActive(DockZone zone) const {
    return active[static_cast<int>(zone)];
}

void ShopArea::SetStageLabel(const std::string& text) {
    stageLabel = text;
}
