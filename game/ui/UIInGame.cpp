// Sections: the screen root (build, pools, buttons, mission badge), its slots and panels.

#include "game/ui/UIInGame.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/core/Feature.h"
#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/ui/ButtonWiring.h"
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
    // Without a UI manager or a developer panel the interface counts as on.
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
    // The bar is display only; as a raycast target it would take touches meant for what lies
    // beneath it.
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

// The screen root

namespace {
engine::GameObject* HiddenPanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* panel = UIFactory::Create(name, parent, Placement::Stretch());
    panel->SetActive(false);
    return panel;
}

// The banner is returned still active; Build stores both banners in the stage bar and then hides
// them.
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
    // Initialize calls this each time, so the flag keeps a second call from creating another set
    // of objects and pointing the handles at it.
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
        // The 520 has to match the bar width given to Placement::Top above. Measured from the
        // bar's centre, 0.5 lands at 0, 0.75 at 130 and 1.0 at 260; the last mark is then pulled
        // in to 250.
        const float x = -260.0f + 520.0f * thresholds[i];
        engine::GameObject* star = UIFactory::Create("Star" + std::to_string(i), &bar->transform(),
                                                     Placement::Centered(i == 2 ? x - 10.0f : x, 0, 64, 64));
        engine::Image* starImage = UIFactory::AddImage(*star, engine::ProceduralSprites::Star(64.0f),
                                                       engine::Color(0.35f, 0.42f, 0.55f, 1.0f));
        starImage->raycastTarget = false;
        AddPopTween(*star, 1.6f, 0.35f);
        // Stars and rewards are appended in threshold order, so element i of both lists belongs to
        // the same mark on the bar.
        stage->stars.emplace_back(starImage);
        engine::GameObject* reward =
            UIFactory::Create("Reward" + std::to_string(i), &bar->transform(),
                              Placement::Centered(i == 2 ? x - 10.0f : x, -52, 40, 40));
        // The first mark shows an arrow, in keeping with the half banner's line about the next
        // stage being open; the other two show a coin.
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
    // The gauge is parented to the follow layer and not to UISpace, which just holds a handle to
    // it. That way ShowSidePieces fades it together with the fish gauges.
    engine::GameObject* gaugeObject =
        UIFactory::Create("Item_SpaceGauge", &follow->transform(), Placement::Centered(0, 0, 150, 40));
    UIFactory::AddPanel(*gaugeObject, kTrack, 20.0f)->raycastTarget = false;
    auto* spaceGauge = gaugeObject->AddComponent<UIItem_SpaceGauge>();
    spaceGauge->position = engine::Vector2(0.0f, 70.0f);
    // The three bars have the same inset and so cover the same area, one handle for each colour.
    // The count label is created after them to lie on top.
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
    // This is the one place where the reading is handed over, and Build does its work once, so
    // loadReading must be set before the first Initialize.
    uiSpaceComponent->loadReading = loadReading;

    // Buttons and the mission badge.
    Placement option = Placement::Centered(0, 0, 88, 88);
    // Anchor and pivot both move to the parent's top left corner, so the position below is
    // measured from there to the button's own top left corner: 24 to the right and 236 down. The
    // 88 by 88 size from Centered stays.
    option.anchorMin = option.anchorMax = option.pivot = engine::Vector2(0.0f, 1.0f);
    // Below the currency bar and the stage bar, which take the top of the screen.
    option.position = engine::Vector2(24.0f, -236.0f);
    OptionButton = UIFactory::CreateButton("OptionButton", root, option, "II", Palette::DeepSea);
    Placement mission = option;
    // The copy keeps the corner anchoring and the size. The first button ends at 236 + 88 = 324,
    // which leaves a gap of 16.
    mission.position = engine::Vector2(24.0f, -340.0f);
    MissionButton = UIFactory::CreateButton("MissionButton", root, mission, "!", Palette::Sun);
    // As a child of the mission button, the badge disappears with it when SetMissionButtonVisible
    // switches the button off.
    engine::GameObject* badge =
        UIFactory::Create("MissionNotice", &MissionButton->transform(), Placement::Centered(36, 36, 30, 30));
    UIFactory::AddImage(*badge, engine::ProceduralSprites::Circle(30.0f), Palette::Coral)->raycastTarget =
        false;
    missionNoticeTween = AddPopTween(*badge, 0.4f, 0.3f);
    missionNotice = badge;

    // The tutorial's words, above the steering hint and clear of the edge markers' columns.
    engine::GameObject* caption =
        UIFactory::Create("TutorialCaption", root, Placement::Bottom(430.0f, 400.0f, 84.0f));
    engine::Text* captionText = UIFactory::AddText(*caption, "", 30.0f, Palette::Foam);
    captionText->outline = true;
    captionText->raycastTarget = false;
    UIFactory::ShrinkToFit(*captionText, 0.6f);
    tutorialCaption = captionText;
    // Starts hidden with empty text; Update shows it once there are words for it.
    caption->SetActive(false);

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
    // Before Build there is no layer yet, and items then go directly under the screen root.
    return layer ? &layer->transform() : &transform();
}

