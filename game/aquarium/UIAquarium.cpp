// Sections: the capacity gauge; building the screen; the screen's steps; labels.

#include "game/aquarium/UIAquarium.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/Screen.h"
#include "engine/sdk/Mediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/aquarium/AquariumManager.h"
#include "game/aquarium/FishCoin.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
const engine::Color kGaugeGreen{0.20f, 0.85f, 0.35f, 1.0f};
const engine::Color kGaugeOrange{1.0f, 0.60f, 0.10f, 1.0f};
const engine::Color kGaugeRed{0.95f, 0.22f, 0.20f, 1.0f};
// Backs two things: the capacity bar and the countdown window on the automatic-collection button.
const engine::Color kTrack{0.04f, 0.12f, 0.28f, 0.8f};

// The image is filled from the left, so SetFillAmount alone sets how much of the track it covers.
// It takes no raycasts, and a tap on the bar is not caught here.
engine::Image* AddFill(engine::GameObject& parent, const std::string& name, const engine::Color& color) {
    engine::GameObject* fill = UIFactory::Create(name, &parent.transform(), Placement::Stretch(6.0f));
    engine::RoundedRectStyle style;
    style.radius = 14.0f;
    engine::Image* image = UIFactory::AddImage(*fill, engine::ProceduralSprites::RoundedRect(style), color,
                                               engine::ImageType::Filled);
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    image->raycastTarget = false;
    return image;
}

// Anchors and pivot share one point, so the element keeps its size and `position` is the offset
// from that point of the parent. With anchor {1, 0.5} and position {-10, 0} its right edge sits 10
// units inside the parent's right edge, centred vertically.
Placement Corner(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

// Button callbacks and the delayed call in OnEnter end here, so a missing UIManager makes them do
// nothing.
void OpenPopup(PopupType type) {
    if (UIManager::IsInstance()) UIManager::instance()->SetPopup(type);
}
}  // namespace

// The capacity gauge

void UISpace_Aquarium::Initialize() {
    SetOnlyListener(upgradeButton, [] { OpenPopup(PopupType::AquariumCapacityUpgrade); });
}

// Reads both counts afresh from the manager, so a caller needs no running total. With 14 coins of
// 20 the text is "14/20" and the ratio 0.7; with 20 of 20 it is "FULL" and 1.
void UISpace_Aquarium::SetGauge() {
    AquariumManager* manager = AquariumManager::IsInstance() ? AquariumManager::instance() : nullptr;
    prevCount = manager ? manager->CurCoinCount() : 0;
    maxCount = manager ? manager->MaxCoinCount() : 0;
    if (engine::Text* t = text.Get())
        t->text = prevCount < maxCount ? std::to_string(prevCount) + "/" + std::to_string(maxCount) : "FULL";
    // A capacity of 0, which is also what a missing manager gives, must not be divided by. It
    // counts as full, matching the "FULL" text above.
    SetRatio(maxCount > 0 ? static_cast<float>(prevCount) / static_cast<float>(maxCount) : 1.0f);
}

void UISpace_Aquarium::SetRatio(float ratio) {
    // Compared in double, as the gauge always was: 14 of 20 (0.7f, just under 0.7) still reads low.
    const bool low = static_cast<double>(ratio) < 0.7, full = ratio >= 1.0f;
    // Exactly one entry is true for an ordinary ratio, in the order of the `gauge` array. For
    // example 15 of 20 gives 0.75, so only the middle image is switched on.
    const bool shown[3] = {low, !low && !full, full};
    for (size_t i = 0; i < gauge.size(); ++i) {
        engine::Image* image = gauge[i].Get();
        if (!image) continue;
        image->gameObject().SetActive(shown[i]);
        // Only the first two images show a proportion. The full one keeps its own fill, since it
        // appears only from a ratio of 1.
        if (i < 2) image->SetFillAmount(ratio);
    }
}

// Building the screen

