// Sections: building the panel - entering and leaving items - the four buttons - claiming.

#include "game/items/UIPowerupItem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/core/Feature.h"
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
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
constexpr float kCardWidth = 680.0f, kCardHeight = 300.0f;
constexpr float kSlideSeconds = 0.3f;

UIManager* UI() {
    return UIManager::IsInstance() ? UIManager::instance() : nullptr;
}

// Falls back to 1280 when there is no UI manager or it reports no height, so the slide positions
// can still be worked out.
float ScreenHeight() {
    UIManager* ui = UI();
    return ui && ui->UIHeight() > 0.0f ? ui->UIHeight() : 1280.0f;
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, const Placement& where,
                    const std::string& text, float size) {
    engine::GameObject* object = UIFactory::Create(name, &parent.transform(), where);
    engine::Text* label = UIFactory::AddNumberText(*object, text, size);
    // Text lets touches through, so a tap on the price still reaches the button beneath it.
    label->raycastTarget = false;
    return label;
}

// Everything that is not gems is drawn as money, the same split PriceClaim uses for payment. A
// drawn shape stands in when the sprite manager or its sprite is missing.
std::shared_ptr<engine::Sprite> CurrencySprite(PriceType type) {
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    if (type == PriceType::Gem)
        return sprites && sprites->GemSprite ? sprites->GemSprite : UIFactory::Shared::Gem(56.0f);
    return sprites && sprites->MoneySprite ? sprites->MoneySprite : UIFactory::Shared::Coin(56.0f);
}

Varnel::ClaimKind ClaimKindOf(PriceType type) {
    return type == PriceType::Gem ? Varnel::ClaimKind::Gem : Varnel::ClaimKind::Money;
}
}  // namespace

// Building the panel

UIPowerupItem* UIPowerupItem::Install(engine::GameObject& panel) {
    // A second call returns the component already there, so the card is not built twice.
    if (auto* existing = panel.GetComponent<UIPowerupItem>()) return existing;
    auto* component = panel.AddComponent<UIPowerupItem>();
    engine::GameObject* card =
        UIFactory::Create("Card", &panel.transform(), Placement::Centered(0, 0, kCardWidth, kCardHeight));
    UIFactory::AddBorderedPanel(*card, Palette::Navy, Palette::Sun, 40.0f, 6.0f);
    auto* slide = card->AddComponent<TweenPosition>();
    // The slide waits for Enter, which works out both ends from the screen height before playing
    // it.
    slide->playAwake = false;
    slide->playTime = kSlideSeconds;
    slide->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    component->tween = slide;

    engine::GameObject* badge =
        UIFactory::Create("IconBack", &card->transform(), Placement::Centered(-230, 40, 170, 170));
    UIFactory::AddImage(*badge, UIFactory::Shared::Circle(170), Palette::Lagoon)->raycastTarget = false;
    engine::GameObject* iconObject =
        UIFactory::Create("Icon", &badge->transform(), Placement::Centered(0, 0, 130, 130));
    component->icon =
        UIFactory::AddImage(*iconObject, UIFactory::Shared::Star(130), engine::Color(1, 1, 1, 1));
    component->icon->preserveAspect = true;
    component->icon->raycastTarget = false;
    engine::Text* text = Label(*card, "Explain", Placement::Centered(90, 60, 430, 130), "", 32);
    text->alignment = engine::TextAnchor::MiddleLeft;
    UIFactory::ShrinkToFit(*text);
    component->explain = text;

    // The three claim groups share the bottom row.
    engine::GameObject* ads = UIFactory::Create("AdsClaim", &card->transform(), Placement::Stretch());
    // The ad and price buttons stand side by side: 280 wide at -150 and 150, they cover -290 to
    // -10 and 10 to 290, with a gap of 20. The wider free button is centred over the same row, so
    // it must not be shown together with them; Enter sees to that.
    component->adsClaimButton = UIFactory::CreateAdButton(
        "PowerupAdsClaimButton", &ads->transform(), Placement::Centered(-150, -82, 280, 104), Palette::Leaf);
    component->adsClaim = ads;
    engine::GameObject* paid = UIFactory::Create("PriceClaim", &card->transform(), Placement::Stretch());
    engine::Button* priceButton =
        UIFactory::CreateButton("PowerupPriceClaimButton", &paid->transform(),
                                Placement::Centered(150, -82, 280, 104), "", Palette::Sun);
    engine::GameObject* coin =
        UIFactory::Create("PriceIcon", &priceButton->transform(), Placement::Centered(-70, 0, 60, 60));
    component->priceIcon =
        UIFactory::AddImage(*coin, CurrencySprite(PriceType::Gem), engine::Color(1, 1, 1, 1));
    component->priceIcon->preserveAspect = true;
    component->priceIcon->raycastTarget = false;
    component->priceText =
        Label(priceButton->gameObject(), "PriceText", Placement::Centered(30, 0, 150, 80), "0", 44);
    component->priceClaimButton = priceButton;
    component->priceClaim = paid;
    engine::GameObject* free = UIFactory::Create("FreeClaim", &card->transform(), Placement::Stretch());
    component->freeClaimButton =
        UIFactory::CreateButton("PowerupFreeClaimButton", &free->transform(),
                                Placement::Centered(0, -82, 380, 104), "TAKE IT!", Palette::Leaf);
    component->freeClaim = free;

    // Centred 20 in from the card's top right corner at (320, 130), so with a radius of 38 it
    // reaches 18 past both edges.
    engine::GameObject* close =
        UIFactory::Create("PowerupExitButton", &card->transform(),
                          Placement::Centered(kCardWidth / 2 - 20, kCardHeight / 2 - 20, 76, 76));
    UIFactory::AddImage(*close, UIFactory::Shared::Circle(76), Palette::Coral);
    engine::GameObject* cross = UIFactory::Create("Cross", &close->transform(), Placement::Stretch(20.0f));
    UIFactory::AddImage(*cross, UIFactory::Shared::Cross(36), Palette::Foam)->raycastTarget = false;
    component->exitButton = close->AddComponent<engine::Button>();
    return component;
}

