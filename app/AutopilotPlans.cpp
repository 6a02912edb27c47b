// The autopilot's plan at sea: what to sail for, and where that is.

#include "app/Autopilot.h"

#include <algorithm>
#include <limits>

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Sell.h"
#include "game/events/Item_Character.h"
#include "game/events/SeaEventMarker.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/play/Session.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/FishingLoad.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"

using namespace AutopilotCommon;

namespace {

constexpr float kHopelessCatchSeconds = 45.0f;  // a catch longer than this is not sailed for
constexpr float kPadWaitSeconds = 2.0f;         // on a store's pad without the store taking the boat
constexpr float kStalledSaleSeconds = 5.0f;     // at a merchant ship with no fish going over

}  // namespace

// Choosing a plan

Autopilot::Plan Autopilot::ChoosePlan(const Stage& stage, const PlayerController& player) {
    const FishingLoad* load = LoadOf(player);
    const ShopArea* dock = ShopArea::Of(&stage);
    const bool avoidingDock = avoidPlan && engine::Time::time() < avoidUntil;
    if (!dock || !load) return Plan::Fish;
    if (dock->IsNextOpen() && !avoidingDock) return Plan::Next;
    const bool slowCatch =
        load->FishCount() > 0 && engine::Time::time() - lastCatchAt > CashInSeconds && !stage.Tutorial;
    const bool readyToSell = !load->EnableSave() || slowCatch;
    // A sale under way: stay until the load is gone.
    if (player.InShop() == dock->Zone_Sell() && load->FishCount() > 0) return Plan::Sell;
    if (auto* spot = dynamic_cast<const Item_MerchantShip*>(player.InShop()); spot && load->FishCount() > 0) {
        const Item_MerchantShip_Control* ship = spot->Ship();
        const bool selling = ship && ship->ShipState() == Item_MerchantShip_Control::State::Wait &&
                             engine::Time::time() - lastLoadChangeAt < kStalledSaleSeconds;
        if (selling) return Plan::Merchant;
        // Its ship left, or no fish goes over, with the load still on board: sail out, and sell
        // elsewhere.
        merchantShunnedUntil = engine::Time::time() + StuckSeconds;
    }
    if (readyToSell && !avoidingDock && MerchantToSell(stage, player.transform().position()))
        return Plan::Merchant;
    if (readyToSell && dock->IsZoneActive(DockZone::Sell) && !avoidingDock) return Plan::Sell;
    if (WatchesAds() && !readyToSell && rescueTries < MaxRescueTries && stage.Item_Character() &&
        !stage.Tutorial)
        return Plan::Rescue;
    const bool empty = load->FishCount() == 0;
    if (purchaseDue && empty && !avoidingDock) {
        std::optional<BotPurchase> next = NextPurchase();
        if (!next)
            purchaseDue = false;  // saving up: the next sale asks again
        else if (next->kind == BotPurchase::Kind::Upgrade)
            return Plan::Upgrade;
        else if (IsShopKind(*next))
            return Plan::Shop;
        // An aquarium purchase: the visit takes it (VisitAquarium).
    }
    // The tutorial goes on only through the upgrade store.
    if (stage.Tutorial && dock->IsZoneActive(DockZone::Upgrade) && !avoidingDock && !readyToSell &&
        NextPurchase())
        return Plan::Upgrade;
    return Plan::Fish;
}

bool Autopilot::SailThePlan(const Frame& frame) {
    const Stage& stage = *frame.stage;
    Plan chosen = ChoosePlan(stage, frame.player);
    if ((plan == Plan::Sell || plan == Plan::Merchant) && chosen != plan) {
        purchaseDue = true;  // a sale ended: time to spend some of it
        hasSold = true;
        chosen = ChoosePlan(stage, frame.player);
    }
    if (chosen != plan) {
        engine::Log::Info(std::string("Autopilot: ") + PlanName(chosen));
        plan = chosen;
    }
    Goal goal = GoalFor(plan, stage, frame.player, frame.here);
    if (plan == Plan::Fish && !frame.player.InShop())
        if (std::optional<engine::Vector3> box = BoxNearby(frame.here)) goal = Goal{true, *box, 0.5f, false};
    engine::Vector2 toGoal(goal.position.x - frame.here.x, goal.position.z - frame.here.z);
    if (!goal.found || glm::length(toGoal) <= goal.arriveRadius) {
        // Beside the castaway whose popup was closed: its marker opens it again.
        if (plan == Plan::Rescue && stage.Item_Character())
            if (engine::Button* help =
                    SeaEventMarker::ButtonOf(IndicatorKind::Help, stage.Item_Character()->transform()))
                finger.TapOn(help->transform());
        Release();
        // On a store's pad that did not take the boat (it was already on it when the store let
        // it go): no purchase there now; the next sale brings the boat in afresh. At a merchant
        // ship that does not start buying (its ship came while the boat already waited there),
        // the load goes to the dock instead.
        const bool atStore = goal.found && (plan == Plan::Upgrade || plan == Plan::Shop);
        const bool atMerchant = goal.found && plan == Plan::Merchant;
        if ((!atStore && !atMerchant) || frame.player.InShop()) {
            arrivedAt = -1.0f;
        } else if (arrivedAt < 0.0f) {
            arrivedAt = engine::Time::time();
        } else if (engine::Time::time() - arrivedAt > kPadWaitSeconds) {
            if (atMerchant)
                merchantShunnedUntil = engine::Time::time() + StuckSeconds;
            else
                purchaseDue = false;
            arrivedAt = -1.0f;
        }
        return true;
    }
    arrivedAt = -1.0f;
    // The stick's up is world +Z and its right world +X.
    Steer(engine::Vec::Normalized(toGoal));
    return true;
}