void UIAquarium::Build() {
    // Initialize calls this each time it runs. Without the guard a second call would add another
    // set of children and point the handles at it, leaving the first set on screen.
    if (built) return;
    built = true;
    engine::Transform* root = &transform();

    // First, so that the gauge, the buttons and the arrow draw over the coins it shows.
    engine::GameObject* coins = UIFactory::Create("TutorialCoins", root, Placement::Stretch());
    // The layer has no camera assigned here; PlaceTutorialFocus gives it one for the tutorial and
    // takes it away afterwards.
    tutorialCoins = coins->AddComponent<engine::UICameraLayer>();

    // Capacity gauge under the currency bar.
    engine::GameObject* space = UIFactory::Create("UISpace_Aquarium", root, Placement::Top(132, 560, 92));
    UIFactory::AddBorderedPanel(*space, Palette::Pill, Palette::CardEdge, 40.0f, 4.0f)->raycastTarget = false;
    auto* gauge = space->AddComponent<UISpace_Aquarium>();
    engine::GameObject* coin =
        UIFactory::Create("Coin", &space->transform(), Corner({0, 0.5f}, {12, 0}, {72, 72}));
    UIFactory::AddImage(*coin, UIFactory::Shared::Coin(72), engine::Color(1, 1, 1, 1))->raycastTarget = false;
    engine::GameObject* track =
        UIFactory::Create("Track", &space->transform(), Placement::Centered(-6, 0, 340, 46));
    UIFactory::AddPanel(*track, kTrack, 23.0f)->raycastTarget = false;
    // The order matters: SetRatio switches these by index as low, high and full.
    gauge->gauge[0] = AddFill(*track, "Gauge_Low", kGaugeGreen);
    gauge->gauge[1] = AddFill(*track, "Gauge_High", kGaugeOrange);
    gauge->gauge[2] = AddFill(*track, "Gauge_Full", kGaugeRed);
    engine::GameObject* count = UIFactory::Create("Count", &track->transform(), Placement::Stretch());
    gauge->text = UIFactory::AddNumberText(*count, "0/0", 32);
    // The button is only created here. Its action is attached by UISpace_Aquarium::Initialize,
    // which therefore has to run after Build.
    gauge->upgradeButton =
        UIFactory::CreateButton("CapacityUpgradeButton", &space->transform(),
                                Corner({1, 0.5f}, {-10, 0}, {110, 70}), "+", Palette::Leaf);
    uiSpace = gauge;

    // Along the bottom: back to the sea, the fish list, automatic collection.
    exitButton = UIFactory::CreateButton("AquariumExitButton", root, Corner({0, 0}, {28, 150}, {190, 120}),
                                         "SEA", Palette::DeepSea);
    fishUpgradeButton = UIFactory::CreateButton("FishListButton", root, Placement::Bottom(150, 220, 120),
                                                "FISH", Palette::Lagoon);
    engine::GameObject* badge =
        UIFactory::Create("Noti_New", &fishUpgradeButton->transform(), Corner({1, 1}, {8, 8}, {46, 46}));
    UIFactory::AddImage(*badge, UIFactory::Shared::Circle(46), Palette::Coral)->raycastTarget = false;
    engine::GameObject* mark = UIFactory::Create("Mark", &badge->transform(), Placement::Stretch());
    UIFactory::AddNumberText(*mark, "!", 32);
    noti_new = badge;

    // The button's own label is empty because its face is made of children that
    // RefreshAutomaticTime swaps: "AUTO" with the ad mark while off, "AUTO" with the countdown
    // while running.
    autoCollectButton = UIFactory::CreateButton("AutoCollectButton", root,
                                                Corner({1, 0}, {-28, 150}, {190, 120}), "", Palette::Sun);
    engine::Transform* autoRoot = &autoCollectButton->transform();
    engine::GameObject* off = UIFactory::Create("AutoCollect", autoRoot, Placement::Stretch());
    UIFactory::AddNumberText(*off, "AUTO", 40);
    // The play mark of every rewarded ad: this button leads to one.
    engine::GameObject* adMark =
        UIFactory::Create("AdMark", &off->transform(), Corner({0.5f, 0}, {0, 4}, {44, 44}));
    engine::Image* adImage = UIFactory::AddImage(*adMark, UIFactory::AdMark(), engine::Color(1, 1, 1, 1));
    adImage->raycastTarget = false;
    adImage->preserveAspect = true;
    autoCollectObject = off;
    // While collecting, the same word over one countdown in a dark window: the time left
    // reads as a clock, with nothing else on the button.
    engine::GameObject* on = UIFactory::Create("Collecting", autoRoot, Placement::Stretch());
    engine::GameObject* label =
        UIFactory::Create("Label", &on->transform(), Corner({0.5f, 1}, {0, -8}, {170, 44}));
    UIFactory::AddNumberText(*label, "AUTO", 32);
    // The window hangs from the button itself, not from "Collecting", so hiding that object does
    // not hide it. RefreshAutomaticTime has to switch both.
    engine::GameObject* window =
        UIFactory::Create("AutoGauge", autoRoot, Corner({0.5f, 0}, {0, 10}, {164, 54}));
    UIFactory::AddPanel(*window, kTrack, 16.0f)->raycastTarget = false;
    autoGauge = window;
    engine::GameObject* timer =
        UIFactory::Create("CollectingTime", &window->transform(), Placement::Stretch());
    collectingTime = UIFactory::AddNumberText(*timer, "00: 00", 36);
    collectingObject = on;

    // The screen's claim button has no action of its own; it is kept for the layout.
    claimButton =
        UIFactory::CreateButton("AquariumClaimButton", root, Placement::Bottom(20, 10, 10), "", Palette::Sun);
    claimButton->gameObject().SetActive(false);

    // The tutorial's step is a tap on a coin: the arrow hangs over one, pointing down at it.
    engine::GameObject* finger = UIFactory::Create("TutorialFinger", root, Placement::Centered(0, 0, 90, 90));
    UIFactory::AddImage(*finger, UIFactory::Shared::Arrow(90), Palette::Sun)->raycastTarget = false;
    // The quarter turn is what makes the arrow point down.
    finger->transform().SetLocalEulerAngles(engine::Vector3(0, 0, -90.0f));
    // The offset lifts the arrow 80 units over the coin it follows, so it does not cover the thing
    // to be tapped.
    finger->AddComponent<UIFollow>()->position = engine::Vector2(0.0f, 80.0f);
    go_aquariumTutorialFinger = finger;
    // Stays hidden until ActiveTutorialFinger finds a coin to point at.
    finger->SetActive(false);
}