// Goes through the HUD's handle and gives null if any link is missing, so callers must check,
// above all boxes being destroyed along with their stage.
UIPowerupItem* UIPowerupItem::Find() {
    UIInGame* hud = UI() ? UI()->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->UIPowerupItem.Get() : nullptr;
    return panel ? panel->GetComponent<UIPowerupItem>() : nullptr;
}

void UIPowerupItem::Initialize() {
    engine::Handle<UIPowerupItem> self(this);
    // The listeners hold a handle instead of the bare pointer, so a press after the panel is gone
    // does nothing. Each button gets a single listener, and running Initialize again does not make
    // a press count twice.
    auto wire = [self](engine::Handle<engine::Button>& button, void (UIPowerupItem::*action)()) {
        SetOnlyListener(button, [self, action] {
            if (UIPowerupItem* panel = self.Get()) (panel->*action)();
        });
    };
    wire(adsClaimButton, &UIPowerupItem::AdsClaim);
    wire(priceClaimButton, &UIPowerupItem::PriceClaim);
    wire(freeClaimButton, &UIPowerupItem::FreeClaim);
    wire(exitButton, &UIPowerupItem::Exit);
    // Hidden from the start; Enter brings it up.
    gameObject().SetActive(false);
}

// Entering and leaving items

void UIPowerupItem::PruneGone() {
    // Items can be destroyed while listed, so dead handles are dropped before the list is searched
    // or its front is offered.
    std::erase_if(enterItemList, [](const engine::Handle<Item>& entry) { return !entry.Get(); });
}

// The list keeps the order of entering and its front is the one offered. Entering B while A is on
// screen just queues B, because Enter returns when the panel is already shown. An item still
// listed is not added again.
void UIPowerupItem::OnEnter(Item* enteredItem) {
    if (!enteredItem) return;
    PruneGone();
    for (const auto& entry : enterItemList)
        if (entry.Get() == enteredItem) return;
    enterItemList.emplace_back(enteredItem);
    Enter(enterItemList.front().Get());
}

float UIPowerupItem::Raise() const {
    UIManager* ui = UI();
    if (!ui) return 0.0f;
    // The lift added to the card's resting height in Enter; without a UI manager it is 0.
    return std::abs(ui->GetBannerTopPosition().y + ui->RightBotPosition().y);
}

