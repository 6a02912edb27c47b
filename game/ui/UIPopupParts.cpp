/*
 * Helpers that look up the shared card by its path under a popup, so they give null until the
 * popup's Build has made it.
 */
#include "game/ui/UIPopupParts.h"

#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace UIPopupParts {

engine::Button* CloseButton(UIPopup& popup) {
    engine::Transform* close = popup.transform().Find("Card/CloseButton");
    return close ? close->gameObject().GetComponent<engine::Button>() : nullptr;
}

TweenScale* AddPopIn(UIPopup& popup) {
    engine::Transform* card = popup.transform().Find("Card");
    if (!card) return nullptr;
    auto* pop = card->gameObject().AddComponent<TweenScale>();
    // The tween is left for the popup to start; UIPopup_Search plays it on each OnEnter.
    pop->playAwake = false;
    pop->playTime = 0.25f;
    pop->startScale = engine::Vector3(0.6f);
    pop->endScale = engine::Vector3(1.0f);
    pop->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return pop;
}

void ClosePopup() {
    if (UIManager::IsInstance()) UIManager::instance()->SetPopup(PopupType::None);
}

}  // namespace UIPopupParts
