/*
 * Offers a bonus stage for one rewarded ad and reports the decision through a callback. OnEnter
 * stores the callback for one opening; the two buttons lead to Close and Claim, and both end in
 * Answer, which closes the popup and passes on false or true. The stored callback is also the
 * popup's state: while it is set, the offer is unanswered.
 */
#include "game/options/UIPopup_GoldenStage.h"

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;
using engine::Color;

void UIPopup_GoldenStage::Build() {
    engine::Transform* content = BuildCard(Title(), "A bonus sea full of golden fish", 620.0f, 760.0f);
    // A pile of gold under a glowing ring: what waits in the bonus sea.
    engine::GameObject* glow = Create("Glow", content, Placement::Centered(0, 40, 300, 300));
    AddImage(*glow, Shared::Circle(300), Color(1.0f, 0.86f, 0.3f, 0.35f))->raycastTarget = false;
    engine::GameObject* ring = Create("Ring", &glow->transform(), Placement::Stretch(20.0f));
    AddImage(*ring, Shared::Ring(260, 10), Palette::Sun)->raycastTarget = false;
    engine::GameObject* fish = Create("Fish", &glow->transform(), Placement::Centered(0, 30, 170, 120));
    engine::Image* fishImage = AddImage(*fish, Shared::FishSilhouette(170), Palette::Gold);
    fishImage->preserveAspect = true;
    fishImage->raycastTarget = false;
    if (SpriteManager::IsInstance()) {
        engine::GameObject* coins =
            Create("Coins", &glow->transform(), Placement::Centered(0, -70, 120, 120));
        engine::Image* coinsImage =
            AddImage(*coins, SpriteManager::instance()->MoneyStackSprite, Color(1, 1, 1, 1));
        coinsImage->preserveAspect = true;
        coinsImage->raycastTarget = false;
    }
    claimButton = CreateAdButton("GoldenStageClaim", content, Placement::Bottom(20, 380, 110), Palette::Sun);
    if (engine::Transform* close = transform().Find("Card/CloseButton"))
        closeButton = close->gameObject().GetComponent<engine::Button>();
}

void UIPopup_GoldenStage::Initialize() {
    // The listeners hold a handle instead of `this`, so a tap after the popup is gone does
    // nothing.
    engine::Handle<UIPopup_GoldenStage> self(this);
    SetOnlyListener(closeButton, [self] {
        if (UIPopup_GoldenStage* popup = self.Get()) popup->Close();
    });
    SetOnlyListener(claimButton, [self] {
        if (UIPopup_GoldenStage* popup = self.Get()) popup->Claim();
    });
}

void UIPopup_GoldenStage::OnEnter(const UIParameters& parameters) {
    EconomyLedger::Met(SeaEvent::GoldenStage);
    // Cleared before the parameters are read, so an opening without a valid callback can't answer
    // an earlier one.
    resultCallback = nullptr;
    if (parameters.empty()) return;
    // The pointer form of any_cast gives null on a mismatch instead of throwing. It matches the
    // exact type only, so a bare lambda must be wrapped in a ResultCallback first.
    if (const auto* callback = std::any_cast<ResultCallback>(&parameters[0]))
        resultCallback = *callback;
    else
        engine::Log::Error("UIPopup_GoldenStage: parameter 0 is not a result callback");
}

void UIPopup_GoldenStage::Answer(bool accepted) {
    // Closes before the callback runs; the other way round, this call would close a popup the
    // callback had just opened.
    UIManager::instance()->SetPopup(PopupType::None);
    // Taken out first: the answer may open this popup again with a new callback.
    ResultCallback callback = std::move(resultCallback);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly for
    // IsWaitingForAnswer.
    resultCallback = nullptr;
    if (accepted) EconomyLedger::Taken(SeaEvent::GoldenStage);
    if (callback) callback(accepted);
}

void UIPopup_GoldenStage::Close() {
    Answer(false);
}

void UIPopup_GoldenStage::Claim() {
    engine::Handle<UIPopup_GoldenStage> self(this);
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::GoldenStage(), [self](int result) {
        // With any result but 1 the popup stays open and keeps its callback, so the player can try
        // again or close.
        if (result != 1) return;
        if (UIPopup_GoldenStage* popup = self.Get()) popup->Answer(true);
    });
}
