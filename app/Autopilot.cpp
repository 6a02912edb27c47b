// Sections: choosing a plan - goals - the dock - popups - the stuck check - steering.

#include "app/Autopilot.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/data/DataManager.h"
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
#include "game/options/UIPopup_GoldenStage.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Boat.h"
#include "game/sea/FishZone.h"
#include "game/sea/PlayerController.h"
#include "game/sea/ShopArea.h"
#include "game/sea/Stage.h"
#include "game/stores/UIItem_Upgrade.h"
#include "game/stores/UIShop.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIManager.h"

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

// The upgrades the autopilot buys.
constexpr UpgradeType kWanted[] = {UpgradeType::BoatCapacity, UpgradeType::RodCount, UpgradeType::BoatSpeed,
                                   UpgradeType::RodPower, UpgradeType::BoatFishingRange};

}  // namespace

// Spending

std::optional<UpgradeType> Autopilot::CheapestAffordableUpgrade() {
    const int money = UserDataManager::instance()->Money();
    std::optional<UpgradeType> cheapest;
    int best = std::numeric_limits<int>::max();
    for (UpgradeType type : kWanted) {
        const int level = UserDataManager::instance()->GetUpgradeLv(type);
        if (level >= UIItem_Upgrade::UsefulMaxLv(type)) continue;  // the boat has no room for more
        const UpgradeData* next = DataManager::instance()->GetUpgradeData(type, level + 1);
        if (next && next->PriceType == PriceType::Money && next->Price <= money && next->Price < best) {
            best = next->Price;
            cheapest = type;
        }
    }
    return cheapest;
}

std::optional<Autopilot::ShopPurchase> Autopilot::NextShopPurchase() {
    // The first boat or rod not owned yet, whichever is cheaper, once the money covers it.
    UserDataManager* user = UserDataManager::instance();
    std::optional<ShopPurchase> cheapest;
    for (ShopItemType page : {ShopItemType::Ship, ShopItemType::Rod}) {
        const auto& table = DataManager::instance()->ShopItemDataDictionary();
        auto items = table.find(page);
        if (items == table.end()) continue;
        for (const auto& [no, item] : items->second) {
            if (user->IsContainsShopItem(page, no) || item.PriceType != PriceType::Money) continue;
            if (item.Price <= user->Money() && (!cheapest || item.Price < cheapest->price))
                cheapest = ShopPurchase{page, no, item.Price};
            break;  // only the next one of each page
        }
    }
    return cheapest;
}

void Autopilot::BuyAtUpgradeStore() {
    std::optional<UpgradeType> type = CheapestAffordableUpgrade();
    if (!type) return;
    GameManager::instance()->Upgrade(*type);
    ++upgradesBought;
    engine::Log::Info("Autopilot bought " + EnumName(*type));
}

void Autopilot::BuyAtShop() {
    std::optional<ShopPurchase> purchase = NextShopPurchase();
    UIShop* shop = UIStore::Find<UIShop>();
    if (!purchase || !shop || !shop->IsOpen()) return;
    // Through the shop's own buttons, as a player buys.
    if (shop->CurrentPage() != purchase->page)
        shop->onOffButtons[purchase->page == ShopItemType::Ship ? 0 : 1]->button->Press();
    if (UIItem_ShopItem* tile = shop->items[purchase->no].Get()) tile->button->Press();
    if (UserDataManager::instance()->IsContainsShopItem(purchase->page, purchase->no)) {
        ++shopItemsBought;
        engine::Log::Info("Autopilot bought " + EnumName(purchase->page) + " " +
                          std::to_string(purchase->no));
    }
}

// Choosing a plan

