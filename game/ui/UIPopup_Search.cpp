/*
 * Fills a reward card from OnEnter's parameters and pays it only after a watched ad. Build makes
 * the widgets and must run before Initialize wires the two buttons. Each OnEnter then replaces the
 * stored reward, and Claim hands the stored placement to AdManager and runs the stored action on
 * success.
 */
#include "game/ui/UIPopup_Search.h"

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupParts.h"

using namespace UIFactory;

void UIPopup_Search::Build() {
    engine::Transform* content = BuildCard(Title(), Subtitle(), 620.0f, 760.0f);
    engine::GameObject* glow = Create("Glow", content, Placement::Centered(0, 30, 300, 300));
    AddImage(*glow, Shared::Circle(300), engine::Color(1.0f, 0.86f, 0.3f, 0.3f))->raycastTarget = false;
    engine::GameObject* icon =
        Create("RewardImage", &glow->transform(), Placement::Centered(0, 20, 180, 180));
    rewardImage = AddImage(*icon, nullptr, engine::Color(1, 1, 1, 1));
    rewardImage->preserveAspect = true;
    rewardImage->raycastTarget = false;
    engine::GameObject* amount =
        Create("RewardCount", &glow->transform(), Placement::Centered(0, -110, 300, 80));
    rewardCount = AddNumberText(*amount, "x0", 60);
    claimButton = CreateAdButton("SearchClaim", content, Placement::Bottom(20, 380, 110), Palette::Sun);
    // Both lookups need the card, so they come after BuildCard.
    closeButton = UIPopupParts::CloseButton(*this);
    tween = UIPopupParts::AddPopIn(*this);
}

void UIPopup_Search::Initialize() {
    // The listener holds a handle, not `this`, so a press after the popup is gone does nothing.
    engine::Handle<UIPopup_Search> self(this);
    SetOnlyListener(closeButton.Get(), UIPopupParts::ClosePopup);
    SetOnlyListener(claimButton.Get(), [self] {
        if (UIPopup_Search* popup = self.Get()) popup->Claim();
    });
}

void UIPopup_Search::OnEnter(const UIParameters& parameters) {
    if (TweenScale* pop = tween.Get()) pop->Play();
    // Cleared before the checks: after a bad call `success` is empty, so Claim does nothing
    // instead of paying the previous find's reward.
    adsType.clear();
    type = PriceType::Money;
    count = 0;
    success = nullptr;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a string literal is not a std::string, and a lambda must be wrapped in
    // std::function<void()> first.
    const auto* placement = parameters.size() > 0 ? std::any_cast<std::string>(&parameters[0]) : nullptr;
    const auto* priceType = parameters.size() > 1 ? std::any_cast<PriceType>(&parameters[1]) : nullptr;
    const auto* amount = parameters.size() > 2 ? std::any_cast<int>(&parameters[2]) : nullptr;
    const auto* action =
        parameters.size() > 3 ? std::any_cast<std::function<void()>>(&parameters[3]) : nullptr;
    if (!placement || !priceType || !amount || !action) {
        engine::Log::Error("UIPopup_Search: needs a placement, a PriceType, an amount and a success action");
        return;
    }
    adsType = *placement;
    type = *priceType;
    count = *amount;
    success = *action;
    if (engine::Image* image = rewardImage.Get(); image && SpriteManager::IsInstance())
        image->sprite = type == PriceType::Gem ? SpriteManager::instance()->GemStackSprite
                                               : SpriteManager::instance()->MoneyStackSprite;
    if (engine::Text* text = rewardCount.Get()) text->text = RewardText();
}

std::string UIPopup_Search::RewardText() const {
    return "x" + std::to_string(count);
}

void UIPopup_Search::Claim() {
    if (!success) return;  // opened without a find: nothing to pay
    engine::Handle<UIPopup_Search> self(this);
    AdManager::instance()->ShowRewardAd(adsType, [self](int result) {
        // Any result but 1 leaves the popup open with its reward still claimable.
        if (result != 1) return;
        UIPopup_Search* popup = self.Get();
        if (!popup) return;
        // Taken first: the success action removes the find that opened this popup.
        std::function<void()> paid = popup->success;
        // Closed before paying, so a popup that the success action opens is not closed again by
        // this call.
        UIManager::instance()->SetPopup(PopupType::None);
        if (paid) paid();
    });
}
