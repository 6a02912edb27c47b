// Sections: world-following items - catch gauges - gain labels - load gauge - stage bar
// and banners - the screen root (build, pools, buttons, mission badge).

#include "game/ui/UIInGame.h"

#include <cmath>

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

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
// The developer panel's switch: with the interface off, pooled items stay hidden.
bool IsUIOn() {
    ::UIDebug* debug = UIManager::IsInstance() ? UIManager::instance()->UIDebug() : nullptr;
    return !debug || debug->UIOnOff();
}

const engine::Color kGaugeGreen{0.20f, 0.85f, 0.35f, 1.0f};
const engine::Color kGaugeOrange{1.0f, 0.60f, 0.10f, 1.0f};
const engine::Color kGaugeRed{0.95f, 0.22f, 0.20f, 1.0f};
const engine::Color kTrack{0.04f, 0.12f, 0.28f, 0.75f};

// A horizontal filled bar image over `parent`, inset by `inset`.
engine::Image* AddFillBar(engine::GameObject& parent, const std::string& name, const engine::Color& color,
                          float inset) {
    engine::GameObject* fill = UIFactory::Create(name, &parent.transform(), Placement::Stretch(inset));
    engine::RoundedRectStyle style;
    style.radius = 10.0f;
    engine::Image* image = UIFactory::AddImage(*fill, engine::ProceduralSprites::RoundedRect(style), color,
                                               engine::ImageType::Filled);
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    image->raycastTarget = false;
    return image;
}

TweenScale* AddPopTween(engine::GameObject& object, float from, float time) {
    auto* tween = object.AddComponent<TweenScale>();
    tween->playAwake = false;
    tween->playTime = time;
    tween->startScale = engine::Vector3(from);
    tween->endScale = engine::Vector3(1.0f);
    tween->animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return tween;
}
}  // namespace

// World-following items: shown over their target at once, not one frame late.

void UIItem_FishingGauge::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    gameObject().SetActive(true);
    LateUpdate();
}

void UIItem_SpaceGauge::Initialize(engine::Transform* followTarget) {
    UIFollow::Initialize(followTarget);
    gameObject().SetActive(true);
    LateUpdate();
}

// Catch gauges

void UIItem_FishingGauge::SetGauge(float ratio) {
    if (engine::Image* image = gaugeImage.Get()) image->SetFillAmount(ratio);
}

float UIItem_FishingGauge::Ratio() const {
    return gaugeImage.Get() ? gaugeImage->fillAmount() : 0.0f;
}

void UIItem_FishingGaugeBig::Initialize(engine::Transform* followTarget) {
    UIItem_FishingGauge::Initialize(followTarget);
    if (engine::Button* button = forceCatchButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->gameObject().SetActive(false);
    }
}

void UIItem_FishingGaugeBig::SetGauge(float ratio) {
    UIItem_FishingGauge::SetGauge(ratio);
    if (engine::Text* t = gaugeText.Get())
        t->text = std::to_string(engine::Mathf::RoundToInt(ratio * 100.0f)) + "%";
}

void UIItem_FishingGaugeBig::SetStar(int star) {
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* image = stars[i].Get()) image->gameObject().SetActive(static_cast<int>(i) < star);
}

