// The autopilot and the sea's power-up boxes: it takes what a stage gives away.

#include "app/Autopilot.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/ItemManager.h"
#include "game/items/Item_Box.h"
#include "game/items/UIPowerupItem.h"
#include "game/sea/Stage.h"

namespace {
// The limit is exclusive: a box exactly this far away is not picked.
constexpr float kDetour = 30.0f;  // world units: farther boxes are not worth leaving the fish for
}

// Acts only while the panel is shown with an item whose terms are free and its claim button
// exists. Otherwise it returns false without touching anything, so the caller can go on to another
// decision.
bool Autopilot::TakeFreeBox() {
    UIPowerupItem* panel = UIPowerupItem::Find();
    Item* offered = panel && panel->IsShown() ? panel->OfferedItem() : nullptr;
    if (!offered || !offered->GetOfferTerms().free || !panel->freeClaimButton.Get()) return false;
    engine::Log::Info("Autopilot takes the free " + EnumName(offered->ItemType()));
    panel->freeClaimButton->Press();
    return true;
}

// Distances ignore height, so a box at x 3, z 4 from the boat counts as 5 away whatever its y. The
// best distance starts at the detour limit and shrinks with each nearer box.
std::optional<engine::Vector3> Autopilot::FreeBoxNearby(const engine::Vector3& here) {
    Stage* stage = GameManager::instance()->CurrentStage();
    if (!stage || !stage->FreeItem() || !ItemManager::IsInstance()) return std::nullopt;
    std::optional<engine::Vector3> nearest;
    float best = kDetour;
    for (Item_Box* box : ItemManager::instance()->Boxes()) {
        if (!box->IsLanded()) continue;
        const engine::Vector3 p = box->transform().position();
        const float d =
            engine::Vec::Distance(engine::Vector3(p.x, 0, p.z), engine::Vector3(here.x, 0, here.z));
        if (d < best) best = d, nearest = p;
    }
    return nearest;
}