Autopilot::Plan Autopilot::ChoosePlan(const Stage& stage, const PlayerController& player) const {
    const FishingLoad* load = LoadOf(player);
    const ShopArea* dock = stage.ShopArea();
    const bool avoidingDock = avoidPlan && engine::Time::time() < avoidUntil;
    if (!dock || !load) return Plan::Fish;
    if (dock->IsNextOpen() && !avoidingDock) return Plan::Next;
    const bool full = !load->EnableSave();
    // A sale under way: stay until the load is gone.
    if (player.InShop() == dock->Zone_Sell() && load->FishCount() > 0) return Plan::Sell;
    if (dynamic_cast<const Item_MerchantShip*>(player.InShop()) && load->FishCount() > 0)
        return Plan::Merchant;
    if (full && !avoidingDock && MerchantToSell(stage, player.transform().position())) return Plan::Merchant;
    if (full && dock->IsZoneActive(DockZone::Sell) && !avoidingDock) return Plan::Sell;
    if (watchAds && !full && rescueTries < MaxRescueTries && stage.Item_Character() && !stage.Tutorial)
        return Plan::Rescue;
    const bool upgradeOpen = dock->IsZoneActive(DockZone::Upgrade);
    const bool empty = load->FishCount() == 0;
    if (dock->IsZoneActive(DockZone::Shop) && !avoidingDock && empty && !stage.Tutorial && NextShopPurchase())
        return Plan::Shop;
    if (upgradeOpen && !avoidingDock && empty && upgradeDue && CheapestAffordableUpgrade())
        return Plan::Upgrade;
    if (upgradeOpen && !avoidingDock && stage.Tutorial && UserDataManager::instance()->Money() > 0 && !full)
        return Plan::Upgrade;  // the tutorial goes on only through the upgrade store
    return Plan::Fish;
}

// Goals

Autopilot::Goal Autopilot::GoalFor(Plan chosen, const Stage& stage, const PlayerController& player,
                                   const engine::Vector3& here) {
    const ShopArea* dock = stage.ShopArea();
    auto zoneGoal = [&](DockZone which, bool hold) {
        Goal goal;
        engine::GameObject* zone = dock ? dock->Zone(which) : nullptr;
        if (!zone) return goal;
        engine::Vector3 pad = zone->transform().position();
        // Come in from the sea side, so no other pad of the dock is crossed on the way.
        engine::Vector3 approach = pad + engine::Vector3(0.0f, 0.0f, 9.0f);
        const bool inLane = std::abs(here.x - pad.x) < 1.5f && here.z < approach.z + 1.0f;
        goal = Goal{true, inLane ? pad : approach, inLane ? 0.6f : 1.5f, hold && inLane};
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
    (void)player;
    Goal goal;
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < stage.fishZones.size(); ++i) {
        const FishZone* zone = stage.fishZones[i].Get();
        if (!zone || zone->RemainFishCount() <= 0) continue;
        if (std::find(skippedZones.begin(), skippedZones.end(), static_cast<int>(i)) != skippedZones.end())
            continue;
        engine::Vector3 centre = zone->transform().position();
        float distance =
            engine::Vec::Distance(engine::Vector3(centre.x, 0, centre.z), engine::Vector3(here.x, 0, here.z));
        if (distance < nearest) {
            nearest = distance;
            goal = Goal{true, centre, zone->range * 0.4f, false};
        }
    }
    if (!goal.found && !skippedZones.empty()) skippedZones.clear();  // every zone skipped: try them again
    return goal;
}

// The dock

bool Autopilot::WorkAtDock(PlayerController& player) {
    engine::Component* holder = player.InShop();
    auto* store = dynamic_cast<Zone_PopupOpen*>(holder);
    if (!store) return false;
    if (store->Step() == 2 && !store->IsUpdating()) {
        // Docked with the store open: buy what the money allows, then close it.
        if (dynamic_cast<Zone_Upgrade*>(store)) {
            BuyAtUpgradeStore();
            upgradeDue = false;
        }
        UIShop* shop = dynamic_cast<Zone_Shop*>(store) ? UIStore::Find<UIShop>() : nullptr;
        if (shop && shop->IsOpen()) {
            BuyAtShop();
            // The shop's own close button: it also takes back a preview that was not bought.
            shop->closeButton->Press();
        } else {
            store->CloseShop();
        }
    }
    return true;  // docking or releasing: the zone has the boat
}

// Popups

