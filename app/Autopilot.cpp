// Sections: the decisions - ads - popups and rewards - the stuck check - the dock - choosing a
// plan - goals - spending - the aquarium - steering.

#include "app/Autopilot.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/HouseFullscreenAds.h"
#include "engine/sdk/Sdk.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_Automatic.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Next.h"
#include "game/dock/Zone_Sell.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/events/Item_Character.h"
#include "game/events/SeaEventMarker.h"
#include "game/events/UIPopup_HelpCharacter.h"
#include "game/flow/GameManager.h"
#include "game/merchant/Item_MerchantShip.h"
#include "game/merchant/Item_MerchantShip_Control.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UIPopup_Mission.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/stores/UIShop.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITransition.h"

namespace {

const FishingLoad* LoadOf(const PlayerController& player) {
    const Boat* boat = player.CurBoat();
    return boat ? boat->FishingLoad() : nullptr;
}

const char* PlanName(Autopilot::Plan plan) {
    switch (plan) {
        case Autopilot::Plan::Fish:
            return "fishing";
        case Autopilot::Plan::Sell:
            return "selling";
        case Autopilot::Plan::Upgrade:
            return "upgrading";
        case Autopilot::Plan::Shop:
            return "shopping";
        case Autopilot::Plan::Next:
            return "taking the next-stage zone";
        case Autopilot::Plan::Rescue:
            return "rescuing the castaway";
        case Autopilot::Plan::Merchant:
            return "selling to the merchant ship";
    }
    return "?";
}

bool IsAquariumKind(const BotPurchase& purchase) {
    return purchase.kind == BotPurchase::Kind::FishLevel || purchase.kind == BotPurchase::Kind::TankCapacity;
}

bool IsShopKind(const BotPurchase& purchase) {
    return purchase.kind == BotPurchase::Kind::Boat || purchase.kind == BotPurchase::Kind::Rod;
}

bool IsTransitionRunning() {
    UITransition* transition = UIManager::instance()->UITransition();
    return transition && transition->IsRunning();
}

constexpr int kMostPurchasesPerStay = 20;  // a store visit ends even if something keeps looking buyable
constexpr float kPopupReadSeconds = 1.0f;  // a player reads a popup before answering it
constexpr float kAdCloseDelay = 0.5f;      // after the countdown, so the reward report is in
constexpr float kMissionRetrySeconds = 30.0f;
constexpr float kFirstRewardLook = 60.0f;       // game time before the rewards are first looked at
constexpr int kTapsPerCoin = 3;                 // taps at one coin in a visit
constexpr float kHopelessCatchSeconds = 45.0f;  // a catch longer than this is not sailed for
constexpr float kPadWaitSeconds = 2.0f;         // on a store's pad without the store taking the boat
constexpr float kStalledSaleSeconds = 5.0f;     // at a merchant ship with no fish going over
constexpr float kShortestVisitGap = 20.0f;      // seconds of game time between two aquarium visits

}  // namespace

// The decisions

const std::vector<Autopilot::Decision>& Autopilot::Decisions() {
    static const std::vector<Decision> decisions = {
        {"watch the ad on screen", &Autopilot::WatchAd},
        {"tend the aquarium", &Autopilot::TendAquarium},
        {"answer the popup", &Autopilot::AnswerPopups},
        {"take a free box", &Autopilot::TakeFreeBoxes},
        {"wait for the passage", &Autopilot::WaitForPassage},
        {"notice being stuck", &Autopilot::WatchForStuck},
        {"work at the dock", &Autopilot::WorkAtDock},
        {"claim rewards", &Autopilot::ClaimRewards},
        {"force-catch a star fish", &Autopilot::ForceCatch},
        {"visit the aquarium", &Autopilot::VisitAquarium},
        {"sail the plan", &Autopilot::SailThePlan},
    };
    return decisions;
}