// Puts one item on the panel: sets the slide's ends, shows the card, then fills in icon, text and
// the claim buttons that fit its terms. It does nothing while another offer is up, so callers that
// want to switch must hide the panel first.
void UIPowerupItem::Enter(Item* offered) {
    if (IsShown() || !offered) return;
    // Positions count from the screen's centre, so the lower edge of a 1280 high screen is at
    // -640. The card, 300 high, starts centred at -830, which puts its top 40 below that edge. At
    // rest its lower edge stands endPosition.y plus the lift above the screen's bottom.
    const float bottom = -ScreenHeight() * 0.5f;
    if (TweenPosition* slide = tween.Get()) {
        slide->startPosition = engine::Vector3(0.0f, bottom - kCardHeight * 0.5f - 40.0f, 0.0f);
        slide->SetEndPosition(
            engine::Vector3(endPosition.x, bottom + endPosition.y + Raise() + kCardHeight * 0.5f, 0.0f));
    }
    if (UIManager* ui = UI()) ui->SetPopup(PopupType::None);
    item = offered;
    gameObject().SetActive(true);
    if (TweenPosition* slide = tween.Get()) {
        slide->Play(false);
        // Clears the hiding callback left by an earlier slide out; otherwise it would close the
        // panel as soon as this slide in finished.
        slide->endAction = nullptr;
    }

    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    std::shared_ptr<engine::Sprite> iconSprite;
    // Stays empty for a type without a look of its own, which is how the block below knows to
    // leave icon and text alone.
    std::optional<ExplainType> text;
    switch (offered->ItemType()) {
        case ItemType::CapacityInfinity:
            iconSprite = sprites ? sprites->BoatCapacitySprite : nullptr;
            text = ExplainType::Item_InfinityCapacity;
            break;
        case ItemType::FishingOverPower:
            iconSprite = sprites ? sprites->FishingPowerSprite : nullptr;
            text = ExplainType::Item_FishingOverPower;
            break;
        case ItemType::BoatSpeedUp:
            iconSprite = sprites ? sprites->BoatSpeedSprite : nullptr;
            text = ExplainType::Item_BoatSpeedUp;
            break;
        case ItemType::MerchantShip:
            iconSprite = sprites ? sprites->MerchantShipSprite : nullptr;
            text = ExplainType::Item_MerchantShip;
            break;
        default:
            break;  // the panel keeps the look it showed last
    }
    if (text) {
        if (engine::Image* image = icon.Get(); image && iconSprite) image->sprite = iconSprite;
        if (engine::Text* label = explain.Get(); label && DataManager::IsInstance())
            label->text = DataManager::instance()->GetExplain(*text);
    }

    // All three groups go off first, because the previous offer may have left others on. A free
    // item then shows the free group alone, any other the ad and price groups together.
    for (auto* group : {adsClaim.Get(), priceClaim.Get(), freeClaim.Get()})
        if (group) group->SetActive(false);
    const Item::OfferTerms terms = offered->GetOfferTerms();
    if (terms.free) {
        if (engine::GameObject* group = freeClaim.Get()) group->SetActive(true);
        return;
    }
    if (engine::GameObject* group = adsClaim.Get()) group->SetActive(true);
    if (engine::GameObject* group = priceClaim.Get()) group->SetActive(true);
    if (engine::Image* image = priceIcon.Get()) image->sprite = CurrencySprite(terms.priceType);
    if (engine::Text* label = priceText.Get()) label->text = Function::GroupDigits(terms.price);
}

// Takes an item off the list and closes the panel, then offers whatever is now at the front. With
// A on offer and B queued, leaving A slides the card out and brings it back with B.
void UIPowerupItem::OnExit(Item* leftItem) {
    PruneGone();
    auto it = std::find_if(enterItemList.begin(), enterItemList.end(),
                           [leftItem](const engine::Handle<Item>& entry) { return entry.Get() == leftItem; });
    // An item that is not listed changes nothing. This matters after a claim: Claim has already
    // removed the item, so the Forget call from its destruction ends here and does not disturb the
    // panel.
    if (it == enterItemList.end()) return;
    enterItemList.erase(it);
    if (UIManager* ui = UI()) ui->ActiveAquarimParticle(true);
    engine::Handle<UIPowerupItem> self(this);
    auto hidden = [self] {
        UIPowerupItem* panel = self.Get();
        if (!panel) return;
        // The panel must be inactive before Enter is called, since Enter returns while it is
        // shown. The list is pruned once more because items may have been destroyed during the
        // slide.
        panel->gameObject().SetActive(false);
        panel->item.Reset();
        panel->PruneGone();
        if (!panel->enterItemList.empty()) panel->Enter(panel->enterItemList.front().Get());
    };
    TweenPosition* slide = tween.Get();
    // Also the way taken when the player closed the panel with its exit button and then drives out
    // of the item.
    if (!IsShown() || !slide) {
        hidden();  // nothing on screen to slide out
        return;
    }
    slide->PlayReverse(false);
    // Runs when the card is off screen, so it keeps its content while sliding.
    slide->endAction = hidden;
}

void UIPowerupItem::Forget(Item* goneItem) {
    // Being destroyed counts as being left, so the next queued item gets its turn.
    OnExit(goneItem);
}

// The four buttons

