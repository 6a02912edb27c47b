// The autopilot in the aquarium: when to visit, the coins, what to buy there, leaving.

#include "app/Autopilot.h"

#include "app/AutopilotCommon.h"
#include "app/NamedElement.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/aquarium/AquariumManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

using namespace AutopilotCommon;

namespace {

constexpr int kTapsPerCoin = 3;             // taps at one coin in a visit
constexpr float kShortestVisitGap = 20.0f;  // seconds of game time between two aquarium visits
constexpr float kTankPopupReadSeconds = 1.0f;
constexpr int kMostListScrolls = 30;  // drags of the fish list for one purchase

}  // namespace

// The aquarium

bool Autopilot::IsAquariumOpen() const {
    if (!AquariumManager::IsInstance() || !UIManager::IsInstance() || !Session::IsInstance()) return false;
    if (Session::instance()->CurrentGameStep() == GameStep::Aquarium) return true;  // in it
    // The sea screen's way in, when a finger can reach it; looked at twice a second (every
    // aquarium purchase asks, and a look walks the whole screen).
    if (const float now = engine::Time::time();
        now - aquariumButtonLookedAt >= 0.5f || now < aquariumButtonLookedAt) {
        aquariumButtonLookedAt = now;
        aquariumButtonShown = finger.CanTap("AquariumButton");  // hidden with the sea screen's side pieces
    }
    return aquariumButtonShown;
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
    if (!finger.TapNamed("AquariumButton")) return false;
    lastVisit = now;
    Release();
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
        aquariumPopupDone = false;
        aquariumPurchase.reset();
        listScrolls = 0;
        coinTaps.clear();
    }
    if (leaving || IsTransitionRunning()) return true;
    AquariumManager* aquarium = AquariumManager::instance();
    // A popup it opened to buy something, or one that opened by itself (the fish list shows a
    // new fish): buy there what it came for, then close it.
    if (UIPopup* open = ui->CurrentPopup() != PopupType::None ? ui->OpenPopup() : nullptr) {
        // A player reads it first (and the fish list reveals its new fish meanwhile).
        if (popupSeenAt < 0.0f || ui->CurrentPopup() != tankPopupSeen) {  // a new one is read afresh
            popupSeenAt = now;
            tankPopupSeen = ui->CurrentPopup();
        }
        if (now - popupSeenAt <= kTankPopupReadSeconds) return true;
        if (!aquariumPopupDone) {
            aquariumPopupDone = true;
            if (aquariumPurchase) {
                const BotPurchase purchase = *aquariumPurchase;
                aquariumPurchase.reset();
                if (Buy(purchase)) return true;
            } else if (ui->CurrentPopup() == PopupType::AquariumAutomatic &&
                       finger.TapNamed(open->transform(), "ClaimAdsButton")) {
                return true;
            }
        }
        ClosePopup(open);
        return true;
    }
    aquariumPopupDone = false;
    popupSeenAt = -1.0f;
    aquariumPurchase.reset();  // its popup did not open
    // A few taps at a coin where it is seen, as a finger would; one that does not answer (out
    // of a finger's reach) is let be.
    nlohmann::ordered_json tank = DumpMember("aquarium");
    if (tank.is_object() && tank["coinsOnScreen"].is_array())
        for (const nlohmann::ordered_json& coin : tank["coinsOnScreen"]) {
            int& taps = coinTaps[coin.value("id", 0)];
            if (taps >= kTapsPerCoin) continue;
            ++taps;
            finger.TapAt(engine::Vector2(coin.value("x", 0.0f), coin.value("y", 0.0f)));
            return true;
        }
    const bool waitedEnough = now - lastVisit > AquariumVisitLength;
    if (aquarium->CurCoinCount() > 0 && !waitedEnough) return true;
    // Spending here: open the popup that sells the best purchase; the next frame buys it.
    if (std::optional<BotPurchase> next = NextPurchase(); next && IsAquariumKind(*next)) {
        const char* opener =
            next->kind == BotPurchase::Kind::FishLevel ? "FishListButton" : "CapacityUpgradeButton";
        if (finger.TapNamed(opener)) {
            aquariumPurchase = next;
            listScrolls = 0;
            Refuse(*next);  // one try a visit
            return true;
        }
    }
    // The automatic collection is an ad offer of its own.
    if (!automaticAsked && !aquarium->IsRemainAutoCollect() && IsShownNamed("AutoCollectButton")) {
        automaticAsked = true;
        const int level = UserDataManager::instance()->GetAquariumAutomaticLv();
        if (ads.Accepts(Varnel::AdPlacement::AquariumAutomatic(level), now) &&
            finger.TapNamed("AutoCollectButton")) {
            engine::Log::Info("Autopilot watches an ad for the automatic collection");
            return true;
        }
    }
    if (finger.TapNamed("AquariumExitButton"))
        leaving = true;
    else  // the watchdog ends a run that stays in the tank
        engine::Log::WriteOnce(engine::LogLevel::Warning, "autopilot-aquarium-exit",
                               "Autopilot: the aquarium's exit button cannot be tapped (said once)");
    return true;
}

// In the popup that sells it (open): the fish's card in the fish list, or the capacity popup.
// Whether it went through is seen once the tap has landed (SeeWhetherBought).
bool Autopilot::BuyInAquarium(const BotPurchase& purchase) {
    UIManager* ui = UIManager::instance();
    UIPopup* open = ui->OpenPopup();
    if (!open) return false;
    const bool ad = purchase.priceType == PriceType::Ads;
    bool tapped = false;
    if (purchase.kind == BotPurchase::Kind::FishLevel) {
        engine::Transform* card =
            ui->CurrentPopup() == PopupType::AquariumFishList
                ? NamedElement::Find(open->transform(), "FishCard_" + EnumName(purchase.fish))
                : nullptr;
        engine::Transform* button =
            card ? NamedElement::Find(*card, ad ? "AdsButton" : "UpgradeButton") : nullptr;
        tapped = button && finger.TapOn(*button);
        // A card further down the list: the list is scrolled, and the card tried again.
        if (button && !tapped && listScrolls < kMostListScrolls && finger.BringIntoView(*button)) {
            ++listScrolls;
            aquariumPurchase = purchase;
            aquariumPopupDone = false;
            return true;
        }
    } else if (ui->CurrentPopup() == PopupType::AquariumCapacityUpgrade) {
        tapped = finger.TapNamed(open->transform(), ad ? "ClaimAdsButton" : "ClaimPriceButton");
    }
    if (!tapped) {
        engine::Log::Info("Autopilot could not reach " + purchase.Name() + " in the tank's popup");
        return false;
    }
    WillBuy(purchase);
    return true;
}