void Autopilot::Step() {
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    if (!game || !player || !UIManager::IsInstance() || !UIManager::instance()->Joystick()) return;
    Frame frame{*game, *player};
    if (game->CurrentGameStep() == GameStep::InGame && game->CurrentStage() && player->CurBoat())
        frame.stage = game->CurrentStage();
    frame.here = player->transform().position();
    if (const FishingLoad* load = LoadOf(*player)) {
        if (load->FishCount() > loadSeen) lastCatchAt = engine::Time::time();
        if (load->FishCount() != loadSeen) lastLoadChangeAt = engine::Time::time();
        loadSeen = load->FishCount();
    }
    if (const int stageNo = UserDataManager::instance()->StageNo(); stageNo != rescueStageNo) {
        rescueStageNo = stageNo;  // each stage's castaway gets its own tries
        rescueTries = 0;
        rescueAskedAt = -1.0f;
    }
    for (const Decision& decision : Decisions())
        if ((this->*decision.decide)(frame)) {
            lastDecision = decision.name;
            return;
        }
}

// Ads

bool Autopilot::WatchAd(const Frame&) {
    engine::sdk::HouseAdNetwork* network =
        engine::sdk::Sdk::IsConfigured() ? engine::sdk::Sdk::HouseAds() : nullptr;
    engine::sdk::HouseFullscreenAds* ad = network ? network->ShowingAd() : nullptr;
    if (!ad) {
        adOverAt = -1.0f;
        return false;
    }
    Release();
    const float now = engine::Time::time();
    lastChangeTime = now;  // an ad is no stall
    if (!ad->IsCountdownOver()) return true;
    if (adOverAt < 0.0f) adOverAt = now;
    // The close button, once the countdown has paid the reward (headless ads close by themselves).
    if (now - adOverAt >= kAdCloseDelay) ad->Close();
    return true;
}

// Popups and rewards

bool Autopilot::AnswerPopups(const Frame&) {
    UIManager* ui = UIManager::instance();
    if (ui->CurrentPopup() == PopupType::None) {
        popupSeenAt = -1.0f;
        return false;
    }
    Release();
    if (ui->CurrentPopup() == PopupType::HelpCharacter && AnswerRescue()) return true;
    const float now = engine::Time::time();
    if (popupSeenAt < 0.0f) popupSeenAt = now;
    if (now - popupSeenAt < kPopupReadSeconds) return true;  // a player reads it first
    if (ui->CurrentPopup() == PopupType::Mission && ClaimInMissionPopup()) return true;
    popupSeenAt = -1.0f;
    if (ui->CurrentPopup() == PopupType::GoldenStage) {
        if (auto* golden = ui->GetPopup<UIPopup_GoldenStage>(); golden && golden->IsWaitingForAnswer()) {
            engine::Log::Info(std::string("Autopilot ") + (acceptGolden ? "accepts" : "declines") +
                              " the golden stage");
            if (acceptGolden)
                golden->Claim();
            else
                golden->Close();
            return true;
        }
    }
    ui->SetPopup(PopupType::None);
    return true;
}

// One claim a frame: the calendar days first, then the day's missions.
bool Autopilot::ClaimInMissionPopup() {
    UIPopup_Mission* popup = UIManager::instance()->GetPopup<UIPopup_Mission>();
    if (!popup) return false;
    for (const auto& handle : popup->dayItems)
        if (UIItem_DayMission* day = handle.Get(); day && day->UnlockState() == 1 && day->claimButton.Get()) {
            engine::Log::Info("Autopilot claims the reward of day " + std::to_string(day->Day()));
            day->claimButton->Press();
            return day->UnlockState() != 1;  // a claim that did nothing is not tried again
        }
    for (const auto& handle : popup->dailyItems) {
        UIItem_DailyMission* mission = handle.Get();
        engine::Button* claim = mission ? mission->claimButton.Get() : nullptr;
        engine::GameObject* mark = mission ? mission->claimMark.Get() : nullptr;
        if (!claim || !claim->interactable || !mark || !mark->activeSelf()) continue;
        engine::Log::Info("Autopilot claims the mission " + EnumName(mission->MissionType()));
        claim->Press();
        return true;
    }
    return false;
}

