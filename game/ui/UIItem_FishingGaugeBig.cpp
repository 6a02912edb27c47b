/*
 * Adds a percent text, stars and a catch offer paid for by an ad to the plain gauge, and keeps it
 * off the boat's load gauge. Each frame the base class places the gauge first and this class then
 * corrects that place, so the shifts do not add up. Initialize withdraws the offer, so SetForceAd
 * has to come after it for each fish.
 */
#include "game/ui/UIItem_FishingGaugeBig.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;

void UIItem_FishingGaugeBig::Initialize(engine::Transform* followTarget) {
    UIItem_FishingGauge::Initialize(followTarget);
    if (engine::Button* button = forceCatchButton.Get()) {
        // The old listener holds the previous fish's callback, so it must go before the gauge
        // serves another.
        button->onClick.RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

void UIItem_FishingGaugeBig::LateUpdate() {
    UIItem_FishingGauge::LateUpdate();
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    UISpace* space = hud ? hud->GetUISpace() : nullptr;
    UIItem_SpaceGauge* load = space ? space->Item_SpaceGauge() : nullptr;
    if (!load || !load->gameObject().activeInHierarchy()) return;
    // Canvas-local blocks: the load gauge, and this gauge from its stars to its catch button.
    const engine::Vector3 loadAt = load->transform().localPosition();
    const engine::Vector3 at = transform().localPosition();
    constexpr float kLoadHalfWidth = 75.0f, kLoadHalfHeight = 20.0f;
    constexpr float kHalfWidth = 85.0f, kAbove = 54.0f, kBelow = 88.0f, kGap = 8.0f;
    // The blocks can only touch when their centres are less than 75 + 85 = 160 units apart
    // sideways.
    if (std::fabs(at.x - loadAt.x) >= kLoadHalfWidth + kHalfWidth) return;
    const float top = at.y + kAbove, bottom = at.y - kBelow;
    if (bottom >= loadAt.y + kLoadHalfHeight || top <= loadAt.y - kLoadHalfHeight) return;
    // Out of the way on the side of the load gauge where the fish already is.
    const float y = at.y >= loadAt.y ? loadAt.y + kLoadHalfHeight + kBelow + kGap
                                     : loadAt.y - kLoadHalfHeight - kAbove - kGap;
    // With the load gauge at y 100, a fish level with it or above puts this gauge at 100 + 20 + 88
    // + 8 = 216, its bottom at 128 and so 8 over the other's top. A lower fish puts it at 100 - 20
    // - 54 - 8 = 18, its top at 72 and so 8 under the other's bottom.
    transform().SetLocalPosition(engine::Vector3(at.x, y, at.z));
}

void UIItem_FishingGaugeBig::SetGauge(float ratio) {
    UIItem_FishingGauge::SetGauge(ratio);
    if (engine::Text* t = gaugeText.Get())
        t->text = std::to_string(engine::Mathf::RoundToInt(ratio * 100.0f)) + "%";
}

void UIItem_FishingGaugeBig::SetStar(int star) {
    // The count is compared with a zero-based index: 2 lights stars 0 and 1. Zero or less hides
    // them all, and a count beyond the list lights them all.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* image = stars[i].Get()) image->gameObject().SetActive(static_cast<int>(i) < star);
}

void UIItem_FishingGaugeBig::SetForceAd(std::function<void()> viewAds) {
    engine::Button* button = forceCatchButton.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    button->transform().SetLocalScale(engine::Vec::Zero);
    if (TweenScale* tween = forceCatchTween.Get()) tween->Play(false);
    // The ad can finish after the button is gone, so the callbacks keep a handle and look the
    // button up again.
    engine::Handle<engine::Button> handle(button);
    SetOnlyListener(button, [handle, viewAds] {
        AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::UniqueFishCatch(),
                                            [handle, viewAds](int result) {
                                                // Any other result leaves the button up with its
                                                // listener, so the player can try again.
                                                if (result != 1) return;
                                                if (engine::Button* b = handle.Get())
                                                    b->gameObject().SetActive(false);
                                                if (viewAds) viewAds();
                                            });
    });
}

std::string UIItem_FishingGaugeBig::GaugeText() const {
    return gaugeText.Get() ? gaugeText->text : "";
}

// Reads the button's own switch, so the answer does not change when a parent is hidden; ShownStars
// counts in the same way.
bool UIItem_FishingGaugeBig::IsForceCatchShown() const {
    return forceCatchButton.Get() && forceCatchButton->gameObject().activeSelf();
}

int UIItem_FishingGaugeBig::ShownStars() const {
    int shown = 0;
    for (const auto& s : stars)
        if (s.Get() && s->gameObject().activeSelf()) ++shown;
    return shown;
}
