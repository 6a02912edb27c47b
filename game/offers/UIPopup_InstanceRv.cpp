/*
 * Shows one instant offer and pays it after a rewarded ad. Build makes the widgets, Initialize
 * wires the two buttons, and OnEnter fills in the type and amount that UIReward::Click passes.
 * Claim then carries that pair through the ad into the ledger, the payout and the analytics event.
 * Money and gems go through Session::GetResource, the fish-value boost through ItemManager.
 */
#include "game/offers/UIPopup_InstanceRv.h"

#include "engine/core/Log.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/items/ItemManager.h"
#include "game/offers/UIReward.h"
#include "game/play/Session.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;

void UIPopup_InstanceRv::Build() {
    engine::Transform* content = BuildCard(Title(), Subtitle(), 620.0f, 700.0f);
    engine::GameObject* glow = Create("Glow", content, Placement::Centered(0, 70, 280, 280));
    // The pictures and the number take no raycasts, so they cannot catch a tap.
    AddImage(*glow, Shared::Circle(280), engine::Color(1.0f, 0.86f, 0.3f, 0.3f))->raycastTarget = false;
    engine::GameObject* picture =
        Create("RewardImage", &glow->transform(), Placement::Centered(0, 0, 200, 200));
    rewardImage = AddImage(*picture, Shared::Coin(200), engine::Color(1, 1, 1, 1));
    rewardImage->preserveAspect = true;
    rewardImage->raycastTarget = false;
    engine::GameObject* label = Create("RewardText", content, Placement::Centered(0, -130, 460, 90));
    rewardText = AddNumberText(*label, "+0", 72);
    rewardText->raycastTarget = false;
    claimButton =
        CreateAdButton("InstanceRvClaimButton", content, Placement::Bottom(20, 380, 110), Palette::Leaf);
    // The close button is looked up by its path under the popup; if none is there, exitButton
    // stays empty.
    if (engine::Transform* close = transform().Find("Card/CloseButton"))
        exitButton = close->gameObject().GetComponent<engine::Button>();
}

void UIPopup_InstanceRv::Initialize() {
    // The listeners hold a handle and not a bare pointer, so a tap after the popup is gone does
    // nothing.
    engine::Handle<UIPopup_InstanceRv> self(this);
    SetOnlyListener(exitButton, [self] {
        if (UIPopup_InstanceRv* popup = self.Get()) popup->Exit();
    });
    SetOnlyListener(claimButton, [self] {
        if (UIPopup_InstanceRv* popup = self.Get()) popup->Claim();
    });
}

void UIPopup_InstanceRv::OnEnter(const UIParameters& parameters) {
    // std::any_cast gives null unless the stored type matches exactly: an int in place of the
    // enum, or a float amount, is refused. The type, amount and picture then stay as they were.
    const auto* type = parameters.size() > 0 ? std::any_cast<InstanceRvType>(&parameters[0]) : nullptr;
    const auto* value = parameters.size() > 1 ? std::any_cast<int>(&parameters[1]) : nullptr;
    if (!type || !value) {
        engine::Log::Error("UIPopup_InstanceRv: the parameters are not an offer type and an amount");
        return;
    }
    instanceRvType = *type;
    amount = *value;
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    std::shared_ptr<engine::Sprite> sprite;
    // An amount of 50 reads "+50" for money or gems and "+50%" for the fish-value boost.
    std::string text = "+" + Function::GroupDigits(amount);
    switch (instanceRvType) {
        case InstanceRvType::Money:
            sprite = sprites ? sprites->MoneyStackSprite : nullptr;
            break;
        case InstanceRvType::Gem:
            sprite = sprites ? sprites->GemStackSprite : nullptr;
            break;
        case InstanceRvType::FishValueUp:
            sprite = sprites ? sprites->FishVauleUpSprite : nullptr;
            text += "%";
            break;
    }
    if (engine::Text* label = rewardText.Get()) label->text = text;
    // With no sprite to show, the picture keeps the one it had, at first the coin from Build.
    if (engine::Image* image = rewardImage.Get(); image && sprite) image->sprite = sprite;
}

void UIPopup_InstanceRv::Exit() {
    UIManager::instance()->SetPopup(PopupType::None);
}

void UIPopup_InstanceRv::Claim() {
    // The offer as it was asked for: a watched ad pays it even if the popup changed meanwhile.
    const InstanceRvType type = instanceRvType;
    const int value = amount;
    // The callback captures the two copies and not the popup, so it does not depend on the popup
    // still existing when the ad ends.
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::Instance(type), [type, value](int result) {
        // Everything below, the ledger entries included, happens only for result 1.
        if (result != 1) return;
        EconomyLedger::Taken(SeaEvent::InstantOffer);
        if (type != InstanceRvType::FishValueUp)
            EconomyLedger::Paid(SeaEvent::InstantOffer,
                                type == InstanceRvType::Gem ? PriceType::Gem : PriceType::Money, value);
        // Another popup may have taken this one's place during the ad; the check keeps that one
        // from being closed.
        if (UIManager::IsInstance() && UIManager::instance()->CurrentPopup() == PopupType::InstanceRv)
            UIManager::instance()->SetPopup(PopupType::None);
        if (type == InstanceRvType::FishValueUp) {
            if (ItemManager* items = Feature::Owner<ItemManager>("RegistItemRv", "FishVauleUp"))
                items->RegistItemRv(ItemType::FishVauleUp);
        } else {
            // Click has hidden the button by now, but its transform still serves as the starting
            // point of the flight. Without a button the start is null.
            UIReward* button = UIReward::Find();
            // Only money counts as earned from ads here; gems go into the Paid entry alone.
            if (type != InstanceRvType::Gem) EconomyLedger::Earned(MoneySource::Ads, value);
            Session::instance()->GetResource(type == InstanceRvType::Gem ? PriceType::Gem : PriceType::Money,
                                             value, EffectType::UIFlyMoney,
                                             button ? button->RewardTranform() : nullptr, false, true, 0.01f);
        }
        Varnel::AnalyticsCatalog::Design(Varnel::AnalyticsCatalog::InstanceRvId(type),
                                         static_cast<float>(value));
    });
}