// The screen's steps

void UIAquarium::Initialize() {
    // Has to come first: the steps below attach actions to the buttons it creates.
    Build();
    if (UISpace_Aquarium* space = uiSpace.Get()) space->Initialize();
    SetOnlyListener(exitButton, [] {
        ::UITransition* transition = UIManager::instance()->UITransition();
        // `middle` swaps the scene and `end` hands control back to the player, undoing the
        // SetPlayerControl(false) made when the aquarium button was tapped. Leaving `end` out
        // would bring the player back to the sea unable to move.
        auto middle = [] { Session::instance()->ChangeScene(GameStep::InGame); };
        auto end = [] {
            Sea::SetPlayerControl(true);
            Session::instance()->Signals().MissionsRefresh.Raise();
        };
        if (transition)
            transition->SetTransition(middle, end);
        else {
            // Without a transition the same two steps run at once and in the same order, so
            // leaving the tank does not depend on the effect being there.
            middle();
            end();
        }
    });
    SetOnlyListener(autoCollectButton, [] { OpenPopup(PopupType::AquariumAutomatic); });
    if (engine::Button* b = claimButton.Get()) b->onClick.RemoveAllListeners();
    SetOnlyListener(fishUpgradeButton, [] { OpenPopup(PopupType::AquariumFishList); });
    if (engine::GameObject* badge = noti_new.Get()) badge->SetActive(false);
}

// The new-fish flag is read before it is cleared. A set flag opens the fish list half a second
// after entry, and clearing it keeps the next entry from opening the list again and lets the HUD
// button drop its notice.
void UIAquarium::OnEnter(const UIParameters&) {
    UserDataManager* user = UserDataManager::instance();
    if (user->NotiNewFish()) Session::instance()->Delay(0.5f, [] { OpenPopup(PopupType::AquariumFishList); });
    user->SetNotiNewFish(false);
    // Sets the button's face at once from the time left, so it does not show the state of an
    // earlier visit.
    RefreshAutomaticTime(AquariumManager::instance()->AutoCollectSecondsLeft());
    FitAboveBanner();
    // A tap in the tank collects coins: no stick to steer with here.
    ShowJoystick(false);
}