void UIInGame::Initialize() {
    // Must come first: the slots below receive the panels it creates, and the listeners need its
    // buttons.
    Build();
    for (const HudSlot& slot : slots)
        if (slot.initialize) slot.initialize(Panel(slot.panel));
    // Runs after the slots, so these three end up hidden even if a slot showed its panel while
    // initializing. The other panels keep the state their slots left them in.
    for (auto* panel : {UIUpgrade.Get(), UIShop.Get(), UICostume.Get()})
        if (panel) panel->SetActive(false);
    if (engine::GameObject* badge = missionNotice.Get()) badge->SetActive(false);
    // The manager is looked up at each tap and not captured, so the listener keeps no pointer that
    // could go stale. With no manager the tap does nothing.
    SetOnlyListener(OptionButton, [] {
        if (UIManager* ui = Feature::Owner<UIManager>("SetPopup", "Option")) ui->SetPopup(PopupType::Option);
    });
    SetOnlyListener(MissionButton, [] {
        if (UIManager* ui = Feature::Owner<UIManager>("SetPopup", "Mission"))
            ui->SetPopup(PopupType::Mission);
    });
}

void UIInGame::OnEnter(const UIParameters&) {
    // The load gauge is brought up to date before the slots open.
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
    // A slot may name no panel; it then gets null, as it does for an unknown name.
    if (name.empty()) return nullptr;
    // Handles whose object is gone or not yet built are skipped, so before Build every lookup
    // gives null.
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
    // UIFollow adds this offset to the target's point on the canvas, which puts the gauge 46 units
    // above the fish.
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
        // The stars stand in a row above the bar, at x = -36, 0 and 36.
        engine::GameObject* star = UIFactory::Create("Star" + std::to_string(i), &object->transform(),
                                                     Placement::Centered(-36.0f + 36.0f * i, 36, 34, 34));
        engine::Image* image =
            UIFactory::AddImage(*star, engine::ProceduralSprites::Star(34.0f), Palette::Sun);
        image->raycastTarget = false;
        gauge->stars.emplace_back(image);
    }
    // Sits below the bar, opposite the stars, so the two do not overlap.
    Placement button = Placement::Centered(0, -58, 150, 56);
    engine::Button* force =
        UIFactory::CreateButton("ForceCatchButton", &object->transform(), button, "CATCH", Palette::Leaf);
    gauge->forceCatchButton = force;
    // Starting from scale 0, the button grows out of nothing when the tween is played. It stays
    // inactive until then.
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
    // Takes an idle gauge from the pool, or builds one when none is left, so the pool grows to the
    // largest number in use at one time.
    UIItem_FishingGauge* item = items.TakeOr([this] { return CreateSmallGauge(); });
    // Undoes the zero scale set by ReturnFishingGauge. With the interface switched off, a reused
    // gauge keeps scale 0: it still gets its target and does its work, but is not seen.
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
    // Idle gauges are hidden by scale and stay active, so no activation is needed on reuse.
    // Clearing the target afterwards stops the gauge from holding on to a fish that may be gone.
    item->transform().SetLocalScale(engine::Vec::Zero);
    item->Initialize(nullptr);
    // A big gauge can arrive through the base pointer. It has to go back to its own pool, or
    // GetFishingGauge could later hand it out as a small one.
    if (auto* big = dynamic_cast<UIItem_FishingGaugeBig*>(item))
        bigItems.Return(big);
    else
        items.Return(item);
}

void UIInGame::GenerateFishGetItem(const engine::Vector3& target, int add) {
    UIItem_FishGet* item = fishGetItems.TakeOr([this] { return CreateFishGet(); });
    if (IsUIOn()) item->transform().SetLocalScale(engine::Vec::One);
    // The label finishes some time later, when this screen may already be destroyed. The handle
    // then gives null and the callback does nothing, where a captured `this` would dangle.
    engine::Handle<UIInGame> self(this);
    item->Initialize(target, add, [self](UIItem_FishGet* done) {
        if (UIInGame* ui = self.Get()) ui->ReturnFishGetItem(done);
    });
}