void UIItem_FishingGaugeBig::SetForceAd(std::function<void()> viewAds) {
    engine::Button* button = forceCatchButton.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    button->transform().SetLocalScale(engine::Vec::Zero);
    if (TweenScale* tween = forceCatchTween.Get()) tween->Play(false);
    engine::Handle<engine::Button> handle(button);
    button->onClick.AddListener([handle, viewAds] {
        AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::UniqueFishCatch(),
                                            [handle, viewAds](int result) {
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

bool UIItem_FishingGaugeBig::IsForceCatchShown() const {
    return forceCatchButton.Get() && forceCatchButton->gameObject().activeSelf();
}

int UIItem_FishingGaugeBig::ShownStars() const {
    int shown = 0;
    for (const auto& s : stars)
        if (s.Get() && s->gameObject().activeSelf()) ++shown;
    return shown;
}

// Gain labels

void UIItem_FishGet::Initialize(const engine::Vector3& worldTarget, int add,
                                std::function<void(UIItem_FishGet*)> done) {
    gameObject().SetActive(true);
    SetEnabled(true);
    end = std::move(done);
    target = worldTarget;
    curTime = 0.0f;
    if (engine::Text* t = text.Get()) {
        std::string label = std::to_string(add);
        t->text = label.insert(0, 1, '+');
    }
    if (TweenScale* t = tween.Get()) {
        t->SetEnabled(true);
        t->Play(false);
    }
    LateUpdate();
}

void UIItem_FishGet::LateUpdate() {
    curTime += engine::Time::deltaTime();
    if (curTime > time) {
        SetEnabled(false);
        if (TweenScale* t = tween.Get()) {
            t->SetEnabled(false);
            if (t->endAction) t->endAction();
        }
        if (end) end(this);
        return;
    }
    engine::Vector2 p;
    if (!UIFollow::CanvasPoint(target, p)) return;
    p += position;
    p.y += rise * engine::Mathf::Clamp01(curTime / time);
    transform().SetLocalPosition(engine::Vector3(p.x, p.y, 0.0f));
}

std::string UIItem_FishGet::Label() const {
    return text.Get() ? text->text : "";
}

// Load gauge

void UIItem_SpaceGauge::SetGauge(int cur, int max) {
    engine::Image* green = img_greenGauge.Get();
    engine::Image* orange = img_orangeGauge.Get();
    engine::Image* red = img_redGauge.Get();
    engine::Text* count = txt_count.Get();
    for (engine::Image* image : {green, orange, red})
        if (image) image->gameObject().SetActive(false);
    if (Session::instance()->IsRegistItem(ItemType::CapacityInfinity)) {
        if (green) {
            green->gameObject().SetActive(true);
            green->SetFillAmount(1.0f);
        }
        if (count) {
            count->gameObject().SetActive(true);
            count->text = std::to_string(cur);
        }
        return;
    }
    const float ratio = max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 1.0f;
    engine::Image* shown = ratio < 0.7f ? green : (ratio >= 1.0f ? red : orange);
    if (shown) shown->gameObject().SetActive(true);
    if (green) green->SetFillAmount(ratio);
    if (orange) orange->SetFillAmount(ratio);
    if (count) {
        count->gameObject().SetActive(ratio < 1.0f);
        count->text = std::to_string(cur) + "/" + std::to_string(max);
    }
}

void UISpace::SetGauge() {
    UIItem_SpaceGauge* item = item_spaceGauge.Get();
    int count = 0, capacity = 0;
    if (item && loadReading && loadReading(count, capacity)) item->SetGauge(count, capacity);
}

void UISpace::Follow(engine::Transform* boatTarget) {
    if (UIItem_SpaceGauge* item = item_spaceGauge.Get()) item->Initialize(boatTarget);
    SetGauge();
}

// Stage bar and banners

void UICongrats::Active(bool active) {
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    if (game && hideRoutine) game->StopDelay(hideRoutine);
    hideRoutine = {};
    gameObject().SetActive(active);
    if (!active || !game) return;
    engine::Handle<engine::GameObject> self(&gameObject());
    // The game manager runs the delay: a routine of the banner would stop with it.
    hideRoutine = game->Delay(popupTime, [self] {
        if (engine::GameObject* banner = self.Get()) banner->SetActive(false);
    });
}

void UIStage::Initialize(float ratio, const StageReward& two, const StageReward& three) {
    const float thresholds[3] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 3 && i < static_cast<int>(rewards.size()); ++i)
        if (engine::Image* image = rewards[i].Get()) image->gameObject().SetActive(ratio < thresholds[i]);
    // The currency bar's own icons, so a reward shows the very gem or coin it pays.
    SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
    auto icon = [sprites](const StageReward& reward) {
        if (reward.PriceType == PriceType::Gem)
            return sprites && sprites->GemSprite ? sprites->GemSprite : UIFactory::Shared::Gem(64.0f);
        return sprites && sprites->MoneySprite ? sprites->MoneySprite : UIFactory::Shared::Coin(64.0f);
    };
    if (rewards.size() > 2) {
        if (engine::Image* image = rewards[1].Get()) image->sprite = icon(two);
        if (engine::Image* image = rewards[2].Get()) image->sprite = icon(three);
    }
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

// The screen root

namespace {
engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* panel = UIFactory::Create(name, parent, Placement::Stretch());
    panel->SetActive(false);
    return panel;
}

UICongrats* BuildBanner(const std::string& name, engine::Transform* parent, const std::string& title,
                        const std::string& line, const engine::Color& color) {
    // Right under the stage bar and clear of the buttons on the left; the load alert has its
    // own place below, so one catch that does both shows both whole.
    engine::GameObject* banner = UIFactory::Create(name, parent, Placement::Top(222.0f, 480.0f, 132.0f));
    UIFactory::AddPanel(*banner, color, 36.0f)->raycastTarget = false;
    engine::GameObject* head =
        UIFactory::Create("Title", &banner->transform(), Placement::Centered(0, 18, 450, 66));
    engine::Text* t = UIFactory::AddText(*head, title, 52.0f, Palette::Foam);
    t->outline = true;
    t->raycastTarget = false;
    UIFactory::ShrinkToFit(*t);
    engine::GameObject* sub =
        UIFactory::Create("Line", &banner->transform(), Placement::Centered(0, -36, 450, 38));
    engine::Text* subText = UIFactory::AddText(*sub, line, 26.0f, Palette::Foam);
    subText->raycastTarget = false;
    UIFactory::ShrinkToFit(*subText);
    AddPopTween(*banner, 0.6f, 0.25f);
    return banner->AddComponent<UICongrats>();
}
}  // namespace

void UIInGame::Build() {
    if (built) return;
    built = true;
    engine::Transform* root = &transform();

    // World-following items sit under everything else.
    engine::GameObject* follow = UIFactory::Create("FollowLayer", root, Placement::Stretch());
    followLayer = follow;
    // The indicator layer stays shown; its markers come and go.
    UIIndicator = UIFactory::Create("UIIndicator", root, Placement::Stretch());

    // Stage bar.
    engine::GameObject* bar = UIFactory::Create("UIStage", root, Placement::Top(118.0f, 520.0f, 44.0f));
    UIFactory::AddPanel(*bar, kTrack, 22.0f)->raycastTarget = false;
    auto* stage = bar->AddComponent<UIStage>();
    stage->gauges.emplace_back(AddFillBar(*bar, "Gauge", kGaugeGreen, 6.0f));
    const float thresholds[3] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float x = -260.0f + 520.0f * thresholds[i];
        engine::GameObject* star = UIFactory::Create("Star" + std::to_string(i), &bar->transform(),
                                                     Placement::Centered(i == 2 ? x - 10.0f : x, 0, 64, 64));
        engine::Image* starImage = UIFactory::AddImage(*star, engine::ProceduralSprites::Star(64.0f),
                                                       engine::Color(0.35f, 0.42f, 0.55f, 1.0f));
        starImage->raycastTarget = false;
        AddPopTween(*star, 1.6f, 0.35f);
        stage->stars.emplace_back(starImage);
        engine::GameObject* reward =
            UIFactory::Create("Reward" + std::to_string(i), &bar->transform(),
                              Placement::Centered(i == 2 ? x - 10.0f : x, -52, 40, 40));
        engine::Image* rewardImage = UIFactory::AddImage(
            *reward,
            i == 0 ? engine::ProceduralSprites::Arrow(40.0f) : engine::ProceduralSprites::Coin(40.0f),
            engine::Color(1, 1, 1, 1));
        rewardImage->raycastTarget = false;
        stage->rewards.emplace_back(rewardImage);
    }
    stage->congrats_half =
        BuildBanner("Congrats_Half", root, "GREAT!", "The next stage is open", Palette::Lagoon);
    stage->congrats_full =
        BuildBanner("Congrats_Full", root, "PERFECT!", "Every fish of the stage caught", Palette::Coral);
    stage->congrats_half->gameObject().SetActive(false);
    stage->congrats_full->gameObject().SetActive(false);
    uiStage = stage;

    // Load gauge over the boat.
    engine::GameObject* space = UIFactory::Create("UISpace", root, Placement::Stretch());
    auto* uiSpaceComponent = space->AddComponent<UISpace>();
    engine::GameObject* gaugeObject =
        UIFactory::Create("Item_SpaceGauge", &follow->transform(), Placement::Centered(0, 0, 150, 40));
    UIFactory::AddPanel(*gaugeObject, kTrack, 20.0f)->raycastTarget = false;
    auto* spaceGauge = gaugeObject->AddComponent<UIItem_SpaceGauge>();
    spaceGauge->position = engine::Vector2(0.0f, 70.0f);
    spaceGauge->img_greenGauge = AddFillBar(*gaugeObject, "Green", kGaugeGreen, 5.0f);
    spaceGauge->img_orangeGauge = AddFillBar(*gaugeObject, "Orange", kGaugeOrange, 5.0f);
    spaceGauge->img_redGauge = AddFillBar(*gaugeObject, "Red", kGaugeRed, 5.0f);
    engine::GameObject* countObject =
        UIFactory::Create("Count", &gaugeObject->transform(), Placement::Stretch());
    engine::Text* countText = UIFactory::AddText(*countObject, "0/0", 26.0f, Palette::Foam);
    countText->outline = true;
    countText->raycastTarget = false;
    spaceGauge->txt_count = countText;
    uiSpaceComponent->item_spaceGauge = spaceGauge;
    uiSpace = uiSpaceComponent;
    uiSpaceComponent->loadReading = loadReading;

    // Buttons and the mission badge.
    Placement option = Placement::Centered(0, 0, 88, 88);
    option.anchorMin = option.anchorMax = option.pivot = engine::Vector2(0.0f, 1.0f);
    // Below the currency bar and the stage bar, which take the top of the screen.
    option.position = engine::Vector2(24.0f, -236.0f);
    OptionButton = UIFactory::CreateButton("OptionButton", root, option, "II", Palette::DeepSea);
    Placement mission = option;
    mission.position = engine::Vector2(24.0f, -340.0f);
    MissionButton = UIFactory::CreateButton("MissionButton", root, mission, "!", Palette::Sun);
    engine::GameObject* badge =
        UIFactory::Create("MissionNotice", &MissionButton->transform(), Placement::Centered(36, 36, 30, 30));
    UIFactory::AddImage(*badge, engine::ProceduralSprites::Circle(30.0f), Palette::Coral)->raycastTarget =
        false;
    missionNoticeTween = AddPopTween(*badge, 0.4f, 0.3f);
    missionNotice = badge;

    // Panels whose behaviour belongs to their own features; created hidden.
    UIUpgrade = HiddenPanel("UIUpgrade", root);
    UIShop = HiddenPanel("UIShop", root);
    UICostume = HiddenPanel("UICostume", root);
    UIReward = HiddenPanel("UIReward", root);
    UIAquariumButton = HiddenPanel("UIAquariumButton", root);
    UIRewardTimeController = HiddenPanel("UIRewardTimeController", root);
    UIPowerupItem = HiddenPanel("UIPowerupItem", root);
}

engine::Transform* UIInGame::FollowLayer() const {
    engine::GameObject* layer = followLayer.Get();
    return layer ? &layer->transform() : &transform();
}

void UIInGame::Initialize() {
    Build();
    for (const HudSlot& slot : slots)
        if (slot.initialize) slot.initialize(Panel(slot.panel));
    for (auto* panel : {UIUpgrade.Get(), UIShop.Get(), UICostume.Get()})
        if (panel) panel->SetActive(false);
    if (engine::GameObject* badge = missionNotice.Get()) badge->SetActive(false);
    if (engine::Button* b = OptionButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([] {
            if (UIManager* ui = Feature::Owner<UIManager>("SetPopup", "Option"))
                ui->SetPopup(PopupType::Option);
        });
    }
    if (engine::Button* b = MissionButton.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([] {
            if (UIManager* ui = Feature::Owner<UIManager>("SetPopup", "Mission"))
                ui->SetPopup(PopupType::Mission);
        });
    }
}

void UIInGame::OnEnter(const UIParameters&) {
    if (UISpace* space = uiSpace.Get()) space->SetGauge();
    for (const HudSlot& slot : slots)
        if (slot.enter) slot.enter(Panel(slot.panel));
}

// The slots close in the reverse of the order they opened.
void UIInGame::OnExit() {
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (slot->exit) slot->exit(Panel(slot->panel));
}

engine::GameObject* UIInGame::Panel(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto* panel : {&UIUpgrade, &UIShop, &UICostume, &UIReward, &UIAquariumButton,
                              &UIRewardTimeController, &UIPowerupItem, &UIIndicator})
        if (engine::GameObject* object = panel->Get(); object && object->name() == name) return object;
    return nullptr;
}

UIItem_FishingGauge* UIInGame::CreateSmallGauge() {
    engine::GameObject* object =
        UIFactory::Create("Item_FishingGauge", FollowLayer(), Placement::Centered(0, 0, 96, 22));
    UIFactory::AddPanel(*object, kTrack, 11.0f)->raycastTarget = false;
    auto* gauge = object->AddComponent<UIItem_FishingGauge>();
    gauge->position = engine::Vector2(0.0f, 46.0f);
    gauge->gaugeImage = AddFillBar(*object, "Fill", Palette::Sun, 4.0f);
    return gauge;
}

UIItem_FishingGaugeBig* UIInGame::CreateBigGauge() {
    engine::GameObject* object =
        UIFactory::Create("Item_FishingGaugeBig", FollowLayer(), Placement::Centered(0, 0, 170, 34));
    UIFactory::AddPanel(*object, kTrack, 17.0f)->raycastTarget = false;
    auto* gauge = object->AddComponent<UIItem_FishingGaugeBig>();
    gauge->position = engine::Vector2(0.0f, 70.0f);
    gauge->gaugeImage = AddFillBar(*object, "Fill", Palette::Coral, 5.0f);
    engine::GameObject* label = UIFactory::Create("Percent", &object->transform(), Placement::Stretch());
    engine::Text* text = UIFactory::AddText(*label, "100%", 24.0f, Palette::Foam);
    text->outline = true;
    text->raycastTarget = false;
    gauge->gaugeText = text;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = UIFactory::Create("Star" + std::to_string(i), &object->transform(),
                                                     Placement::Centered(-36.0f + 36.0f * i, 36, 34, 34));
        engine::Image* image =
            UIFactory::AddImage(*star, engine::ProceduralSprites::Star(34.0f), Palette::Sun);
        image->raycastTarget = false;
        gauge->stars.emplace_back(image);
    }
    Placement button = Placement::Centered(0, -58, 150, 56);
    engine::Button* force =
        UIFactory::CreateButton("ForceCatchButton", &object->transform(), button, "CATCH", Palette::Leaf);
    gauge->forceCatchButton = force;
    gauge->forceCatchTween = AddPopTween(force->gameObject(), 0.0f, 0.3f);
    force->gameObject().SetActive(false);
    return gauge;
}

