// The autopilot at the dock and its spending: what it buys, where, and what it saves for.

#include "app/Autopilot.h"

#include "app/AutopilotCommon.h"
#include "app/NamedElement.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/aquarium/AquariumManager.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_PopupOpen.h"
#include "game/dock/Zone_Shop.h"
#include "game/dock/Zone_Upgrade.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/sea/Stage.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"

using namespace AutopilotCommon;

namespace {

constexpr int kMostPurchasesPerStay = 20;  // a store visit ends even if something keeps looking buyable

}  // namespace

// The dock

bool Autopilot::WorkAtDock(const Frame& frame) {
    // The cast gives null both when the boat is in no shop and when its zone is of another type,
    // so in either case the frame passes on to the later decisions.
    auto* store = dynamic_cast<Zone_PopupOpen*>(frame.player.InShop());
    if (!store) return false;
    Release();
    // Returning true here keeps the frame, so no later decision steers the boat while the zone is
    // moving it.
    if (store->Step() != 2 || store->IsUpdating() || IsTransitionRunning())
        return true;  // docking or releasing: the zone has the boat
    // Docked with the store open: buy what the money allows, one purchase a frame, then leave.
    const std::string open = OpenStore();
    // The zone the boat is docked at and the store the state dump reports open must agree, or
    // nothing is bought.
    const bool shop = dynamic_cast<Zone_Shop*>(store) && open == "Shop";
    // The count is of tries, not of purchases: a tap on a tab or a scroll of the grid uses one
    // too, because it rises before Buy and the result of Buy is ignored. A tile on another tab
    // takes at least two tries, one for the tab and one for the tile.
    if (dockPurchases < kMostPurchasesPerStay) {
        std::optional<BotPurchase> next = NextPurchase();
        const bool upgrades = dynamic_cast<Zone_Upgrade*>(store) != nullptr && open == "Upgrade";
        if (next && ((upgrades && next->kind == BotPurchase::Kind::Upgrade) || (shop && IsShopKind(*next)))) {
            ++dockPurchases;
            Buy(*next);
            return true;
        }
    }
    // Nothing bought in this stay: the next sale brings the next try, not the next frame.
    if (dockBought == 0) purchaseDue = false;
    // Both counters start from zero for the next stay. The last tap has been judged by now, since
    // Step calls SeeWhetherBought before it asks the decisions.
    dockPurchases = 0;
    dockBought = 0;
    // The shop's own close button: it takes back a preview not bought.
    if (!shop || !finger.TapNamed("CloseButton")) store->CloseShop();
    return true;
}

// Spending

BotEarnings Autopilot::Earnings() const {
    BotEarnings earnings;
    // The floor of one minute prevents a division by zero and wild rates early on. With 5000
    // earned from sales after 600 s, the rate is 5000 / 10 = 500 a minute.
    const float minutes = std::max(1.0f, engine::Time::time() / 60.0f);
    if (EconomyLedger::IsInstance()) {
        const EconomyLedger* ledger = EconomyLedger::instance();
        const long long sales =
            ledger->EarnedBy(MoneySource::Dock) + ledger->EarnedBy(MoneySource::MerchantShip);
        earnings.seaPerMinute = static_cast<float>(sales) / minutes;
    }
    // The rate stays positive before the first sale and when there is no ledger.
    earnings.seaPerMinute = std::max(10.0f, earnings.seaPerMinute);
    earnings.tankVisitMinutes = AquariumVisitInterval / 60.0f;
    return earnings;
}

// A refusal that has run out is not erased: it just stops matching, until Refuse overwrites it.
bool Autopilot::IsRefused(const BotPurchase& purchase) const {
    auto found = refusedUntil.find(purchase.Name());
    return found != refusedUntil.end() && engine::Time::time() < found->second;
}

// A purchase refused at 300 s may be tried again from 420 s. Refusing it again restarts the wait.
void Autopilot::Refuse(const BotPurchase& purchase) {
    refusedUntil[purchase.Name()] = engine::Time::time() + RefusedSeconds;
}

// Callers in one frame share one answer, so the candidates are weighed and the ad policy asked
// once. Buy sets the frame number to -1 to force a new choice.
std::optional<BotPurchase> Autopilot::NextPurchase() {
    const int64_t frame = engine::Time::frameCount();
    if (frame != nextPurchaseFrame) {
        nextPurchase = ChooseNextPurchase();
        nextPurchaseFrame = frame;
    }
    return nextPurchase;
}

