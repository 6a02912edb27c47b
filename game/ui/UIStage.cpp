/*
 * Drives the stage bar from one ratio: the stars and the reward icons share the thresholds 0.5,
 * 0.75 and 1.0. Initialize sets the starting state, SetGauge then follows progress, and
 * DisableReward hides an icon and can raise a banner. SetGauge leaves icons and banners alone, so
 * hiding a reward during play takes a separate DisableReward call.
 */
#include "game/ui/UIStage.h"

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
#include "game/ui/SpriteManager.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"

namespace Palette = UIFactory::Palette;

void UIStage::Initialize(float ratio, const StageReward& two, const StageReward& three) {
    const float thresholds[3] = {0.5f, 0.75f, 1.0f};
    // A reward whose threshold is already reached starts hidden: at 0.8 the first two are off and
    // the third shows.
    for (int i = 0; i < 3 && i < static_cast<int>(rewards.size()); ++i)
        if (engine::Image* image = rewards[i].Get()) image->gameObject().SetActive(ratio < thresholds[i]);
    // The currency bar's own icons, so a reward shows the very gem or coin it pays.
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    // Falls back to a drawn gem or coin when the manager or its sprite is absent.
    auto icon = [sprites](const StageReward& reward) {
        if (reward.PriceType == PriceType::Gem)
            return sprites && sprites->GemSprite ? sprites->GemSprite : UIFactory::Shared::Gem(64.0f);
        return sprites && sprites->MoneySprite ? sprites->MoneySprite : UIFactory::Shared::Coin(64.0f);
    };
    if (rewards.size() > 2) {
        if (engine::Image* image = rewards[1].Get()) image->sprite = icon(two);
        if (engine::Image* image = rewards[2].Get()) image->sprite = icon(three);
    }
    // Forgetting the lit stars first makes SetGauge pop each star the starting ratio has reached;
    // `tweenPlays` keeps counting across calls.
    for (int i = 0; i < 3; ++i) lit[i] = false;
    SetGauge(ratio);
    if (UICongrats* c = congrats_half.Get()) c->Active(false);
    if (UICongrats* c = congrats_full.Get()) c->Active(false);
}

void UIStage::SetGauge(float ratio) {
    for (auto& gauge : gauges)
        if (engine::Image* image = gauge.Get()) image->SetFillAmount(ratio);
    const float thresholds[3] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const bool on = ratio >= thresholds[i];
        engine::Image* star = i < static_cast<int>(stars.size()) ? stars[i].Get() : nullptr;
        // Only the step from unlit to lit plays the tween: 0.4 to 0.8 pops stars 0 and 1, staying
        // at 0.8 pops none, and falling to 0.6 re-arms star 1.
        if (on && !lit[i]) {
            ++tweenPlays[i];
            if (star)
                if (auto* tween = star->gameObject().GetComponent<TweenScale>()) tween->Play(false);
        }
        lit[i] = on;
        if (star) star->color = on ? Palette::Sun : engine::Color(0.35f, 0.42f, 0.55f, 1.0f);
    }
}

void UIStage::DisableReward(int no, bool congrats) {
    if (no >= 0 && no < static_cast<int>(rewards.size()))
        if (engine::Image* image = rewards[no].Get()) image->gameObject().SetActive(false);
    if (!congrats) return;
    // Reward 0 raises the half banner and reward 2 the full one, each hiding the other; reward 1
    // changes no banner.
    if (no == 0) {
        if (UICongrats* c = congrats_full.Get()) c->Active(false);
        if (UICongrats* c = congrats_half.Get()) c->Active(true);
    } else if (no == 2) {
        if (UICongrats* c = congrats_half.Get()) c->Active(false);
        if (UICongrats* c = congrats_full.Get()) c->Active(true);
    }
}

engine::Transform* UIStage::GetRewardTransform(int no) const {
    if (no < 0 || no >= static_cast<int>(rewards.size())) return nullptr;
    engine::Image* image = rewards[no].Get();
    return image ? &image->transform() : nullptr;
}

bool UIStage::IsRewardShown(int no) const {
    engine::Image* image = no >= 0 && no < static_cast<int>(rewards.size()) ? rewards[no].Get() : nullptr;
    return image && image->gameObject().activeSelf();
}