bool Autopilot::AnswerPopups() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (!ui || ui->CurrentPopup() == PopupType::None) {
        popupSeenAt = -1.0f;
        return false;
    }
    if (ui->CurrentPopup() == PopupType::HelpCharacter && AnswerRescue()) return true;
    const float now = engine::Time::time();
    if (popupSeenAt < 0.0f) popupSeenAt = now;
    if (now - popupSeenAt < 1.0f) return true;  // a player reads it first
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

// Sea events

Item_MerchantShip* Autopilot::MerchantToSell(const Stage& stage, const engine::Vector3& here) {
    const ShopArea* dock = stage.ShopArea();
    engine::GameObject* sell = dock ? dock->Zone(DockZone::Sell) : nullptr;
    float nearest =
        sell ? engine::Vec::Distance(sell->transform().position(), here) : std::numeric_limits<float>::max();
    Item_MerchantShip* best = nullptr;
    for (Item_MerchantShip* spot : stage.gameObject().GetComponentsInChildren<Item_MerchantShip>()) {
        const Item_MerchantShip_Control* ship = spot->Ship();
        if (!ship || ship->ShipState() != Item_MerchantShip_Control::State::Wait) continue;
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
    if (!watchAds) return false;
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

// The stuck check

void Autopilot::WatchForStuck(const Stage& stage, const PlayerController& player,
                              const engine::Vector3& here) {
    const float now = engine::Time::time();
    const FishingLoad* load = LoadOf(player);
    const int fishCount = load ? load->FishCount() : 0;
    const int money = UserDataManager::instance()->Money();
    const bool moved = engine::Vec::Distance(here, lastPosition) > 0.5f;
    if (moved || fishCount != lastFishCount || money != lastMoney) {
        lastChangeTime = now;
        lastPosition = here;
        lastFishCount = fishCount;
        lastMoney = money;
        return;
    }
    if (now - lastChangeTime < StuckSeconds) return;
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
}

// Steering

void Autopilot::Steer(const engine::Vector2& direction) {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    UIJoystick* joystick = ui ? ui->Joystick() : nullptr;
    if (!joystick) return;
    joystick->SetScriptedDirection(direction, true);
    holding = true;
}

void Autopilot::Release() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    UIJoystick* joystick = ui ? ui->Joystick() : nullptr;
    if (holding && joystick) joystick->SetScriptedDirection(engine::Vector2(0.0f), false);
    holding = false;
}

void Autopilot::Step() {
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    PlayerController* player = PlayerController::IsInstance() ? PlayerController::instance() : nullptr;
    if (!game || !player || !UIManager::IsInstance() || !UIManager::instance()->Joystick()) return;
    if (game->CurrentGameStep() == GameStep::Aquarium) {
        Release();
        TendAquarium();
        lastChangeTime = engine::Time::time();  // the tank is not the sea: nothing to be stuck on
        return;
    }
    inAquarium = false;
    if (AnswerPopups() || TakeFreeBox()) {
        Release();
        return;
    }
    if (game->CurrentGameStep() != GameStep::InGame || !game->CurrentStage() || !player->CurBoat()) {
        Release();
        lastChangeTime = engine::Time::time();  // the passage moves by itself
        return;
    }
    const Stage& stage = *game->CurrentStage();
    const engine::Vector3 here = player->transform().position();
    if (const int stageNo = UserDataManager::instance()->StageNo(); stageNo != rescueStageNo) {
        rescueStageNo = stageNo;  // each stage's castaway gets its own tries
        rescueTries = 0;
        rescueAskedAt = -1.0f;
    }
    WatchForStuck(stage, *player, here);
    if (WorkAtDock(*player)) {
        Release();
        return;
    }
    Plan chosen = ChoosePlan(stage, *player);
    if (plan == Plan::Sell && chosen != Plan::Sell) {
        upgradeDue = true;  // a sale ended: time to spend some of it
        chosen = ChoosePlan(stage, *player);
    }
    if (chosen != plan) {
        engine::Log::Info(std::string("Autopilot: ") + PlanName(chosen));
        plan = chosen;
    }
    if (plan == Plan::Fish && !player->InShop() && VisitAquarium()) {
        Release();
        return;
    }
    Goal goal = GoalFor(plan, stage, *player, here);
    if (plan == Plan::Fish && !player->InShop())
        if (std::optional<engine::Vector3> box = FreeBoxNearby(here)) goal = Goal{true, *box, 0.5f, false};
    engine::Vector2 toGoal(goal.position.x - here.x, goal.position.z - here.z);
    if (!goal.found || glm::length(toGoal) <= goal.arriveRadius) {
        // Beside the castaway whose popup was closed: its marker opens it again.
        if (plan == Plan::Rescue && stage.Item_Character())
            if (engine::Button* help =
                    SeaEventMarker::ButtonOf(IndicatorKind::Help, stage.Item_Character()->transform()))
                help->Press();
        Release();
        return;
    }
    // The stick's up is world +Z and its right world +X.
    Steer(engine::Vec::Normalized(toGoal));
}

// The aquarium

bool Autopilot::VisitAquarium() {
    const float now = engine::Time::time();
    if (now - lastVisit < AquariumVisitInterval || !AquariumManager::IsInstance()) return false;
    UIInGame* hud = UIManager::instance()->GetUI<UIInGame>();
    UIAquariumButton* button = hud ? hud->AquariumButton() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy() || !button->button.Get()) return false;
    if (UIManager::instance()->UITransition() && UIManager::instance()->UITransition()->IsRunning())
        return false;
    // Worth the trip: coins wait, or a fish can be levelled up.
    if (AquariumManager::instance()->CurCoinCount() == 0 &&
        UserDataManager::instance()->GetAquariumFishType().empty())
        return false;
    lastVisit = now;
    button->button->onClick.Invoke();
    return true;
}

