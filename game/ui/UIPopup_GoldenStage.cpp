/*
 * Offers a choice and reports it through the callback that OnEnter stores. Refusing, by the close
 * button or Close, answers false; claiming shows a rewarded ad first and answers true only on
 * result 1. Both paths end in Answer, which uses the callback up.
 */
#include "game/ui/UIPopup_GoldenStage.h"

#include "engine/ui/Button.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

void UIPopup_GoldenStage::Build() {
    engine::Transform* content = BuildCard(Title(), Subtitle());
    engine::Handle<UIPopup_GoldenStage> self(this);
    // The card's close button already closes the popup; closing is also the refusal.
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject().name() == "CloseButton")
            button->onClick.AddListener([self] {
                if (UIPopup_GoldenStage* popup = self.Get()) popup->Answer(false);
            });
    engine::Button* claim =
        UIFactory::CreateButton("ClaimButton", content, UIFactory::Placement::Bottom(40, 420, 120),
                                "ENTER (AD)", UIFactory::Palette::Leaf);
    claim->onClick.AddListener([self] {
        if (UIPopup_GoldenStage* popup = self.Get()) popup->Claim();
    });
}

void UIPopup_GoldenStage::OnEnter(const UIParameters& parameters) {
    // Cleared first, so an opening without a callback cannot answer the previous opener.
    resultCallback = nullptr;
    if (!parameters.empty())
        if (const auto* callback = std::any_cast<std::function<void(bool)>>(&parameters[0]))
            resultCallback = *callback;
}

void UIPopup_GoldenStage::Close() {
    // The popup closes before the answer goes out, so the callback may open another popup without
    // having it closed again here.
    if (UIManager::IsInstance()) UIManager::instance()->SetPopup(PopupType::None);
    Answer(false);
}

void UIPopup_GoldenStage::Claim() {
    engine::Handle<UIPopup_GoldenStage> self(this);
    // The handle is checked when the ad reports back, as the popup may be gone by then.
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::GoldenStage(), [self](int result) {
        UIPopup_GoldenStage* popup = self.Get();
        if (result != 1 || !popup) return;
        if (UIManager::IsInstance()) UIManager::instance()->SetPopup(PopupType::None);
        popup->Answer(true);
    });
}

void UIPopup_GoldenStage::Answer(bool accept) {
    // Emptied before the call: a second answer finds no callback, and one stored by a reopening
    // inside the callback is kept. The explicit null is needed because a moved-from std::function
    // has no specified content.
    std::function<void(bool)> callback = std::move(resultCallback);
    resultCallback = nullptr;
    if (callback) callback(accept);
}