bool Autopilot::IsRewardWaiting() {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    // The popup shows the page of today's day: earlier pages are out of reach.
    for (int day = UIPopup_Mission::FirstDayOfPage(std::max(1, user->Day())); day <= user->Day(); ++day)
        if (!user->IsGetRewardDay(day) && data->GetDayMissionData(day)) return true;
    const auto* today = MissionManager::TodayDailyMissions();
    if (!today) return false;
    for (int no = 0; no < MissionManager::DailySlotCount; ++no)
        if (!user->IsGetDailyMissionReward(no) && user->GetDailyMissionCount(no) >= (*today)[no].Goal)
            return true;
    return false;
}

bool Autopilot::ClaimRewards(const Frame& frame) {
    const float now = engine::Time::time();
    // Rewards are looked at between trips, once the boat has sold a load and the first
    // minute of play is over.
    if (!frame.stage || frame.player.InShop() || !hasSold || plan != Plan::Fish || now < kFirstRewardLook ||
        now - missionsOpenedAt < kMissionRetrySeconds)
        return false;
    if (!MissionManager::IsInstance() || !IsRewardWaiting()) return false;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    engine::Button* button = hud ? hud->MissionButton.Get() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    missionsOpenedAt = now;
    Release();
    button->Press();
    return true;
}

// The big gauge of a star fish offers to catch it at once for an ad.
bool Autopilot::ForceCatch(const Frame& frame) {
    const float now = engine::Time::time();
    if (now - forceCatchLookedAt < 1.0f) return false;  // a look a second is plenty
    forceCatchLookedAt = now;
    for (UIItem_FishingGaugeBig* gauge :
         frame.player.gameObject().scene().FindObjectsOfType<UIItem_FishingGaugeBig>()) {
        if (!gauge->isActiveAndEnabled() || !gauge->IsForceCatchShown()) continue;
        if (!ads.Accepts(Varnel::AdPlacement::UniqueFishCatch(), now)) return false;
        engine::Log::Info("Autopilot watches an ad to catch a star fish");
        gauge->forceCatchButton->Press();
        return true;
    }
    return false;
}

bool Autopilot::TakeFreeBoxes(const Frame&) {
    if (!TakeFreeBox()) return false;
    Release();
    return true;
}

// Sea events

// A ship waits at the spot and is not about to leave.
bool Autopilot::MerchantBuys(const Item_MerchantShip& spot) {
    const Item_MerchantShip_Control* ship = spot.Ship();
    return ship && ship->ShipState() == Item_MerchantShip_Control::State::Wait && !spot.IsDeparturePending();
}

std::vector<Item_MerchantShip*> Autopilot::MerchantSpots(const Stage& stage) const {
    const uint64_t revision = engine::Transform::ParentRevision();
    if (merchantSpotsStage.Get() != &stage || merchantSpotsRevision != revision) {
        merchantSpots.clear();
        for (Item_MerchantShip* spot : stage.gameObject().GetComponentsInChildren<Item_MerchantShip>(true))
            merchantSpots.emplace_back(spot);
        merchantSpotsStage = &stage;
        merchantSpotsRevision = revision;
    }
    // What a walk of the stage would give now: the spots not being destroyed whose objects
    // are active in the hierarchy.
    std::vector<Item_MerchantShip*> spots;
    if (!stage.gameObject().activeInHierarchy()) return spots;
    for (const engine::Handle<Item_MerchantShip>& handle : merchantSpots)
        if (Item_MerchantShip* spot = handle.Get();
            spot && !spot->IsDestroying() && spot->gameObject().activeInHierarchy())
            spots.push_back(spot);
    return spots;
}