std::optional<BotPurchase> Autopilot::ChooseNextPurchase() {
    if (!UserDataManager::IsInstance() || !DataManager::IsInstance() || !Session::IsInstance())
        return std::nullopt;
    const Stage* stage = Session::instance()->CurrentStage();
    const ShopArea* dock = ShopArea::Of(stage);
    const bool tutorial = stage && stage->Tutorial;
    // Without a dock, upgrades and shop items are out of reach, and the shop also stays out during
    // the tutorial. The remaining kinds depend on the aquarium alone.
    auto reachable = [&](const BotPurchase& purchase) {
        if (purchase.kind == BotPurchase::Kind::Upgrade) return dock && dock->IsZoneActive(DockZone::Upgrade);
        if (IsShopKind(purchase)) return dock && dock->IsZoneActive(DockZone::Shop) && !tutorial;
        return IsAquariumOpen();
    };
    const BotEarnings earnings = Earnings();
    const float now = engine::Time::time();
    // bestMoney ignores whether the money is there, and so can become the savings goal;
    // bestAffordable is limited to what can be paid now; bestOther covers gems and ads.
    std::optional<BotPurchase> bestMoney, bestAffordable, bestOther;
    // The comparison is strict, so on a tie the earlier candidate stays.
    auto better = [&](const BotPurchase& purchase, const std::optional<BotPurchase>& than) {
        return !than || purchase.Value(earnings.seaPerMinute) > than->Value(earnings.seaPerMinute);
    };
    for (const BotPurchase& purchase : BotPurchases::Candidates(earnings)) {
        // These tests come before the ad policy, which is therefore asked only about purchases
        // that add income, are not refused and can be reached.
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
    // From here a cheaper purchase is passed over in favour of the best one. With 3000 in hand, a
    // best purchase at 5000 and a lesser one at 1000, the result is none and the money is kept; in
    // the tutorial the one at 1000 would have been returned above.
    if (!bestMoney) return std::nullopt;
    if (BotPurchases::IsAffordable(*bestMoney)) {
        savingFor.clear();
        return bestMoney;
    }
    // Logged only when the goal changes, as this runs again in later frames. Affording the goal
    // clears the name, so saving for it anew is logged again.
    if (savingFor != bestMoney->Name()) {
        savingFor = bestMoney->Name();
        engine::Log::Info("Autopilot saves for " + savingFor + " (" + std::to_string(bestMoney->price) + ")");
    }
    return std::nullopt;
}

// The value serves to compare before and after a tap. A fish without a record gives -1, so a
// record appearing later counts as a change.
int Autopilot::LevelOf(const BotPurchase& purchase) {
    UserDataManager* user = UserDataManager::instance();
    switch (purchase.kind) {
        case BotPurchase::Kind::Upgrade:
            return user->GetUpgradeLv(purchase.upgrade);
        case BotPurchase::Kind::Boat:
            return user->IsContainsShopItem(ShopItemType::Ship, purchase.itemNo) ? 1 : 0;
        case BotPurchase::Kind::Rod:
            return user->IsContainsShopItem(ShopItemType::Rod, purchase.itemNo) ? 1 : 0;
        case BotPurchase::Kind::FishLevel: {
            const AquariumFishData* record = user->GetAquariumFishData(purchase.fish);
            return record ? record->fishLv : -1;
        }
        case BotPurchase::Kind::TankCapacity:
            return user->GetUpgradeLv(UpgradeType::AquariumCapacity);
    }
    return 0;
}

// Judges each tap once: the pending entry is copied and cleared first. An owned rod goes from 0 to
// 1 and an upgrade from, say, 3 to 4; an equal level means nothing was bought yet.
void Autopilot::SeeWhetherBought() {
    if (!purchaseTapped) return;
    const PurchaseTapped tapped = *purchaseTapped;
    purchaseTapped.reset();
    const BotPurchase& purchase = tapped.purchase;
    const bool ad = purchase.priceType == PriceType::Ads;
    if (LevelOf(purchase) == tapped.before) {
        if (ad)
            ++dockBought;  // its ad pays later, if at all
        else
            engine::Log::Info("Autopilot could not buy " + purchase.Name());
        return;
    }
    ++dockBought;
    if (purchase.kind == BotPurchase::Kind::Upgrade) {
        ++upgradesBought;
        engine::Log::Info("Autopilot bought " + EnumName(purchase.upgrade));
    } else if (IsShopKind(purchase)) {
        ++shopItemsBought;
        engine::Log::Info(
            "Autopilot bought " +
            EnumName(purchase.kind == BotPurchase::Kind::Boat ? ShopItemType::Ship : ShopItemType::Rod) +
            " " + std::to_string(purchase.itemNo));
    } else {
        engine::Log::Info("Autopilot bought " + purchase.Name());
    }
}

// The level has to be read now, before the finger is lifted and the tap lands, or there would be
// no change to see. A single purchase is pending at a time.
void Autopilot::WillBuy(const BotPurchase& purchase) {
    if (purchase.priceType == PriceType::Ads)
        engine::Log::Info("Autopilot watches an ad for " + purchase.Name());
    purchaseTapped = PurchaseTapped{purchase, LevelOf(purchase)};
}

std::string Autopilot::OpenStore() {
    nlohmann::ordered_json stores = DumpMember("stores");
    // A missing "open" entry reads as null and gives the empty name. The outer is_object test
    // comes first because indexing an array or a plain value by key throws.
    return stores.is_object() && stores["open"].is_object() ? stores["open"]["store"].get<std::string>()
                                                            : std::string();
}

// True means that a tap or a scroll was made, not that the price was paid; SeeWhetherBought
// settles that later.
bool Autopilot::Buy(const BotPurchase& purchase) {
    // Tried once: a purchase that did not go through is left alone for a while (one that
    // did has moved on to its next level or is owned).
    Refuse(purchase);
    // The answer cached for this frame predates the refusal just made, so it is dropped.
    nextPurchaseFrame = -1;
    switch (purchase.kind) {
        case BotPurchase::Kind::Upgrade:
        case BotPurchase::Kind::Boat:
        case BotPurchase::Kind::Rod: {
            // Through the store's own tab and row, as a player buys: the tab of its page
            // first, and the row on the next try.
            const std::string key =
                purchase.kind == BotPurchase::Kind::Upgrade
                    ? EnumName(purchase.upgrade)
                    : EnumName(purchase.kind == BotPurchase::Kind::Boat ? ShopItemType::Ship
                                                                        : ShopItemType::Rod) +
                          " " + std::to_string(purchase.itemNo);
            nlohmann::ordered_json stores = DumpMember("stores");
            const nlohmann::ordered_json open =
                stores.is_object() ? stores["open"] : nlohmann::ordered_json();
            if (!open.is_object()) return false;
            if (open.contains("tabs") && open["tabs"].contains(key)) {
                // With the refusal left in place, NextPurchase would hide this item for 120 s and
                // its row would not be tapped in the next try.
                refusedUntil.erase(purchase.Name());  // not tried yet: its row is not shown
                return finger.TapNamed(open["tabs"][key].get<std::string>());
            }
            // The refusal stays here, so the next choice turns to something else.
            if (!open.contains("buttons") || !open["buttons"].contains(key)) return false;
            const std::string button = open["buttons"][key].get<std::string>();
            if (!finger.TapNamed(button)) {
                // A tile further down the grid (or under the banner): the grid is scrolled, and
                // the tile tried again.
                const engine::Scene* scene = engine::Scene::Current();
                if (engine::Transform* tile = scene ? NamedElement::Find(*scene, button) : nullptr;
                    tile && finger.BringIntoView(*tile)) {
                    // Scrolling cannot go on forever, since each try counts towards
                    // kMostPurchasesPerStay in WorkAtDock.
                    refusedUntil.erase(purchase.Name());
                    return true;
                }
                engine::Log::Info("Autopilot could not reach " + purchase.Name() + " in the store");
                return false;
            }
            WillBuy(purchase);
            return true;
        }
        case BotPurchase::Kind::FishLevel:
        case BotPurchase::Kind::TankCapacity:
            // The refusal stays even while the fish list is scrolled: BuyInAquarium puts the
            // purchase back in aquariumPurchase, and the retry does not go through NextPurchase.
            return BuyInAquarium(purchase);
    }
    return false;
}
