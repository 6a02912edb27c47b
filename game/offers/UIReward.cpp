/*
 * Builds and runs the sea screen's offer button. Install creates the widgets and both slides, and
 * Initialize wires them and hides the button. Setting then shows an offer and starts its
 * countdown, which Update drains until the closing slide begins; the end of that slide calls Hide.
 * Click and OnExit cut this short. The opening and closing slides move the same object, so the
 * code switches one off before playing the other. The component is enabled only while an offer is
 * up.
 */
#include "game/offers/UIReward.h"

#include "engine/core/Time.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
constexpr float kSize = 150.0f;
constexpr float kTop = -470.0f;  // under the option and mission buttons at the left edge
constexpr float kSlideSeconds = 0.35f;

std::string AmountText(InstanceRvType type, int amount) {
    return "+" + Function::GroupDigits(amount) + (type == InstanceRvType::FishValueUp ? "%" : "");
}

// playAwake is off so that a slide waits for Play, after Setting or Update has given it its
// positions.
TweenPosition* Slide(engine::GameObject& object) {
    auto* tween = object.AddComponent<TweenPosition>();
    tween->playAwake = false;
    tween->playTime = kSlideSeconds;
    tween->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return tween;
}
}  // namespace

UIReward* UIReward::Install(engine::GameObject& panel) {
    // A second call returns the component already there, so the panel never gets two buttons from
    // here.
    if (auto* existing = panel.GetComponent<UIReward>()) return existing;
    auto* component = panel.AddComponent<UIReward>();
    // Anchored to the panel's left edge, with the middle at x = 24 + 75 = 99, which leaves a
    // margin of 24 beside the 150 wide button.
    Placement where = Placement::Centered(0, 0, kSize, kSize + 30.0f);
    where.anchorMin = where.anchorMax = engine::Vector2(0.0f, 1.0f);
    where.position = engine::Vector2(24.0f + kSize * 0.5f, kTop);
    engine::GameObject* body = UIFactory::Create("RewardButton", &panel.transform(), where);
    UIFactory::AddBorderedPanel(*body, Palette::DeepSea, Palette::Sun, 34.0f, 5.0f);
    component->button = body->AddComponent<engine::Button>();
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    // The order must follow the values of InstanceRvType, because the index picks both the look
    // and its label. Painted shapes stand in when there is no SpriteManager.
    const std::shared_ptr<engine::Sprite> looks[InstanceRvTypeCount] = {
        sprites ? sprites->MoneyStackSprite : UIFactory::Shared::Coin(90),
        sprites ? sprites->GemStackSprite : UIFactory::Shared::Gem(90),
        sprites ? sprites->FishVauleUpSprite : UIFactory::Shared::FishSilhouette(90)};
    // Each type gets its own icon and label up front; Setting only switches between them.
    for (int i = 0; i < InstanceRvTypeCount; ++i) {
        engine::GameObject* look = UIFactory::Create("Look_" + EnumName(static_cast<InstanceRvType>(i)),
                                                     &body->transform(), Placement::Stretch());
        engine::GameObject* picture =
            UIFactory::Create("Icon", &look->transform(), Placement::Centered(0, 24, 96, 96));
        engine::Image* image = UIFactory::AddImage(*picture, looks[i], engine::Color(1, 1, 1, 1));
        image->preserveAspect = true;
        image->raycastTarget = false;
        engine::GameObject* label =
            UIFactory::Create("Amount", &look->transform(), Placement::Centered(0, -40, 140, 44));
        engine::Text* text = UIFactory::AddNumberText(*label, "+0", 34);
        text->raycastTarget = false;
        UIFactory::ShrinkToFit(*text);
        component->instanceRvObjects[static_cast<size_t>(i)] = look;
        component->instanceAmountTexts[static_cast<size_t>(i)] = text;
    }
    // The time left drains from a bar along the button's foot.
    engine::GameObject* track =
        UIFactory::Create("GaugeTrack", &body->transform(), Placement::Bottom(10, 120, 16));
    UIFactory::AddPanel(*track, engine::Color(0.0f, 0.05f, 0.15f, 0.7f), 8.0f)->raycastTarget = false;
    engine::GameObject* fill = UIFactory::Create("Gauge", &track->transform(), Placement::Stretch(2.0f));
    engine::RoundedRectStyle style;
    style.radius = 6.0f;
    component->gauge = UIFactory::AddImage(*fill, engine::ProceduralSprites::RoundedRect(style),
                                           Palette::Leaf, engine::ImageType::Filled);
    component->gauge->fillMethod = engine::FillMethod::Horizontal;
    // Filled from the left, so the bar shrinks towards the left as the fill amount falls.
    component->gauge->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    component->gauge->raycastTarget = false;
    engine::GameObject* tag = UIFactory::Create("AdTag", &body->transform(), Placement::Top(-16, 146, 38));
    UIFactory::AddPanel(*tag, Palette::Coral, 19.0f)->raycastTarget = false;
    UIFactory::AddAdCaption(*tag, 38.0f);
    component->openTween = Slide(*body);
    component->closeTween = Slide(*body);
    return component;
}

// Null without a UI manager, a HUD or a panel, and also before Install has run on the panel.
UIReward* UIReward::Find() {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    UIInGame* hud = ui ? ui->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->UIReward.Get() : nullptr;
    return panel ? panel->GetComponent<UIReward>() : nullptr;
}

// The resting x counted from the middle of the screen, the same spot that Install anchors to the
// left edge. At a width of 720 it is -360 + 24 + 75 = -261. That width is also assumed while the
// real one is not known.
float UIReward::ShownX() const {
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    const float width = ui && ui->UIWidth() > 0.0f ? ui->UIWidth() : 720.0f;
    return -width * 0.5f + 24.0f + kSize * 0.5f;
}