Item_MerchantShip* Autopilot::MerchantToSell(const Stage& stage, const engine::Vector3& here) const {
    const ShopArea* dock = ShopArea::Of(&stage);
    engine::GameObject* sell = dock ? dock->Zone(DockZone::Sell) : nullptr;
    float nearest =
        sell ? engine::Vec::Distance(sell->transform().position(), here) : std::numeric_limits<float>::max();
    Item_MerchantShip* best = nullptr;
    if (engine::Time::time() < merchantShunnedUntil) return best;
    for (Item_MerchantShip* spot : MerchantSpots(stage)) {
        if (!MerchantBuys(*spot)) continue;
        const bool bought = spot->SpotState() == Item_MerchantShip::State::ActiveExit ||
                            spot->SpotState() == Item_MerchantShip::State::ActiveEnter;
        const bool free = spot->PriceType() == PriceType::Free || spot->Price() <= 0;
        if (!bought && !free) continue;
        const float distance = engine::Vec::Distance(spot->transform().position(), here);
        if (distance < nearest) {
            nearest = distance;
            best = spot;
        }
    }
    return best;
}

bool Autopilot::AnswerRescue() {
    if (!WatchesAds()) return false;
    auto* popup = UIManager::instance()->GetPopup<UIPopup_HelpCharacter>();
    if (!popup || !popup->rescueButton.Get()) return false;
    const float now = engine::Time::time();
    if (rescueAskedAt >= 0.0f && now - rescueAskedAt < RescueAdWait) return true;  // the ad is on
    if (rescueAskedAt >= 0.0f || rescueTries >= MaxRescueTries) {
        rescueAskedAt = -1.0f;
        return false;  // no answer came: the popup is closed like any other
    }
    ++rescueTries;
    rescueAskedAt = now;
    engine::Log::Info("Autopilot rescues the castaway");
    popup->rescueButton->Press();
    return true;
}

bool Autopilot::WaitForPassage(const Frame& frame) {
    if (frame.stage) return false;
    Release();
    lastChangeTime = engine::Time::time();  // the passage moves by itself
    return true;
}

// The stuck check

bool Autopilot::WatchForStuck(const Frame& frame) {
    const Stage& stage = *frame.stage;
    const engine::Vector3& here = frame.here;
    const float now = engine::Time::time();
    const FishingLoad* load = LoadOf(frame.player);
    const int fishCount = load ? load->FishCount() : 0;
    // The aquarium's automatic collection pays wherever the boat is: no sign of the plan's progress.
    const long long aquarium =
        EconomyLedger::IsInstance() ? EconomyLedger::instance()->EarnedBy(MoneySource::Aquarium) : 0;
    const int money = UserDataManager::instance()->Money();
    const int earnedAtSea = money - static_cast<int>(aquarium);
    const bool moved = engine::Vec::Distance(here, lastPosition) > 0.5f;
    if (moved || fishCount != lastFishCount || earnedAtSea != lastMoney) {
        lastChangeTime = now;
        lastPosition = here;
        lastFishCount = fishCount;
        lastMoney = earnedAtSea;
        return false;
    }
    if (now - lastChangeTime < StuckSeconds) return false;
    ++stuckCount;
    lastChangeTime = now;
    std::string why = std::string("Autopilot stuck for 60 s while ") + PlanName(plan) + " (load " +
                      std::to_string(fishCount) + ", money " + std::to_string(money) + "): ";
    if (plan == Plan::Fish) {
        // The nearest zone gives nothing (out of reach or its fish escape): try another one.
        float nearest = std::numeric_limits<float>::max();
        int skip = -1;
        for (size_t i = 0; i < stage.fishZones.size(); ++i)
            if (const FishZone* zone = stage.fishZones[i].Get(); zone && zone->RemainFishCount() > 0) {
                float d = engine::Vec::Distance(zone->transform().position(), here);
                if (d < nearest) nearest = d, skip = static_cast<int>(i);
            }
        if (skip >= 0) skippedZones.push_back(skip);
        engine::Log::Info(why + "skipping fish zone " + std::to_string(skip));
    } else {
        avoidPlan = true;
        avoidUntil = now + StuckSeconds;
        engine::Log::Info(why + "the dock does not answer, fishing for a while");
    }
    return false;  // only bookkeeping: the plan below acts on it
}

