/*
 * Sells the next level of tank capacity for money, gems or a rewarded ad. NextRow derives the
 * offer from the saved level, and OnEnter either displays it or closes the popup when there is
 * none. ClaimByPrice takes the payment and ClaimByAd waits for the ad's result, then both end in
 * Claim, which raises the level and updates the aquarium. The offer is looked up again at each
 * step, so nothing shown on screen decides what is bought.
 */
#include "game/aquarium/UIPopup_CapacityUpgrade.h"

#include "engine/core/Math.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/UIAquarium.h"
#include "game/core/Function.h"
#include "game/data/DataManager.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
// Shows the capacity as a full tank, the same number on both sides: an Ability of 7.0 reads "7/7".
// The value is a float in the table, so it is rounded to a whole count first.
std::string CapacityText(const UpgradeData& row) {
    const std::string n = std::to_string(engine::Mathf::RoundToInt(row.Ability));
    return n + "/" + n;
}

// Returns the count text for the caller to keep. The "5/5" is a placeholder that OnEnter
// overwrites.
engine::Text* CapacityBox(engine::Transform* parent, const std::string& name, float x,
                          const std::string& caption, const engine::Color& color) {
    engine::GameObject* box = UIFactory::Create(name, parent, Placement::Centered(x, 90, 210, 190));
    UIFactory::AddBorderedPanel(*box, color, Palette::DeepSea, 30.0f, 5.0f)->raycastTarget = false;
    engine::GameObject* label = UIFactory::Create("Caption", &box->transform(), Placement::Top(12, 200, 40));
    UIFactory::AddText(*label, caption, 26, Palette::Navy);
    engine::GameObject* coin =
        UIFactory::Create("Coin", &box->transform(), Placement::Centered(0, 6, 64, 64));
    UIFactory::AddImage(*coin, UIFactory::Shared::Coin(64), engine::Color(1, 1, 1, 1))->raycastTarget = false;
    engine::GameObject* count =
        UIFactory::Create("Count", &box->transform(), Placement::Centered(0, -58, 200, 56));
    return UIFactory::AddNumberText(*count, "5/5", 40);
}

UIGlobal* Currency() {
    return UIManager::IsInstance() ? UIManager::instance()->UIGlobal() : nullptr;
}
}  // namespace

void UIPopup_CapacityUpgrade::Build() {
    engine::Transform* area = BuildCard(Title(), "More coins can wait in the tank");
    currentCapacityText = CapacityBox(area, "Current", -150, "NOW", Palette::Foam);
    nextCapacityText = CapacityBox(area, "Next", 150, "UPGRADE", Palette::Sun);
    engine::GameObject* arrow = UIFactory::Create("Arrow", area, Placement::Centered(0, 90, 60, 60));
    UIFactory::AddImage(*arrow, UIFactory::Shared::Arrow(60), Palette::Leaf)->raycastTarget = false;

    // The caption is empty because the icon and price are separate children placed side by side on
    // the button.
    claimPriceButton =
        UIFactory::CreateButton("ClaimPriceButton", area, Placement::Bottom(130, 340, 100), "", Palette::Sun);
    engine::GameObject* icon =
        UIFactory::Create("PriceImage", &claimPriceButton->transform(), Placement::Centered(-100, 0, 64, 64));
    // The coin is a starting picture; OnEnter replaces it with the money or gem sprite that
    // matches the offer.
    priceImage = UIFactory::AddImage(*icon, UIFactory::Shared::Coin(64), engine::Color(1, 1, 1, 1));
    priceImage->raycastTarget = false;
    priceImage->preserveAspect = true;
    engine::GameObject* price =
        UIFactory::Create("PriceText", &claimPriceButton->transform(), Placement::Centered(30, 0, 200, 80));
    priceText = UIFactory::AddNumberText(*price, "0", 44);
    claimAdsButton =
        UIFactory::CreateAdButton("ClaimAdsButton", area, Placement::Bottom(10, 340, 100), Palette::Leaf);
}

void UIPopup_CapacityUpgrade::Initialize() {
    // Both listeners capture a handle, so a tap delivered after the popup is destroyed has no
    // effect.
    engine::Handle<UIPopup_CapacityUpgrade> self(this);
    SetOnlyListener(claimAdsButton, [self] {
        if (UIPopup_CapacityUpgrade* popup = self.Get()) popup->ClaimByAd();
    });
    SetOnlyListener(claimPriceButton, [self] {
        if (UIPopup_CapacityUpgrade* popup = self.Get()) popup->ClaimByPrice();
    });
}

