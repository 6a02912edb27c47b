// The autopilot in the aquarium: when to visit, the coins, what to buy there, leaving.

#include "app/Autopilot.h"

#include "app/AutopilotCommon.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/aquarium/UIAquarium.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_Automatic.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using namespace AutopilotCommon;

namespace {

constexpr int kTapsPerCoin = 3;             // taps at one coin in a visit
constexpr float kShortestVisitGap = 20.0f;  // seconds of game time between two aquarium visits

}  // namespace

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
