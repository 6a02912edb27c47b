/*
 * Reports the sea items' state as JSON, reading the item service, the boxes in the stage and the
 * offer panel without changing them. Items gives the whole picture, while Offer gives the terms of
 * the item on screen. Both return null when there is nothing to report.
 */
#include "game/items/ItemsStateDump.h"

#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/items/UIPowerupItem.h"
#include "game/play/Session.h"

namespace ItemsStateDump {

nlohmann::ordered_json Items() {
    if (!Session::IsInstance() || !Session::instance()->IsLoadComplete() || !ItemManager::IsInstance())
        return nullptr;
    ItemManager* items = ItemManager::instance();
    nlohmann::ordered_json abilities = nlohmann::ordered_json::array();
    for (const auto& [type, seconds] : items->RunningAbilities())
        abilities.push_back({{"ItemType", EnumName(type)}, {"seconds", seconds}});
    nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
    for (Item_Box* box : items->Boxes()) {
        const engine::Vector3 p = box->transform().position();
        boxes.push_back(
            {{"ItemType", EnumName(box->ItemType())}, {"x", p.x}, {"z", p.z}, {"landed", box->IsLanded()}});
    }
    UIPowerupItem* panel = UIPowerupItem::Find();
    // Taken whether or not the panel is on screen, unlike Offer, which also requires it to be
    // shown.
    Item* offered = panel ? panel->OfferedItem() : nullptr;
    nlohmann::ordered_json dump;
    dump["abilities"] = abilities;
    dump["boxes"] = boxes;
    dump["offered"] = offered ? nlohmann::ordered_json(EnumName(offered->ItemType())) : nullptr;
    dump["merchant"] = nullptr;
    return dump;
}

// Null while the panel offers none.
nlohmann::ordered_json Offer() {
    UIPowerupItem* panel = UIPowerupItem::Find();
    Item* offered = panel && panel->IsShown() ? panel->OfferedItem() : nullptr;
    if (!offered) return nullptr;
    // Asked from the item at the time of the dump, as the panel does when it opens. A box fills in
    // its price even when it is free, so "free" has to be read before "price".
    const Item::OfferTerms terms = offered->GetOfferTerms();
    return {{"id", offered->GetInstanceID()},
            {"ItemType", EnumName(offered->ItemType())},
            {"free", terms.free},
            {"PriceType", EnumName(terms.priceType)},
            {"price", terms.price}};
}

}  // namespace ItemsStateDump