// At a width of 720 this is -261 - 150 - 60 = -471. The button's right edge is then at -396, 36
// beyond the screen's edge at -360.
float UIReward::HiddenX() const {
    return ShownX() - kSize - 60.0f;
}

void UIReward::Initialize() {
    gameObject().SetActive(true);  // the panel stays; its button comes and goes
    engine::Handle<UIReward> self(this);
    SetOnlyListener(button, [self] {
        if (UIReward* reward = self.Get()) reward->Click();
    });
    // The button must stay active until the closing slide has finished, so hiding it is left to
    // the slide's end.
    if (TweenPosition* close = closeTween.Get())
        close->endAction = [self] {
            if (UIReward* reward = self.Get()) reward->Hide();
        };
    Hide();
}

void UIReward::Hide() {
    // Only the button's object is switched off, not the panel that carries this component.
    // Clearing curTime and disabling the component stops the countdown, and Setting enables it
    // again.
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(false);
    curTime = 0.0f;
    SetEnabled(false);
}

void UIReward::Setting(const InstanceRVData* data, float ratio) {
    if (!data) return;
    EconomyLedger::Met(SeaEvent::InstantOffer);
    SetEnabled(true);
    rewardType = data->InstanceRvType;
    // Asked for once and stored, so the label, the popup and the payout all use the same figure.
    rewardAmount = data->GetRewardAmount();
    maxTime = curTime = data->RewardTime;
    if (engine::Image* g = gauge.Get()) g->SetFillAmount(1.0f);
    // Only money follows the stage: 200 at a ratio of 1.5 becomes 300, while gems and percentages
    // stay as drawn. It has to happen before the label is written below.
    if (rewardType == InstanceRvType::Money)
        rewardAmount = engine::Mathf::RoundToInt(static_cast<float>(rewardAmount) * ratio);
    const int index = ToInt(rewardType);
    for (int i = 0; i < InstanceRvTypeCount; ++i)
        if (engine::GameObject* look = instanceRvObjects[static_cast<size_t>(i)].Get())
            look->SetActive(i == index);
    if (index >= 0 && index < InstanceRvTypeCount)
        if (engine::Text* text = instanceAmountTexts[static_cast<size_t>(index)].Get())
            text->text = AmountText(rewardType, rewardAmount);
    engine::Button* b = button.Get();
    if (!b) return;
    b->gameObject().SetActive(true);
    // Both ends of the slide use the current height, so the button moves only sideways.
    const float y = b->transform().localPosition().y;
    // Left running, the closing slide would end in Hide and take the new offer away with it.
    if (TweenPosition* close = closeTween.Get()) close->SetEnabled(false);  // an offer on screen is replaced
    if (TweenPosition* open = openTween.Get()) {
        open->startPosition = engine::Vector3(HiddenX(), y, 0.0f);
        open->SetEndPosition(engine::Vector3(ShownX(), y, 0.0f));
        open->Play(false);
    }
}

void UIReward::Update() {
    // Once the time is up curTime stays at or below zero, so the closing slide is started once and
    // not restarted every frame.
    if (curTime <= 0.0f) return;
    curTime -= engine::Time::deltaTime();
    // With 1.5 of 6 seconds left the bar stands at 0.25. The overshoot of the last frame is cut to
    // 0.
    if (engine::Image* g = gauge.Get())
        g->SetFillAmount(maxTime > 0.0f ? std::max(curTime, 0.0f) / maxTime : 0.0f);
    if (curTime > 0.0f) return;
    engine::Button* b = button.Get();
    TweenPosition* close = closeTween.Get();
    // With no slide to play, nothing would call Hide later, so it is done at once.
    if (!b || !close) {
        Hide();
        return;
    }
    const float y = b->transform().localPosition().y;
    if (TweenPosition* open = openTween.Get()) open->SetEnabled(false);
    // Starts from where the button is now, since a short offer can run out while the opening slide
    // is still under way.
    close->startPosition = b->transform().localPosition();
    close->SetEndPosition(engine::Vector3(HiddenX(), y, 0.0f));
    close->Play(false);
}

void UIReward::Click() {
    UIManager* ui = Feature::Owner<UIManager>("SetPopup", "InstanceRv");
    // The popup gets the amount already scaled by Setting, so it must not apply the ratio again.
    if (ui) ui->SetPopup(PopupType::InstanceRv, {rewardType, rewardAmount});
    // Stopped first, so that its end cannot call Hide on an offer shown later.
    if (TweenPosition* close = closeTween.Get()) close->SetEnabled(false);
    Hide();
}

void UIReward::OnExit() {
    if (TweenPosition* open = openTween.Get()) open->SetEnabled(false);
    if (TweenPosition* close = closeTween.Get()) close->SetEnabled(false);
    Hide();
}

// Also valid while the button is hidden, which the popup's payout relies on.
engine::Transform* UIReward::RewardTranform() const {
    engine::Button* b = button.Get();
    return b ? &b->transform() : nullptr;
}

// Still true during the closing slide, because the button goes inactive only in Hide.
bool UIReward::IsShown() const {
    engine::Button* b = button.Get();
    return b && b->gameObject().activeSelf();
}

// Reads the label itself, so it gives the last text written even after the button is hidden.
std::string UIReward::ShownAmount() const {
    const int index = ToInt(rewardType);
    engine::Text* text = index >= 0 && index < InstanceRvTypeCount
                             ? instanceAmountTexts[static_cast<size_t>(index)].Get()
                             : nullptr;
    return text ? text->text : "";
}