// The row one above the saved level, or null at the top level. Once Claim has raised the level,
// the same call returns the following offer, so a row needed for the payment must be fetched
// before that.
const UpgradeData* UIPopup_CapacityUpgrade::NextRow() const {
    const int level = UserDataManager::instance()->GetUpgradeLv(UpgradeType::AquariumCapacity);
    return DataManager::instance()->GetUpgradeData(UpgradeType::AquariumCapacity, level + 1);
}

void UIPopup_CapacityUpgrade::OnEnter(const UIParameters&) {
    const UpgradeData* next = NextRow();
    // Must come before the texts are filled, as they read from next. Closing here means the player
    // never sees an offer with no level behind it.
    if (!next) {
        UIManager::instance()->SetPopup(PopupType::None);
        return;
    }
    if (const UpgradeData* cur =
            DataManager::instance()->GetCurrentUpgradeData(UpgradeType::AquariumCapacity))
        if (engine::Text* t = currentCapacityText.Get()) t->text = CapacityText(*cur);
    if (engine::Text* t = nextCapacityText.Get()) t->text = CapacityText(*next);
    if (engine::Image* image = priceImage.Get())
        image->sprite = next->PriceType == PriceType::Gem ? SpriteManager::instance()->GemSprite
                                                          : SpriteManager::instance()->MoneySprite;
    if (engine::Text* t = priceText.Get()) t->text = Function::GroupDigits(next->Price);
}

void UIPopup_CapacityUpgrade::ClaimByAd() {
    // Checked before the ad starts, so nobody watches one for a level that doesn't exist.
    if (!NextRow()) return;
    engine::Handle<UIPopup_CapacityUpgrade> self(this);
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::AquariumCapacity(), [self](int result) {
        if (UIPopup_CapacityUpgrade* popup = self.Get(); popup && result == 1) popup->Claim(true);
    });
}

void UIPopup_CapacityUpgrade::ClaimByPrice() {
    const UpgradeData* next = NextRow();
    if (!next) return;
    UserDataManager* user = UserDataManager::instance();
    const bool gem = next->PriceType == PriceType::Gem;
    // Compares with the currency the row names. When it falls short, the player is notified and
    // the popup stays open, leaving the ad as the other way to pay.
    if ((gem ? user->Gem() : user->Money()) < next->Price) {
        if (UIGlobal* currency = Currency()) gem ? currency->NotifyNoGem() : currency->NotifyNoMoney();
        return;
    }
    // Still in scope during the Claim call below, so the payment and the level raise fall within
    // the same transaction even though they sit in different methods.
    UserDataManager::Transaction together(*user);  // the price and the level
    if (gem) {
        user->SetGem(user->Gem() - next->Price);
        if (UIGlobal* currency = Currency()) currency->RefreshGem();
    } else if (next->PriceType == PriceType::Money) {
        user->SpendMoney(next->Price, "AquariumCapacity Lv " + std::to_string(next->Lv));
        EconomyLedger::Spent(MoneySink::AquariumTank, next->Price);
        if (UIGlobal* currency = Currency()) currency->RefreshGold();
    }
    Claim(false);
}

// Shared last step of both payments; it doesn't check price or ad result, so callers must have
// done that already. rv is passed on to analytics to tell the ad route from the paid one.
void UIPopup_CapacityUpgrade::Claim(bool rv) {
    UIManager::instance()->SetPopup(PopupType::None);
    UserDataManager* user = UserDataManager::instance();
    user->SetUpgradeLv(UpgradeType::AquariumCapacity);
    // The order matters: the level is raised first, then the manager refreshes its maximum, and
    // the gauge is redrawn last so that it shows the new capacity.
    AquariumManager::instance()->RefreshMaxCount();
    // The aquarium screen or its space may be absent, in which case there is no gauge to redraw.
    if (UIAquarium* screen = UIManager::instance()->GetUI<UIAquarium>())
        if (UISpace_Aquarium* space = screen->UISpace()) space->SetGauge();
    Session* game = Session::instance();
    // The level is read again after the raise and has one added: going from stored level 3 to 4 is
    // logged as 5.
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::UpgradeId(
        UpgradeType::AquariumCapacity, user->GetUpgradeLv(UpgradeType::AquariumCapacity) + 1,
        Varnel::AnalyticsCatalog::LogStageString(game->CurrentStageNo_Real(), game->CurrentGoldStageNo(), 30),
        rv));
}