// Undoes the hiding done in OnEnter; the sea needs the stick for steering.
void UIAquarium::OnExit() {
    ShowJoystick(true);
}

// The banner may come up after the screen opened (its load takes a moment).
void UIAquarium::Update() {
    // The row is laid out again only when the banner appears or goes, not on each frame.
    const bool banner = AdManager::IsInstance() && AdManager::instance()->IsShowBanner();
    if (banner != fittedToBanner) FitAboveBanner();
}

// Puts the three bottom buttons at one height: the usual row place, or higher if the banner
// reaches too far up. kRowBottom repeats the 150 that Build gives these buttons, so change them
// together.
void UIAquarium::FitAboveBanner() {
    constexpr float kRowBottom = 150.0f, kGap = 50.0f;  // the row's place over a phone's banner
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    if (!ui) return;
    fittedToBanner = AdManager::IsInstance() && AdManager::instance()->IsShowBanner();
    // The strip's height in screen pixels, in the canvas's units.
    engine::Canvas* canvas = ui->UICanvas();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!canvas || screenHeight <= 0.0f) return;
    // The banner's height is in pixels and the buttons' in canvas units. A canvas 1920 units high
    // on a 2400 pixel screen gives 0.8, so a 200 pixel banner takes 160 units.
    const float unitsPerPixel = canvas->rectTransform().rect().height / screenHeight;
    const float banner =
        fittedToBanner ? engine::sdk::Mediation::Get().GetAdaptiveBannerHeight(-1.0f) * unitsPerPixel : 0.0f;
    // In that example 160 + 50 = 210 lifts the row. With no banner the maximum is 150, and a
    // banner of 100 units or less leaves the row there too.
    const float bottom = std::max(kRowBottom, banner + kGap);
    for (engine::Button* button : {exitButton.Get(), fishUpgradeButton.Get(), autoCollectButton.Get()})
        if (button)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&button->transform()))
                rect->anchoredPosition.y = bottom;
}

void UIAquarium::ShowJoystick(bool shown) {
    if (UIJoystick* joystick = UIManager::IsInstance() ? UIManager::instance()->Joystick() : nullptr)
        joystick->gameObject().SetActive(shown);
}

// Minutes are not carried into hours: 65 seconds give "01: 05" and 3725 give "62: 05". The casts
// match %lld whatever type int64_t is on the platform.
std::string UIAquarium::AutomaticTimeText(int64_t sec) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld: %02lld", static_cast<long long>(sec / 60),
                  static_cast<long long>(sec % 60));
    return buffer;
}

// Zero or less means that collection is off: the countdown parts are hidden and the last time text
// is left as it was.
void UIAquarium::RefreshAutomaticTime(int64_t sec) {
    const bool running = sec > 0;
    if (engine::GameObject* o = autoCollectObject.Get()) o->SetActive(!running);
    if (engine::GameObject* o = collectingObject.Get()) o->SetActive(running);
    if (engine::GameObject* o = autoGauge.Get()) o->SetActive(running);
    if (running)
        if (engine::Text* t = collectingTime.Get()) t->text = AutomaticTimeText(sec);
}

// Picks the first enabled coin in the manager's order; disabled ones are passed over. The choice
// is made only at the call, so pointing at another coin takes a new call.
void UIAquarium::ActiveTutorialFinger(bool active) {
    engine::GameObject* finger = go_aquariumTutorialFinger.Get();
    if (!finger) return;
    FishCoin* coin = nullptr;
    if (active && AquariumManager::IsInstance())
        for (FishCoin* candidate : AquariumManager::instance()->Coins())
            if (candidate->isActiveAndEnabled()) {
                coin = candidate;
                break;
            }
    if (UIFollow* follow = finger->GetComponent<UIFollow>())
        follow->Initialize(coin ? &coin->transform() : nullptr);
    // With no coin to show, the finger stays hidden even when it was asked for.
    finger->SetActive(active && coin);
}