void Autopilot::TendAquarium() {
    UIManager* ui = UIManager::instance();
    if (!inAquarium) {
        inAquarium = true;
        leaving = false;
    }
    if (leaving || (ui->UITransition() && ui->UITransition()->IsRunning())) return;
    // The fish list opens by itself for a new fish: level one up if it can, then close it.
    if (ui->CurrentPopup() != PopupType::None) {
        LevelUpAFish();
        ui->SetPopup(PopupType::None);
        return;
    }
    AquariumManager* aquarium = AquariumManager::instance();
    engine::Camera* camera = aquarium->aquariumCamera.Get();
    for (FishCoin* coin : aquarium->Coins()) {
        if (!coin->IsPlaced() || !camera) continue;
        // A tap where the coin is seen, as a finger would.
        engine::Vector3 screen =
            camera->WorldToScreenPoint(coin->transform().position() + engine::Vector3(0, 0.4f, 0));
        if (screen.z <= 0.0f) continue;
        aquarium->OnTouchPress(engine::Vector2(screen.x, screen.y));
        return;
    }
    const bool waitedEnough = engine::Time::time() - lastVisit > AquariumVisitLength;
    if (aquarium->CurCoinCount() > 0 && !waitedEnough) return;
    if (LevelUpAFish()) return;
    UIAquarium* screen = ui->GetUI<UIAquarium>();
    if (screen && screen->exitButton.Get()) {
        leaving = true;
        screen->exitButton->onClick.Invoke();
    }
}

bool Autopilot::LevelUpAFish() {
    UserDataManager* user = UserDataManager::instance();
    DataManager* data = DataManager::instance();
    UIPopup_FishList* list = UIManager::instance()->GetPopup<UIPopup_FishList>();
    if (!list) return false;
    for (int fishNo : user->GetAquariumFishType()) {
        const FishType fish = static_cast<FishType>(fishNo);
        const AquariumFishData* record = user->GetAquariumFishData(fish);
        const FishUpgradeData* next = record ? data->GetFishUpgradeDatas(fish, record->fishLv + 1) : nullptr;
        if (!next || (next->PriceType != PriceType::Money && next->PriceType != PriceType::Gem)) continue;
        const int balance = next->PriceType == PriceType::Gem ? user->Gem() : user->Money();
        if (balance < next->Price) continue;
        UIItem_FishList* card = list->Card(fish);
        if (!card) continue;
        card->UpgradeByPrice();
        return true;
    }
    return false;
}
