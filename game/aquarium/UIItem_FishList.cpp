// Sections: building a card; its steps; buying levels.

#include "game/aquarium/UIItem_FishList.h"

#include <sstream>

#include "engine/ui/Sprite.h"
#include "game/aquarium/FishPictures.h"
#include "game/aquarium/UIPopup_FishList.h"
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
// How long the glow around a card stays lit before the timer started in ActiveEffect switches it
// off.
constexpr float kEffectSeconds = 5.0f;

// Uses one point for both anchors and the pivot, so position is the gap between that point on the
// parent and the same point on the child. With anchor {1, 0.5} and position {-14, 0}, the child's
// right edge sits 14 units inside the parent's right edge, vertically centred, whatever the card's
// width.
Placement At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

// Null while no UIManager exists. Callers test the result, so a purchase still goes through when
// there is no currency display to update.
UIGlobal* Currency() {
    return UIManager::IsInstance() ? UIManager::instance()->UIGlobal() : nullptr;
}

// General number format: 10 reads 10, 2.5 reads 2.5.
std::string Number(float value) {
    // Default stream formatting drops trailing zeros, where std::to_string would give 2.500000. It
    // keeps six significant digits, so very large values switch to exponent form.
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

// The sprite may be null, as it is for an ability of type None; the slot then loses its previous
// icon instead of keeping a stale one.
void UIItem_FishListAbility::Set(std::shared_ptr<engine::Sprite> sprite, const std::string& text) {
    if (engine::Image* i = image.Get()) i->sprite = std::move(sprite);
    if (engine::Text* t = abilityText.Get()) t->text = text;
}

// Building a card

void UIItem_FishList::Build() {
    // Builds two sibling trees under the card, Opened and Locked, which Initialize and Open switch
    // between. Fish-specific content stays blank here: Initialize supplies the picture and name,
    // Refresh the gauge and price, RefreshAbility the ability slots.
    engine::Transform* root = &transform();
    bg = UIFactory::AddBorderedPanel(gameObject(), bgColor[0], Palette::CardEdge, 26.0f, 4.0f);

    engine::GameObject* opened = UIFactory::Create("Opened", root, Placement::Stretch());
    engine::GameObject* frame =
        UIFactory::Create("Frame", &opened->transform(), At({0, 0.5f}, {14, 0}, {140, 140}));
    // Decorative images give up raycasts throughout this method so that they don't catch touches
    // meant for the buttons or for whatever lies behind the card.
    UIFactory::AddPanel(*frame, engine::Color(1, 1, 1, 0.75f), 22.0f)->raycastTarget = false;
    engine::GameObject* picture = UIFactory::Create("Image", &frame->transform(), Placement::Stretch(12.0f));
    image = UIFactory::AddImage(*picture, nullptr, engine::Color(1, 1, 1, 1));
    image->preserveAspect = true;
    image->raycastTarget = false;
    // A unique fish gets its own image with a smaller margin: 6 units a side leaves 128 of the
    // frame's 140, against 116 for an ordinary fish. Initialize activates one of the two and hides
    // the other.
    engine::GameObject* pictureUnique =
        UIFactory::Create("ImageUnique", &frame->transform(), Placement::Stretch(6.0f));
    image_unique = UIFactory::AddImage(*pictureUnique, nullptr, engine::Color(1, 1, 1, 1));
    image_unique->preserveAspect = true;
    image_unique->raycastTarget = false;

    engine::GameObject* name =
        UIFactory::Create("Name", &opened->transform(), At({0, 1}, {170, -12}, {230, 40}));
    nameText = UIFactory::AddText(*name, "", 28, Palette::Navy, engine::TextAnchor::MiddleLeft);
    engine::GameObject* track =
        UIFactory::Create("Gauge", &opened->transform(), At({0, 1}, {170, -58}, {200, 30}));
    UIFactory::AddPanel(*track, Palette::Pill, 15.0f)->raycastTarget = false;
    engine::GameObject* fill = UIFactory::Create("Fill", &track->transform(), Placement::Stretch(4.0f));
    engine::RoundedRectStyle style;
    style.radius = 10.0f;
    // A filled image is cropped by its fill amount rather than resized, so Refresh can move the
    // gauge with a single value from 0 to 1 and leave the layout alone.
    gauge = UIFactory::AddImage(*fill, engine::ProceduralSprites::RoundedRect(style), Palette::Leaf,
                                engine::ImageType::Filled);
    gauge->fillMethod = engine::FillMethod::Horizontal;
    gauge->raycastTarget = false;
    engine::GameObject* level = UIFactory::Create("GaugeText", &track->transform(), Placement::Stretch());
    gaugeText = UIFactory::AddNumberText(*level, "Lv.1", 22);
    // Slots start at x 170, in line with the name and gauge, and step by 120. At 116 wide, the
    // first spans 170 to 286 and the second starts at 290, leaving a gap of 4.
    for (size_t i = 0; i < abilityItems.size(); ++i) {
        engine::GameObject* slot =
            UIFactory::Create("Ability" + std::to_string(i), &opened->transform(),
                              At({0, 0}, {170.0f + 120.0f * static_cast<float>(i), 14}, {116, 56}));
        UIFactory::AddPanel(*slot, engine::Color(1, 1, 1, 0.6f), 18.0f)->raycastTarget = false;
        auto* ability = slot->AddComponent<UIItem_FishListAbility>();
        engine::GameObject* icon =
            UIFactory::Create("Icon", &slot->transform(), At({0, 0.5f}, {4, 0}, {46, 46}));
        ability->image = UIFactory::AddImage(*icon, nullptr, engine::Color(1, 1, 1, 1));
        ability->image->preserveAspect = true;
        ability->image->raycastTarget = false;
        engine::GameObject* label =
            UIFactory::Create("Text", &slot->transform(), At({1, 0.5f}, {-4, 0}, {66, 50}));
        ability->abilityText =
            UIFactory::AddText(*label, "", 24, Palette::Navy, engine::TextAnchor::MiddleLeft);
        abilityItems[i] = ability;
    }

    // The upgrade, ad and MAX buttons share one placement and overlap exactly. This works because
    // Refresh hides all three before showing one of them.
    upgradeButton = UIFactory::CreateButton("UpgradeButton", &opened->transform(),
                                            At({1, 0.5f}, {-14, 0}, {140, 96}), "", Palette::Sun);
    engine::GameObject* priceIcon =
        UIFactory::Create("PriceImage", &upgradeButton->transform(), At({0.5f, 1}, {0, -8}, {44, 44}));
    upgradeImage = UIFactory::AddImage(*priceIcon, nullptr, engine::Color(1, 1, 1, 1));
    upgradeImage->preserveAspect = true;
    upgradeImage->raycastTarget = false;
    engine::GameObject* price =
        UIFactory::Create("PriceText", &upgradeButton->transform(), At({0.5f, 0}, {0, 6}, {136, 44}));
    upgradeText = UIFactory::AddNumberText(*price, "0", 32);
    adsButton = UIFactory::CreateAdButton("AdsButton", &opened->transform(),
                                          At({1, 0.5f}, {-14, 0}, {140, 96}), Palette::Leaf);
    maxButton = UIFactory::CreateButton("MaxButton", &opened->transform(), At({1, 0.5f}, {-14, 0}, {140, 96}),
                                        "MAX", Palette::Coral);
    go_opened = opened;

    engine::GameObject* locked = UIFactory::Create("Locked", root, Placement::Stretch());
    // Matches the ordinary picture's rectangle: the frame's x of 14 plus its margin of 12 gives
    // 26, and 140 less two margins gives 116. The fish therefore stays in place when the card
    // changes from locked to opened.
    engine::GameObject* shade =
        UIFactory::Create("Shade", &locked->transform(), At({0, 0.5f}, {26, 0}, {116, 116}));
    // The dark tint multiplies the fish's own sprite, so the locked card shows its outline without
    // its colours.
    img_locked = UIFactory::AddImage(*shade, nullptr, engine::Color(0.12f, 0.2f, 0.35f, 0.85f));
    img_locked->preserveAspect = true;
    img_locked->raycastTarget = false;
    engine::GameObject* question =
        UIFactory::Create("Question", &locked->transform(), Placement::Centered(40, 0, 300, 70));
    UIFactory::AddText(*question, "Sell one to keep it", 28, engine::Color(0.3f, 0.4f, 0.55f, 1.0f));
    go_locked = locked;

    // The negative margin makes the glow reach 8 units beyond the card on each side. It starts
    // inactive and is controlled by ActiveEffect.
    engine::GameObject* glow = UIFactory::Create("OpenEffect", root, Placement::Stretch(-8.0f));
    UIFactory::AddBorderedPanel(*glow, engine::Color(1, 0.9f, 0.3f, 0.18f), Palette::Sun, 32.0f, 8.0f)
        ->raycastTarget = false;
    go_openEffect = glow;
    glow->SetActive(false);
}

// Its steps

int UIItem_FishList::Level() const {
    // Levels count from 0, and a fish with no record also gives 0. The result therefore can't tell
    // a fish that isn't kept from one at its first level; that difference is carried by whether
    // Open has been called.
    const AquariumFishData* record = UserDataManager::instance()->GetAquariumFishData(fishType);
    return record ? record->fishLv : 0;
}

// Ties the card to a fish type and puts it back in the locked look. Open has to follow for a kept
// fish, and Refresh for the gauge and buttons, since neither is called from here.
void UIItem_FishList::Initialize(::FishType type) {
    fishType = type;
    if (engine::GameObject* o = go_opened.Get()) o->SetActive(false);
    if (engine::GameObject* o = go_locked.Get()) o->SetActive(true);
    // The listeners hold a handle instead of this, so a tap that arrives after the card is
    // destroyed finds null and does nothing.
    engine::Handle<UIItem_FishList> self(this);
    SetOnlyListener(upgradeButton, [self] {
        if (UIItem_FishList* card = self.Get()) card->UpgradeByPrice();
    });
    SetOnlyListener(adsButton, [self] {
        if (UIItem_FishList* card = self.Get()) card->UpgradeByAd();
    });
    const bool unique = IsUniqueFish(type);
    if (engine::Image* i = image.Get()) i->gameObject().SetActive(!unique);
    if (engine::Image* i = image_unique.Get()) i->gameObject().SetActive(unique);
    const FishData* data = DataManager::instance()->GetFishData(type);
    // A kind the table lacks keeps the plain silhouette.
    std::shared_ptr<engine::Sprite> sprite =
        data ? FishPictures::Picture(*data) : UIFactory::Shared::FishSilhouette(128);
    // The picture goes to whichever image was just made active, and the locked silhouette below
    // shares the same sprite.
    if (engine::Image* picture = unique ? image_unique.Get() : image.Get()) picture->sprite = sprite;
    if (engine::Image* i = img_locked.Get()) i->sprite = sprite;
    if (engine::Image* i = bg.Get()) i->color = bgColor[unique ? 1 : 0];
    if (engine::Text* t = nameText.Get()) t->text = data ? data->Name : EnumName(type);
}

// Shows one button out of three: MAX when there is no row for the next level, the ad button when
// the balance is too low, otherwise the price button. The choice reflects the balance at the time
// of the call, so it has to run again after money, gems or the level change.
void UIItem_FishList::Refresh() {
    for (auto* button : {upgradeButton.Get(), adsButton.Get(), maxButton.Get()})
        if (button) button->gameObject().SetActive(false);
    DataManager* data = DataManager::instance();
    UserDataManager* user = UserDataManager::instance();
    const int lv = Level();
    const int max = data->GetFishUpgradeMaxLv(fishType);
    if (engine::Text* t = gaugeText.Get()) t->text = "Lv." + std::to_string(lv + 1);
    // Level and maximum both count from 0, so each is raised by one: level 2 with a maximum of 9
    // fills 3/10, and level 9 fills it completely. A negative maximum shows a full gauge, which
    // also keeps -1 from producing a division by zero.
    if (engine::Image* g = gauge.Get())
        g->SetFillAmount(max >= 0 ? static_cast<float>(lv + 1) / static_cast<float>(max + 1) : 1.0f);
    // The price of a step is stored in the row of the level it leads to, so the lookup uses lv +
    // 1. A null row means that the fish is at its last level.
    const FishUpgradeData* next = data->GetFishUpgradeDatas(fishType, lv + 1);
    if (!next) {
        if (engine::Button* b = maxButton.Get()) b->gameObject().SetActive(true);
        return;
    }
    const bool gem = next->PriceType == PriceType::Gem;
    if ((gem ? user->Gem() : user->Money()) < next->Price) {
        if (engine::Button* b = adsButton.Get()) b->gameObject().SetActive(true);
        return;
    }
    if (engine::Button* b = upgradeButton.Get()) b->gameObject().SetActive(true);
    if (engine::Image* i = upgradeImage.Get())
        i->sprite = gem ? SpriteManager::instance()->GemSprite : SpriteManager::instance()->MoneySprite;
    if (engine::Text* t = upgradeText.Get()) t->text = Function::GroupDigits(next->Price);
}

// Switches to the opened look. The closing RefreshAbility call also refreshes the list popup when
// there is one, so opening a card reaches beyond the card itself.
void UIItem_FishList::Open(bool effect) {
    ActiveEffect(effect);
    if (engine::GameObject* o = go_opened.Get()) o->SetActive(true);
    if (engine::GameObject* o = go_locked.Get()) o->SetActive(false);
    RefreshAbility();
}

// Sets the glow and restarts its timer.
void UIItem_FishList::ActiveEffect(bool effect) {
    engine::GameObject* glow = go_openEffect.Get();
    if (!glow) return;
    glow->SetActive(effect);
    // The earlier timer must be cancelled first. If the glow were lit at 0 s and again at 3 s, the
    // first timer would otherwise put it out at 5 s, after 2 s instead of 5.
    if (effectRoutine && Session::IsInstance()) Session::instance()->StopDelay(effectRoutine);
    effectRoutine = {};
    if (!effect || !Session::IsInstance()) return;
    engine::Handle<engine::GameObject> shown(glow);
    effectRoutine = Session::instance()->Delay(kEffectSeconds, [shown] {
        if (engine::GameObject* o = shown.Get()) o->SetActive(false);
    });
}

// Regeneration types take their amount from DataManager for this fish and level and ignore the
// ability argument. The others print the argument: 2.5 reads "+2.5%" for fishing power, and 10
// reads "+10" for capacity, which is a count rather than a percentage.
std::string UIItem_FishList::AbilityText(::FishType fish, int lv, FishAbilityType type, float ability) {
    switch (type) {
        case FishAbilityType::MoneyRegen:
        case FishAbilityType::GemRegen:
            return "+" + Function::GroupDigits(DataManager::instance()->GetGenerateMoney(fish, lv, type));
        case FishAbilityType::FishingPowerUp:
        case FishAbilityType::FishingRangeUp:
        case FishAbilityType::BoatSpeedUp:
            return "+" + Number(ability) + "%";
        case FishAbilityType::CapacityUp:
            return "+" + Number(ability);
        case FishAbilityType::None:
            break;
    }
    return "";
}

// Fills the slots from the row of the current level, not the next one, so the card shows what the
// fish gives now. Without a row the count is 0 and both slots are hidden.
void UIItem_FishList::RefreshAbility() {
    const int lv = Level();
    const FishUpgradeData* row = DataManager::instance()->GetFishUpgradeDatas(fishType, lv);
    const size_t count = row ? row->FishUpgradeAbilityDatas.size() : 0;
    SpriteManager* sprites = SpriteManager::instance();
    for (size_t i = 0; i < abilityItems.size(); ++i) {
        UIItem_FishListAbility* slot = abilityItems[i].Get();
        if (!slot) continue;
        slot->gameObject().SetActive(i < count);
        // Past this check row can't be null, because a missing row makes count 0 and every slot
        // stops here.
        if (i >= count) continue;
        const FishUpgradeAbilityData& entry = row->FishUpgradeAbilityDatas[i];
        std::shared_ptr<engine::Sprite> icon;
        switch (entry.FishAbilityType) {
            case FishAbilityType::MoneyRegen:
                icon = sprites->MoneySprite;
                break;
            case FishAbilityType::GemRegen:
                icon = sprites->GemSprite;
                break;
            case FishAbilityType::FishingPowerUp:
                icon = sprites->FishingPowerSprite;
                break;
            case FishAbilityType::FishingRangeUp:
                icon = sprites->FishingRangeSprite;
                break;
            case FishAbilityType::BoatSpeedUp:
                icon = sprites->BoatSpeedSprite;
                break;
            case FishAbilityType::CapacityUp:
                icon = sprites->BoatCapacitySprite;
                break;
            case FishAbilityType::None:
                break;
        }
        slot->Set(icon, AbilityText(fishType, lv, entry.FishAbilityType, entry.Ability));
    }
    // A purchase changes the balance on which other cards' buttons depend, so the list popup is
    // refreshed too, not just this card's slots.
    if (UIManager::IsInstance())
        if (UIPopup_FishList* list = UIManager::instance()->GetPopup<UIPopup_FishList>()) list->Refresh();
}

// Buying levels

void UIItem_FishList::UpgradeByPrice() {
    // Looks up the row and the balance again instead of relying on what Refresh displayed, since
    // either may have changed while the button was visible.
    UserDataManager* user = UserDataManager::instance();
    const int lv = Level();
    const FishUpgradeData* next = DataManager::instance()->GetFishUpgradeDatas(fishType, lv + 1);
    if (!next) return;
    const bool gem = next->PriceType == PriceType::Gem;
    if ((gem ? user->Gem() : user->Money()) < next->Price) {
        if (UIGlobal* currency = Currency()) gem ? currency->NotifyNoGem() : currency->NotifyNoMoney();
        return;
    }
    // Opened after the early returns, so a refused purchase never starts a transaction. It stays
    // in scope to the end of the method and so spans both the payment and the level change below.
    UserDataManager::Transaction together(*user);  // the price and the level
    if (gem) {
        user->SetGem(user->Gem() - next->Price);
        if (UIGlobal* currency = Currency()) currency->RefreshGem();
        // lv was read before the raise, so the event carries the level the fish is leaving.
        Varnel::AnalyticsCatalog::Design(
            Varnel::AnalyticsCatalog::FishUpgradeId(Varnel::ClaimKind::Gem, fishType, lv));
    } else if (next->PriceType == PriceType::Money) {
        // The label names the level being bought in stored form: going from 0 to 1 is written as
        // "Lv 1", although the card then displays "Lv.2".
        user->SpendMoney(next->Price, EnumName(fishType) + " Lv " + std::to_string(lv + 1));
        EconomyLedger::Spent(MoneySink::AquariumFish, next->Price);
        if (UIGlobal* currency = Currency()) currency->RefreshGold();
        Varnel::AnalyticsCatalog::Design(
            Varnel::AnalyticsCatalog::FishUpgradeId(Varnel::ClaimKind::Money, fishType, lv));
    }
    user->SetUpgradeAquariumFishData(fishType);
    // Runs after the level change because it reads the level again; called earlier, it would show
    // the old abilities.
    RefreshAbility();
}

// The work happens in the ad's callback, which may run after the card is gone, hence the handle. A
// result other than 1 changes nothing.
void UIItem_FishList::UpgradeByAd() {
    engine::Handle<UIItem_FishList> self(this);
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::FishUpgrade(fishType), [self](int result) {
        UIItem_FishList* card = self.Get();
        if (!card || result != 1) return;
        // Read when the ad reports, not when the button is tapped, and before the raise, so the
        // logged level is the one this upgrade starts from.
        const int before = card->Level();
        UserDataManager::instance()->SetUpgradeAquariumFishData(card->fishType);
        Varnel::AnalyticsCatalog::Design(
            Varnel::AnalyticsCatalog::FishUpgradeId(Varnel::ClaimKind::RV, card->fishType, before));
        card->RefreshAbility();
    });
}