UIItem_FishGet* UIInGame::CreateFishGet() {
    engine::GameObject* object =
        UIFactory::Create("Item_FishGet", FollowLayer(), Placement::Centered(0, 0, 120, 50));
    auto* item = object->AddComponent<UIItem_FishGet>();
    engine::Text* text = UIFactory::AddText(*object, "+1", 40.0f, Palette::Sun);
    text->outline = true;
    text->raycastTarget = false;
    item->text = text;
    item->tween = AddPopTween(*object, 0.3f, 0.2f);
    return item;
}

UIItem_FishingGauge* UIInGame::GetFishingGauge(engine::Transform* target) {
    UIItem_FishingGauge* item = items.TakeOr([this] { return CreateSmallGauge(); });
    if (IsUIOn()) item->transform().SetLocalScale(engine::Vec::One);
    item->Initialize(target);
    return item;
}

UIItem_FishingGaugeBig* UIInGame::GetFishingGaugeBig(engine::Transform* target) {
    UIItem_FishingGaugeBig* item = bigItems.TakeOr([this] { return CreateBigGauge(); });
    if (IsUIOn()) item->transform().SetLocalScale(engine::Vec::One);
    item->Initialize(target);
    return item;
}

void UIInGame::ReturnFishingGauge(UIItem_FishingGauge* item) {
    if (!item) return;
    item->transform().SetLocalScale(engine::Vec::Zero);
    item->Initialize(nullptr);
    if (auto* big = dynamic_cast<UIItem_FishingGaugeBig*>(item))
        bigItems.Return(big);
    else
        items.Return(item);
}