// The dock

bool Autopilot::WorkAtDock(const Frame& frame) {
    auto* store = dynamic_cast<Zone_PopupOpen*>(frame.player.InShop());
    if (!store) return false;
    Release();
    if (store->Step() != 2 || store->IsUpdating())
        return true;  // docking or releasing: the zone has the boat
    // Docked with the store open: buy what the money allows, one purchase a frame, then leave.
    UIShop* shop = dynamic_cast<Zone_Shop*>(store) ? UIStore::Find<UIShop>() : nullptr;
    if (dockPurchases < kMostPurchasesPerStay) {
        std::optional<BotPurchase> next = NextPurchase();
        const bool upgrades = dynamic_cast<Zone_Upgrade*>(store) != nullptr;
        if (next && ((upgrades && next->kind == BotPurchase::Kind::Upgrade) ||
                     (shop && shop->IsOpen() && IsShopKind(*next)))) {
            ++dockPurchases;
            if (Buy(*next)) ++dockBought;
            return true;
        }
    }
    // Nothing bought in this stay: the next sale brings the next try, not the next frame.
    if (dockBought == 0) purchaseDue = false;
    dockPurchases = 0;
    dockBought = 0;
    if (shop && shop->IsOpen())
        shop->closeButton->Press();  // the shop's own close button: it takes back a preview not bought
    else
        store->CloseShop();
    return true;
}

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
        if (std::optional<engine::Vector3> box = FreeBoxNearby(frame.here))
            goal = Goal{true, *box, 0.5f, false};
    engine::Vector2 toGoal(goal.position.x - frame.here.x, goal.position.z - frame.here.z);
    if (!goal.found || glm::length(toGoal) <= goal.arriveRadius) {
        // Beside the castaway whose popup was closed: its marker opens it again.
        if (plan == Plan::Rescue && stage.Item_Character())
            if (engine::Button* help =
                    SeaEventMarker::ButtonOf(IndicatorKind::Help, stage.Item_Character()->transform()))
                help->Press();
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
    GameManager* game = GameManager::instance();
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

// Spending

BotEarnings Autopilot::Earnings() const {
    BotEarnings earnings;
    const float minutes = std::max(1.0f, engine::Time::time() / 60.0f);
    if (EconomyLedger::IsInstance()) {
        const EconomyLedger* ledger = EconomyLedger::instance();
        const long long sales =
            ledger->EarnedBy(MoneySource::Dock) + ledger->EarnedBy(MoneySource::MerchantShip);
        earnings.seaPerMinute = static_cast<float>(sales) / minutes;
    }
    earnings.seaPerMinute = std::max(10.0f, earnings.seaPerMinute);
    earnings.tankVisitMinutes = AquariumVisitInterval / 60.0f;
    return earnings;
}

bool Autopilot::IsRefused(const BotPurchase& purchase) const {
    auto found = refusedUntil.find(purchase.Name());
    return found != refusedUntil.end() && engine::Time::time() < found->second;
}

void Autopilot::Refuse(const BotPurchase& purchase) {
    refusedUntil[purchase.Name()] = engine::Time::time() + RefusedSeconds;
}

std::optional<BotPurchase> Autopilot::NextPurchase() {
    const int64_t frame = engine::Time::frameCount();
    if (frame != nextPurchaseFrame) {
        nextPurchase = ChooseNextPurchase();
        nextPurchaseFrame = frame;
    }
    return nextPurchase;
}

std::optional<BotPurchase> Autopilot::ChooseNextPurchase() {
    if (!UserDataManager::IsInstance() || !DataManager::IsInstance() || !GameManager::IsInstance())
        return std::nullopt;
    const Stage* stage = GameManager::instance()->CurrentStage();
    const ShopArea* dock = ShopArea::Of(stage);
    const bool tutorial = stage && stage->Tutorial;
    auto reachable = [&](const BotPurchase& purchase) {
        if (purchase.kind == BotPurchase::Kind::Upgrade) return dock && dock->IsZoneActive(DockZone::Upgrade);
        if (IsShopKind(purchase)) return dock && dock->IsZoneActive(DockZone::Shop) && !tutorial;
        return IsAquariumOpen();
    };
    const BotEarnings earnings = Earnings();
    const float now = engine::Time::time();
    std::optional<BotPurchase> bestMoney, bestAffordable, bestOther;
    auto better = [&](const BotPurchase& purchase, const std::optional<BotPurchase>& than) {
        return !than || purchase.Value(earnings.seaPerMinute) > than->Value(earnings.seaPerMinute);
    };
    for (const BotPurchase& purchase : BotPurchases::Candidates(earnings)) {
        if (purchase.addedPerMinute <= 0.0f || IsRefused(purchase) || !reachable(purchase)) continue;
        if (purchase.priceType == PriceType::Money) {
            if (better(purchase, bestMoney)) bestMoney = purchase;
            if (BotPurchases::IsAffordable(purchase) && better(purchase, bestAffordable))
                bestAffordable = purchase;
        } else if (purchase.priceType == PriceType::Gem ? BotPurchases::IsAffordable(purchase)
                                                        : ads.Accepts(purchase.AdPlacement(), now)) {
            if (better(purchase, bestOther)) bestOther = purchase;
        }
    }
    if (bestOther) return bestOther;      // gems and ads do not wait for the money
    if (tutorial) return bestAffordable;  // the tutorial wants a purchase now
    if (!bestMoney) return std::nullopt;
    if (BotPurchases::IsAffordable(*bestMoney)) {
        savingFor.clear();
        return bestMoney;
    }
    if (savingFor != bestMoney->Name()) {
        savingFor = bestMoney->Name();
        engine::Log::Info("Autopilot saves for " + savingFor + " (" + std::to_string(bestMoney->price) + ")");
    }
    return std::nullopt;
}

bool Autopilot::Buy(const BotPurchase& purchase) {
    // Tried once: a purchase that did not go through is left alone for a while (one that
    // did has moved on to its next level or is owned).
    Refuse(purchase);
    nextPurchaseFrame = -1;
    const bool ad = purchase.priceType == PriceType::Ads;
    if (ad) engine::Log::Info("Autopilot watches an ad for " + purchase.Name());
    UserDataManager* user = UserDataManager::instance();
    switch (purchase.kind) {
        case BotPurchase::Kind::Upgrade: {
            const int before = user->GetUpgradeLv(purchase.upgrade);
            GameManager::instance()->Upgrade(purchase.upgrade);
            if (user->GetUpgradeLv(purchase.upgrade) == before) {
                if (!ad) engine::Log::Info("Autopilot could not buy " + purchase.Name());
                return ad;
            }
            ++upgradesBought;
            engine::Log::Info("Autopilot bought " + EnumName(purchase.upgrade));
            return true;
        }
        case BotPurchase::Kind::Boat:
        case BotPurchase::Kind::Rod: {
            UIShop* shop = UIStore::Find<UIShop>();
            const ShopItemType page =
                purchase.kind == BotPurchase::Kind::Boat ? ShopItemType::Ship : ShopItemType::Rod;
            if (!shop || !shop->IsOpen() || purchase.itemNo >= static_cast<int>(shop->items.size()))
                return false;
            // Through the shop's own buttons, as a player buys.
            if (shop->CurrentPage() != page)
                shop->onOffButtons[page == ShopItemType::Ship ? 0 : 1]->button->Press();
            if (UIItem_ShopItem* tile = shop->items[static_cast<size_t>(purchase.itemNo)].Get())
                tile->button->Press();
            if (!user->IsContainsShopItem(page, purchase.itemNo)) return ad;
            ++shopItemsBought;
            engine::Log::Info("Autopilot bought " + EnumName(page) + " " + std::to_string(purchase.itemNo));
            return true;
        }
        case BotPurchase::Kind::FishLevel:
        case BotPurchase::Kind::TankCapacity:
            return BuyInAquarium(purchase);
    }
    return false;
}

// The aquarium

bool Autopilot::IsAquariumOpen() const {
    if (!AquariumManager::IsInstance() || !UIManager::IsInstance() || !GameManager::IsInstance())
        return false;
    if (GameManager::instance()->CurrentGameStep() == GameStep::Aquarium) return true;  // in it
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    UIAquariumButton* button = hud ? UIAquariumButton::OnHud() : nullptr;
    return button && button->gameObject().activeInHierarchy() && button->button.Get();
}

bool Autopilot::VisitAquarium(const Frame& frame) {
    if (plan != Plan::Fish || frame.player.InShop() || !IsAquariumOpen() || IsTransitionRunning())
        return false;
    const float now = engine::Time::time();
    // A purchase there is worth an early visit, though not one right after the last.
    std::optional<BotPurchase> next =
        purchaseDue && now - lastVisit >= kShortestVisitGap ? NextPurchase() : std::nullopt;
    if (!next || !IsAquariumKind(*next)) {
        if (now - lastVisit < AquariumVisitInterval) return false;
        // Worth the trip: coins wait, or a fish can be levelled up.
        if (AquariumManager::instance()->CurCoinCount() == 0 &&
            UserDataManager::instance()->GetAquariumFishType().empty())
            return false;
    }
    lastVisit = now;
    Release();
    UIAquariumButton::OnHud()->button->onClick.Invoke();
    return true;
}

bool Autopilot::TendAquarium(const Frame& frame) {
    if (frame.game.CurrentGameStep() != GameStep::Aquarium) {
        inAquarium = false;
        return false;
    }
    Release();
    const float now = engine::Time::time();
    lastChangeTime = now;  // the tank is not the sea: nothing to be stuck on
    UIManager* ui = UIManager::instance();
    if (!inAquarium) {
        inAquarium = true;
        leaving = false;
        automaticAsked = false;
        aquariumPurchase.reset();
        coinTaps.clear();
    }
    if (leaving || IsTransitionRunning()) return true;
    AquariumManager* aquarium = AquariumManager::instance();
    UIAquarium* screen = ui->GetUI<UIAquarium>();
    // A popup it opened to buy something, or one that opened by itself (the fish list shows a
    // new fish): buy there what it came for, then close it.
    if (ui->CurrentPopup() != PopupType::None) {
        if (aquariumPurchase) {
            const BotPurchase purchase = *aquariumPurchase;
            aquariumPurchase.reset();
            Buy(purchase);
        } else if (ui->CurrentPopup() == PopupType::AquariumAutomatic) {
            auto* automatic = ui->GetPopup<UIPopup_Automatic>();
            if (automatic && automatic->claimAdsButton.Get()) automatic->claimAdsButton->Press();
        }
        if (ui->CurrentPopup() != PopupType::None) ui->SetPopup(PopupType::None);
        return true;
    }
    aquariumPurchase.reset();  // its popup did not open
    engine::Camera* camera = aquarium->aquariumCamera.Get();
    for (FishCoin* coin : aquarium->Coins()) {
        if (!coin->IsPlaced() || !camera) continue;
        // A few taps at a coin; one that does not answer (out of a finger's reach) is let be.
        int& taps = coinTaps[coin->GetInstanceID()];
        if (taps >= kTapsPerCoin) continue;
        ++taps;
        // A tap where the coin is seen, as a finger would.
        engine::Vector3 point =
            camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.4f, 0));
        if (point.z <= 0.0f) continue;
        aquarium->OnTouchPress(engine::Vector2(point.x, point.y));
        return true;
    }
    const bool waitedEnough = now - lastVisit > AquariumVisitLength;
    if (aquarium->CurCoinCount() > 0 && !waitedEnough) return true;
    // Spending here: open the popup that sells the best purchase; the next frame buys it.
    if (std::optional<BotPurchase> next = NextPurchase(); next && IsAquariumKind(*next) && screen) {
        engine::Button* opener =
            next->kind == BotPurchase::Kind::FishLevel
                ? screen->fishUpgradeButton.Get()
                : (screen->uiSpace.Get() ? screen->uiSpace->upgradeButton.Get() : nullptr);
        if (opener) {
            aquariumPurchase = next;
            Refuse(*next);  // one try a visit
            opener->Press();
            return true;
        }
    }
    // The automatic collection is an ad offer of its own.
    if (!automaticAsked && !aquarium->IsRemainAutoCollect() && screen && screen->autoCollectButton.Get() &&
        screen->autoCollectButton->gameObject().activeInHierarchy()) {
        automaticAsked = true;
        const int level = UserDataManager::instance()->GetAquariumAutomaticLv();
        if (ads.Accepts(Varnel::AdPlacement::AquariumAutomatic(level), now)) {
            engine::Log::Info("Autopilot watches an ad for the automatic collection");
            screen->autoCollectButton->Press();
            return true;
        }
    }
    if (screen && screen->exitButton.Get()) {
        leaving = true;
        screen->exitButton->onClick.Invoke();
    }
    return true;
}

