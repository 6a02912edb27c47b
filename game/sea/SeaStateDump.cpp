/*
 * Builds JSON snapshots of the sea for the state dump. Each function finds its subject afresh
 * through the singletons, asking IsInstance before instance, and returns JSON null when a link of
 * that chain is absent. Nothing is kept between calls, and the ordered type writes the keys in the
 * order given here.
 */
#include "game/sea/SeaStateDump.h"

#include "game/play/Session.h"
#include "game/sea/Boat.h"
#include "game/sea/Fish.h"
#include "game/sea/FishZone.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"

namespace SeaStateDump {

nlohmann::ordered_json Player() {
    if (!PlayerController::IsInstance()) return nullptr;
    PlayerController* player = PlayerController::instance();
    engine::Vector3 p = player->transform().position();
    return {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"heading", player->Heading()}};
}

nlohmann::ordered_json Load() {
    // No player, no boat and a boat without a load all end in null, which keeps them apart from an
    // empty load with its empty list.
    Boat* boat = PlayerController::IsInstance() ? PlayerController::instance()->CurBoat() : nullptr;
    FishingLoad* load = boat ? boat->FishingLoad() : nullptr;
    if (!load) return nullptr;
    nlohmann::ordered_json fish = nlohmann::ordered_json::array();
    for (Fish* f : load->LoadFishList()) fish.push_back(EnumName(f->FishType()));
    return {{"FishCount", load->FishCount()}, {"Capacity", load->Capacity()}, {"fish", fish}};
}

nlohmann::ordered_json Stage() {
    ::Stage* stage = Session::IsInstance() ? Session::instance()->CurrentStage() : nullptr;
    if (!stage) return nullptr;
    nlohmann::ordered_json zones = nlohmann::ordered_json::array();
    for (const auto& handle : stage->fishZones) {
        // A zone whose handle has gone empty is left out, so an index in the dump need not match
        // one in fishZones; FishZoneNo identifies the zone.
        FishZone* zone = handle.Get();
        if (!zone) continue;
        engine::Vector3 p = zone->transform().position();
        zones.push_back({{"FishZoneNo", zone->FishZoneNo()},
                         {"fishType", EnumName(zone->FishType())},
                         {"x", p.x},
                         {"z", p.z},
                         {"range", zone->range},
                         {"RemainFishCount", zone->RemainFishCount()}});
    }
    return {{"FishingCount", stage->FishingCount()},
            {"AllFishCount", stage->AllFishCount()},
            {"FishingRatio", stage->FishingRatio()},
            {"zones", zones}};
}

}  // namespace SeaStateDump