void UIPowerupItem::SlideOut() {
    // Closes the panel without touching the list, unlike OnExit. No queued item is brought up, and
    // OnEnter ignores the closed one until it has been left and entered again.
    engine::Handle<UIPowerupItem> self(this);
    TweenPosition* slide = tween.Get();
    if (!slide) {
        gameObject().SetActive(false);
        item.Reset();
        return;
    }
    slide->PlayReverse(false);
    slide->endAction = [self] {
        if (UIPowerupItem* panel = self.Get()) {
            panel->gameObject().SetActive(false);
            panel->item.Reset();
        }
    };
}

void UIPowerupItem::Exit() {
    SlideOut();
}

// The result arrives through a callback, when the panel or the item may be gone or another item
// may be on offer. Both are therefore held by handle, and the type is copied for the log entry.
void UIPowerupItem::AdsClaim() {
    Item* offered = item.Get();
    if (!offered) return;
    engine::Handle<UIPowerupItem> self(this);
    engine::Handle<Item> asked(offered);
    const ItemType type = offered->ItemType();
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::Item(type), [self, asked, type](int result) {
        // Any result other than 1 gives nothing and leaves the offer as it is.
        if (result != 1) return;
        UIPowerupItem* panel = self.Get();
        // Paid for the item it was asked for, if that is still the one on offer.
        if (!panel || !asked.Get() || panel->item.Get() != asked.Get()) return;
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::ItemId(
            type, Varnel::ClaimKind::RV, Session::instance()->LogStageString(30)));
        // Paid for by watching, so the price is 0 and Claim touches neither balance.
        panel->Claim(PriceType::Ads, 0);
    });
}

void UIPowerupItem::PriceClaim() {
    Item* offered = item.Get();
    if (!offered) return;
    // Asked again at the press, so what is charged comes from the item and not from the text on
    // the button.
    const Item::OfferTerms terms = offered->GetOfferTerms();
    UserDataManager* user = UserDataManager::instance();
    UIGlobal* bar = UI() ? UI()->UIGlobal() : nullptr;
    const PriceType paidIn = terms.priceType == PriceType::Gem ? PriceType::Gem : PriceType::Money;
    const int balance = paidIn == PriceType::Gem ? user->Gem() : user->Money();
    // A balance equal to the price is enough: 10 gems buy an item for 10 and leave 0. When it
    // falls short, the player is notified, nothing is logged or taken, and the offer stays up.
    if (balance < terms.price) {
        if (!bar)
            Feature::Absent("UIGlobal", paidIn == PriceType::Gem ? "NotifyNoGem" : "NotifyNoMoney");
        else if (paidIn == PriceType::Gem)
            bar->NotifyNoGem();
        else
            bar->NotifyNoMoney();
        return;
    }
    Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::ItemId(
        offered->ItemType(), ClaimKindOf(paidIn), Session::instance()->LogStageString(30)));
    Claim(paidIn, terms.price);
}

void UIPowerupItem::FreeClaim() {
    // Takes the item without touching a balance; after a claim has cleared the item, another press
    // does nothing.
    if (item.Get()) Claim(PriceType::Free, 0);
}

// Claiming

void UIPowerupItem::Claim(PriceType priceType, int price) {
    // The shared end of all three ways to claim. It does not check the balance, so a caller
    // passing a price must have done that, as PriceClaim does. The pointer is kept locally because
    // OnExit may reset the item straight away.
    Item* offered = item.Get();
    if (!offered) return;
    // Comes before OnClaim, which destroys a box: the item has to be off the list by the time its
    // OnDestroy calls Forget.
    OnExit(offered);
    UserDataManager* user = UserDataManager::instance();
    // Lives until the function returns, so it also spans OnClaim below.
    UserDataManager::Transaction together(*user);  // the price and what it bought
    UIGlobal* bar = UI() ? UI()->UIGlobal() : nullptr;
    if (priceType == PriceType::Gem) {
        user->SetGem(user->Gem() - price);
        if (bar) bar->RefreshGem();
    } else if (priceType == PriceType::Money) {
        // Logged as every purchase is, so a run's log accounts for each coin spent.
        user->SpendMoney(price, EnumName(offered->ItemType()));
        EconomyLedger::Spent(MoneySink::Other, price);
        if (bar) bar->RefreshGold();
    }
    // The counterpart to the Met entry a box makes when it is placed, recorded for ad and free
    // claims as well as paid ones.
    EconomyLedger::Taken(offered->ItemType() == ::ItemType::MerchantShip ? SeaEvent::MerchantShip
                                                                         : SeaEvent::PowerUpBox);
    // For a box this starts the ability and destroys the box, so the item is not used after this
    // call.
    offered->OnClaim();
    // Cleared without waiting for the slide to end, so another press while the card moves out
    // finds nothing to claim.
    item.Reset();
}