void UIInGame::ReturnFishGetItem(UIItem_FishGet* item) {
    // Called by the label itself when it is done, through the callback from GenerateFishGetItem.
    // The item must not be null.
    item->transform().SetLocalScale(engine::Vec::Zero);
    fishGetItems.Return(item);
}

void UIInGame::ActiveMissionNotice(bool active) {
    engine::GameObject* badge = missionNotice.Get();
    if (!badge) return;
    UIPopup* missionPopup =
        UIManager::IsInstance() ? UIManager::instance()->popups[ToInt(PopupType::Mission)].Get() : nullptr;
    // While the mission popup is open the badge is hidden whatever `active` says, since the player
    // is already looking at the missions.
    if (missionPopup && missionPopup->gameObject().activeInHierarchy()) {
        badge->SetActive(false);
        return;
    }
    // The pop plays just on the change from hidden to shown, so repeated calls with true do not
    // restart it.
    if (!badge->activeSelf() && active)
        if (TweenScale* tween = missionNoticeTween.Get()) tween->Play(false);
    badge->SetActive(active);
}

std::string UIInGame::TutorialStepText(bool tutorial, int fishCount, bool loadFull, int money,
                                       bool storeOpen) {
    // The first match wins, so the order of the checks is the priority. With 50 coins and a full
    // boat the text points to the upgrade store and not to the crane; an open store comes before
    // both.
    if (!tutorial) return "";
    if (storeOpen) return "Tap a green price to upgrade";
    if (money > 0) return "Sail to the UPGRADE store to spend your coins";
    if (loadFull) return "Boat full! Sail to the crane to sell your fish";
    if (fishCount > 0) return "Keep sailing through the fish to fill the boat";
    return "Sail into the fish: your rods catch them";
}

std::string UIInGame::TutorialCaption() const {
    engine::Text* text = tutorialCaption.Get();
    // A hidden caption reads as empty, whatever text it still holds.
    return text && text->gameObject().activeSelf() ? text->text : "";
}

void UIInGame::Update() {
    engine::Text* text = tutorialCaption.Get();
    if (!text) return;
    int count = 0, capacity = 0;
    // Without a reading both numbers stay 0, and count >= capacity would then be true and announce
    // a full boat. That is why `loaded` is checked before the comparison.
    const bool loaded = loadReading && loadReading(count, capacity);
    const int money = UserDataManager::IsInstance() ? UserDataManager::instance()->Money() : 0;
    // Hidden side pieces stand for an open store here, because ShowSidePieces(false) is what a
    // store sheet uses to clear the screen.
    const std::string words = TutorialStepText(tutorialReading && tutorialReading(), count,
                                               loaded && count >= capacity, money, !sidePiecesShown);
    if (text->text != words) text->text = words;
    // The caption is active exactly when there are words, and SetActive is called just when that
    // changes. Update belongs to the screen root, so it keeps running while the caption is off.
    if (text->gameObject().activeSelf() != !words.empty()) text->gameObject().SetActive(!words.empty());
}

void UIInGame::ShowSidePieces(bool shown) {
    // Update reads this flag too, so changing it also switches the tutorial text to or from the
    // store line.
    sidePiecesShown = shown;
    // The caption is not in this list, so its line about the green price can still be read while
    // the store is open. Entries may be null and are skipped in the loop.
    std::vector<engine::GameObject*> pieces = {UIReward.Get(), UIAquariumButton.Get(),
                                               UIRewardTimeController.Get(), followLayer.Get(),
                                               UIIndicator.Get()};
    if (engine::Button* b = OptionButton.Get()) pieces.push_back(&b->gameObject());
    if (engine::Button* b = MissionButton.Get()) pieces.push_back(&b->gameObject());
    for (engine::GameObject* piece : pieces) {
        if (!piece) continue;
        auto* group = piece->GetComponent<engine::CanvasGroup>();
        // The group is added the first time a piece is faded and reused afterwards.
        if (!group) group = piece->AddComponent<engine::CanvasGroup>();
        // The three settings change together: alpha alone would leave an invisible button that
        // still takes taps. The object stays active, so its components go on updating.
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void UIInGame::SetMissionButtonVisible(bool visible) {
    // Independent of ShowSidePieces: this switches the object itself, that one changes its canvas
    // group, so the button is seen just when both allow it.
    if (engine::Button* b = MissionButton.Get()) b->gameObject().SetActive(visible);
}