// In the popup that sells it (open): the fish list's card, or the capacity popup.
bool Autopilot::BuyInAquarium(const BotPurchase& purchase) {
    UIManager* ui = UIManager::instance();
    UserDataManager* user = UserDataManager::instance();
    const bool ad = purchase.priceType == PriceType::Ads;
    if (purchase.kind == BotPurchase::Kind::FishLevel) {
        UIPopup_FishList* list = ui->GetPopup<UIPopup_FishList>();
        UIItem_FishList* card =
            list && ui->CurrentPopup() == PopupType::AquariumFishList ? list->Card(purchase.fish) : nullptr;
        const AquariumFishData* record = user->GetAquariumFishData(purchase.fish);
        if (!card || !record) return false;
        const int before = record->fishLv;
        if (ad)
            card->UpgradeByAd();
        else
            card->UpgradeByPrice();
        if (user->GetAquariumFishData(purchase.fish)->fishLv == before) return ad;
    } else {
        auto* popup = ui->GetPopup<UIPopup_CapacityUpgrade>();
        if (!popup || ui->CurrentPopup() != PopupType::AquariumCapacityUpgrade) return false;
        const int before = user->GetUpgradeLv(UpgradeType::AquariumCapacity);
        if (ad)
            popup->ClaimByAd();
        else
            popup->ClaimByPrice();
        if (user->GetUpgradeLv(UpgradeType::AquariumCapacity) == before) return ad;
    }
    engine::Log::Info("Autopilot bought " + purchase.Name());
    return true;
}

// Steering

void Autopilot::Steer(const engine::Vector2& direction) {
    UIJoystick* joystick = UIManager::instance()->Joystick();
    if (!joystick) return;
    joystick->SetScriptedDirection(direction, true);
    holding = true;
}

void Autopilot::Release() {
    UIJoystick* joystick = UIManager::IsInstance() ? UIManager::instance()->Joystick() : nullptr;
    if (holding && joystick) joystick->SetScriptedDirection(engine::Vector2(0.0f), false);
    holding = false;
}