void UIAquarium::PlaceTutorialFocus(bool active, engine::Camera* coinsCamera) {
    // Done before the checks below, so the coins' camera is set or cleared even if the dim itself
    // cannot be moved.
    if (engine::UICameraLayer* layer = tutorialCoins.Get()) layer->camera = active ? coinsCamera : nullptr;
    engine::GameObject* focus = UIManager::IsInstance() ? UIManager::instance()->Focus() : nullptr;
    if (!focus) return;
    engine::Transform& dim = focus->transform();
    // This screen, or its ancestor that is a sibling of the focus background.
    engine::Transform* screen = &transform();
    while (screen && screen->parent() != dim.parent()) screen = screen->parent();
    // Sibling indices compare only under one parent. A null `screen` means no ancestor shares the
    // dim's parent, and `screen == &dim` means this screen lies inside the dim; neither can be
    // reordered.
    if (!screen || screen == &dim) return;
    if (active) {
        // Recorded only on the first activation. A repeated call would otherwise save the already
        // moved place and lose the original one.
        if (focusHome < 0) focusHome = dim.GetSiblingIndex();
        const int at = screen->GetSiblingIndex();
        // Taking the dim out shifts later siblings down by one, hence the two cases. Dim at 5 and
        // screen at 2: it goes to 2 and pushes the screen to 3. Dim at 1 and screen at 4: the
        // screen drops to 3, the dim goes to 3 and the screen ends at 4. Either way the dim is
        // directly under this screen.
        dim.SetSiblingIndex(dim.GetSiblingIndex() > at ? at : at - 1);
    } else if (focusHome >= 0) {
        // Back where the sea's tutorial expects it: over the sea screen.
        dim.SetSiblingIndex(focusHome);
        // Marks the dim as not moved, so the next activation records its place anew and a second
        // deactivation does nothing.
        focusHome = -1;
    }
}

// Labels

UIItem_FishGet* UIAquarium::CreateFishGet() {
    engine::GameObject* object =
        UIFactory::Create("Item_FishCoinGet", &transform(), Placement::Centered(0, 0, 160, 56));
    auto* item = object->AddComponent<UIItem_FishGet>();
    engine::Text* text = UIFactory::AddNumberText(*object, "+0", 44);
    text->color = Palette::Sun;
    item->text = text;
    // Scale zero is how an idle label is hidden; GenerateFishGetItem scales it up when it is used.
    object->transform().SetLocalScale(engine::Vec::Zero);
    return item;
}

// Reuses the label that has been idle longest and creates one only when none is left.
void UIAquarium::GenerateFishGetItem(const engine::Vector3& position, int add) {
    UIItem_FishGet* item = nullptr;
    while (!item && !fishGetItems.empty()) {
        item = fishGetItems.front().Get();
        // The entry is removed whether or not its handle still resolves, so labels destroyed
        // meanwhile drop out of the list and the loop ends.
        fishGetItems.erase(fishGetItems.begin());
    }
    if (!item) item = CreateFishGet();
    ::UIDebug* debug = UIManager::IsInstance() ? UIManager::instance()->UIDebug() : nullptr;
    // With the debug switch turning the UI off, the label stays at scale zero but still runs and
    // comes back to the list.
    if (!debug || debug->UIOnOff()) item->transform().SetLocalScale(engine::Vec::One);
    // The callback comes later, when this screen may be gone; the handle then gives null and
    // nothing is touched.
    engine::Handle<UIAquarium> self(this);
    item->Initialize(position, add, [self](UIItem_FishGet* done) {
        if (UIAquarium* screen = self.Get()) screen->ReturnFishGetItem(done);
    });
}

// The label must be given back once per use: a second entry for it could hand the same label to
// two coins.
void UIAquarium::ReturnFishGetItem(UIItem_FishGet* item) {
    item->transform().SetLocalScale(engine::Vec::Zero);
    fishGetItems.emplace_back(item);
}