// Goals

Autopilot::Goal Autopilot::GoalFor(Plan chosen, const Stage& stage, const PlayerController& player,
                                   const engine::Vector3& here) {
    const ShopArea* dock = ShopArea::Of(&stage);
    auto zoneGoal = [&](DockZone which, bool hold) {
        Goal goal;
        engine::GameObject* zone = dock ? dock->Zone(which) : nullptr;
        if (!zone) return goal;
        engine::Vector3 pad = zone->transform().position();
        // Come in from the sea side, so no other pad of the dock is crossed on the way.
        engine::Vector3 approach = pad + engine::Vector3(0.0f, 0.0f, 9.0f);
        // Arriving at the approach point (within its radius) always puts the boat in the lane.
        constexpr float approachRadius = 1.5f;
        const bool inLane =
            std::abs(here.x - pad.x) < approachRadius && here.z < approach.z + approachRadius + 0.5f;
        goal = Goal{true, inLane ? pad : approach, inLane ? 0.6f : approachRadius, hold && inLane};
        return goal;
    };
    switch (chosen) {
        case Plan::Next:
            return zoneGoal(DockZone::Next, false);
        case Plan::Sell:
            // Taken by the sell zone: stay there, wherever in its ring the boat came in (a long
            // boat reaches it off the lane, and sailing on to the lane would leave it again).
            if (dock && player.InShop() == dock->Zone_Sell()) return Goal{true, here, 1.0f, true};
            return zoneGoal(DockZone::Sell, true);
        case Plan::Upgrade:
            return zoneGoal(DockZone::Upgrade, false);
        case Plan::Shop:
            return zoneGoal(DockZone::Shop, false);
        case Plan::Rescue:
            if (engine::GameObject* castaway = stage.Item_Character())
                return Goal{true, castaway->transform().position(), 0.8f, false};
            break;
        case Plan::Merchant:
            if (auto* spot = dynamic_cast<Item_MerchantShip*>(player.InShop()))
                return Goal{true, spot->transform().position(), 3.0f, true};
            if (Item_MerchantShip* spot = MerchantToSell(stage, here))
                return Goal{true, spot->transform().position(), 3.0f, true};
            break;
        case Plan::Fish:
            break;
    }
    return RichestZone(stage, here);
}

// The zone whose fish pay the most money per second of the trip there: sailing to it and
// back to the dock, and catching what the boat has room for.
Autopilot::Goal Autopilot::RichestZone(const Stage& stage, const engine::Vector3& here) {
    Session* game = Session::instance();
    DataManager* data = DataManager::instance();
    const ShopArea* dock = ShopArea::Of(&stage);
    engine::GameObject* sell = dock ? dock->Zone(DockZone::Sell) : nullptr;
    const engine::Vector3 market = sell ? sell->transform().position() : here;
    const FishingLoad* load =
        PlayerController::IsInstance() ? LoadOf(*PlayerController::instance()) : nullptr;
    const int room = load ? std::max(1, load->Capacity() - load->FishCount()) : 1;
    const float speed = std::max(0.5f, game->GetBoatSpeed());
    const float power = game->GetFishingPower();
    const DataManager* tables = data;
    const UpgradeData* rodRow = tables->GetCurrentUpgradeData(UpgradeType::RodCount);
    const float rods = std::max(1.0f, rodRow ? rodRow->Ability : 1.0f);
    auto flat = [](const engine::Vector3& v) { return engine::Vector3(v.x, 0.0f, v.z); };
    Goal goal;
    float best = -1.0f;
    for (size_t i = 0; i < stage.fishZones.size(); ++i) {
        const FishZone* zone = stage.fishZones[i].Get();
        if (!zone || zone->RemainFishCount() <= 0) continue;
        if (std::find(skippedZones.begin(), skippedZones.end(), static_cast<int>(i)) != skippedZones.end())
            continue;
        const engine::Vector3 centre = zone->transform().position();
        if (!game->IsInsideStage(centre)) continue;  // out of reach behind the buoys
        // The load takes one star fish at a time: with one on board the others are not caught.
        if (IsUniqueFish(zone->FishType()) && load && !load->EnableUniqueFish()) continue;
        const FishData* fish = data->GetFishData(zone->FishType());
        const float price = fish ? static_cast<float>(fish->Price) : 1.0f;
        const float catchTime = power < 0.0f || !fish ? 0.0f : fish->Power / std::max(0.01f, power);
        // Star fish beyond the rods' strength are not sailed for: they are taken when they
        // come into range anyway, or by the force-catch ad (ForceCatch).
        if (catchTime > kHopelessCatchSeconds) continue;
        const int taken = std::min(room, zone->RemainFishCount());
        const float sailing = (engine::Vec::Distance(flat(here), flat(centre)) +
                               engine::Vec::Distance(flat(centre), flat(market))) /
                              speed;
        const float rate = price * taken / (sailing + taken * catchTime / rods + 2.0f);
        if (rate > best) {
            best = rate;
            goal = Goal{true, centre, zone->range * 0.4f, false};
        }
    }
    if (!goal.found && !skippedZones.empty()) skippedZones.clear();  // every zone skipped: try them again
    return goal;
}