void UIInGame::GenerateFishGetItem(const engine::Vector3& target, int add) {
    UIItem_FishGet* item = fishGetItems.TakeOr([this] { return CreateFishGet(); });
    if (IsUIOn()) item->transform().SetLocalScale(engine::Vec::One);
    engine::Handle<UIInGame> self(this);
    item->Initialize(target, add, [self](UIItem_FishGet* done) {
        if (UIInGame* ui = self.Get()) ui->ReturnFishGetItem(done);
    });
}

void UIInGame::ReturnFishGetItem(UIItem_FishGet* item) {
    item->transform().SetLocalScale(engine::Vec::Zero);
    fishGetItems.Return(item);
}

void UIInGame::ActiveMissionNotice(bool active) {
    engine::GameObject* badge = missionNotice.Get();
    if (!badge) return;
    UIPopup* missionPopup =
        UIManager::IsInstance() ? UIManager::instance()->popups[ToInt(PopupType::Mission)].Get() : nullptr;
    if (missionPopup && missionPopup->gameObject().activeInHierarchy()) {
        badge->SetActive(false);
        return;
    }
    if (!badge->activeSelf() && active)
        if (TweenScale* tween = missionNoticeTween.Get()) tween->Play(false);
    badge->SetActive(active);
}

void UIInGame::SetMissionButtonVisible(bool visible) {
    if (engine::Button* b = MissionButton.Get()) b->gameObject().SetActive(visible);
}
