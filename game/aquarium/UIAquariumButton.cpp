/*
 * Puts the aquarium's entry button on the sea HUD and moves the money stacked up by the aquarium
 * into the player's balance. Install builds the widgets and fills the component's handles, so it
 * comes before Initialize, which wires the tap. OnEnter then starts the payout loop, sets the
 * new-fish notice and, at the right stage, points the tutorial at the button; OnExit stops the
 * loop. A tap undoes the tutorial highlight and changes to the Aquarium step. The stacked money
 * and the new-fish flag live in UserDataManager, and the aquarium screen clears that flag on
 * entry.
 */
#include "game/aquarium/UIAquariumButton.h"

#include "engine/core/Time.h"
#include "game/core/Function.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/services/EconomyLedger.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/Tween.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"

using UIFactory::Placement;
namespace Palette = UIFactory::Palette;

namespace {
// Offsets run from the parent's top right corner: negative values go inward, while the badges'
// {12, 12} lets them stick out over the button's corner.
Placement TopRight(engine::Vector2 position, engine::Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = engine::Vector2(1.0f, 1.0f);
    p.position = position;
    p.size = size;
    return p;
}

// Tutorial and Click both ask this, so the highlight is removed under the same test that put it
// up.
bool IsTutorialStage() {
    return !UserDataManager::instance()->TutorialAquarium() &&
           Session::instance()->CurrentStageNo_Real() == 2;
}
}  // namespace

UIAquariumButton* UIAquariumButton::Install(engine::GameObject& panel) {
    // A second call on the same panel returns the component already there, so the widgets are not
    // built twice.
    if (auto* existing = panel.GetComponent<UIAquariumButton>()) return existing;
    auto* component = panel.AddComponent<UIAquariumButton>();
    // Below the currency bar and the stage bar, across from the option button.
    engine::GameObject* body =
        UIFactory::Create("AquariumButton", &panel.transform(), TopRight({-24, -236}, {128, 128}));
    UIFactory::AddBorderedPanel(*body, Palette::Lagoon, Palette::Foam, 36.0f, 5.0f);
    component->button = body->AddComponent<engine::Button>();
    engine::GameObject* fish =
        UIFactory::Create("Fish", &body->transform(), Placement::Centered(0, 10, 84, 84));
    UIFactory::AddImage(*fish, UIFactory::Shared::FishSilhouette(84), Palette::Sun)->raycastTarget = false;
    auto* animator = fish->AddComponent<engine::Animator>();
    // Swings 4 degrees to each side over two seconds. The last key equals the first, so the loop
    // closes without a jump.
    engine::AnimationClip calm{FishClip, 2.0f, true, {}};
    calm.Add("", engine::AnimatedProperty::LocalEulerAngles,
             {{0.0f, engine::Vector3(0, 0, -4)},
              {1.0f, engine::Vector3(0, 0, 4)},
              {2.0f, engine::Vector3(0, 0, -4)}});
    // The same swing, wider and four times as fast: 14 degrees in a half-second loop.
    // RefreshNotiNew picks it while there is a new fish.
    engine::AnimationClip eager{NewFishClip, 0.5f, true, {}};
    eager.Add("", engine::AnimatedProperty::LocalEulerAngles,
              {{0.0f, engine::Vector3(0, 0, -14)},
               {0.25f, engine::Vector3(0, 0, 14)},
               {0.5f, engine::Vector3(0, 0, -14)}});
    animator->AddClip(calm);
    animator->AddClip(eager);
    animator->defaultClip = FishClip;
    component->fishAnimation = animator;
    engine::GameObject* label = UIFactory::Create("Label", &body->transform(), Placement::Bottom(4, 124, 36));
    // The word is wider than the button at its full size in the bold face: it shrinks to fit.
    engine::Text* word = UIFactory::AddNumberText(*label, "AQUARIUM", 22);
    word->resizeTextForBestFit = true;
    word->resizeTextMinSize = 14;
    word->resizeTextMaxSize = 22;

    engine::GameObject* fresh =
        UIFactory::Create("Noti_New", &body->transform(), TopRight({12, 12}, {48, 48}));
    UIFactory::AddImage(*fresh, UIFactory::Shared::Circle(48), Palette::Coral)->raycastTarget = false;
    engine::GameObject* mark = UIFactory::Create("Mark", &fresh->transform(), Placement::Stretch());
    UIFactory::AddNumberText(*mark, "NEW", 16);
    component->noti_New = fresh;
    engine::GameObject* full =
        UIFactory::Create("Noti_Full", &body->transform(), TopRight({12, 12}, {48, 48}));
    UIFactory::AddImage(*full, UIFactory::Shared::Circle(48), Palette::Sun)->raycastTarget = false;
    component->noti_Full = full;

    // A child of the panel rather than of the button body, placed below the button, so it is not
    // part of the tap area.
    engine::GameObject* get =
        UIFactory::Create("GetText", &panel.transform(), TopRight({-8, -372}, {180, 56}));
    component->getText = UIFactory::AddNumberText(*get, "+0", 40);
    component->getText->color = Palette::Sun;
    auto* pop = get->AddComponent<TweenScale>();
    pop->playAwake = false;
    pop->playTime = 0.25f;
    pop->startScale = engine::Vector3(0.4f);
    pop->endScale = engine::Vector3(1.0f);
    auto* alret = get->AddComponent<UIAlret_Tween>();
    alret->time = 1.6f;
    alret->tweens = {pop};
    component->getTextAlret = alret;
    component->getTextObject = get;
    // Hidden until PayOut has an amount to show.
    get->SetActive(false);
    return component;
}

void UIAquariumButton::Initialize() {
    // The listener keeps a handle, not `this`, so a tap arriving after the component is gone does
    // nothing.
    engine::Handle<UIAquariumButton> self(this);
    SetOnlyListener(button, [self] {
        if (UIAquariumButton* me = self.Get()) me->Click();
    });
    if (engine::GameObject* o = noti_Full.Get()) o->SetActive(false);
}

void UIAquariumButton::OnEnter() {
    // Before stage 2 the whole panel is switched off and no payout loop is started; money already
    // stacked stays in the save until a later entry.
    if (Session::instance()->CurrentStageNo_Real() < 2) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (engine::GameObject* o = getTextObject.Get()) o->SetActive(false);
    // A repeated OnEnter without OnExit would otherwise leave two loops running side by side.
    if (payoutRoutine) StopRoutine(payoutRoutine);
    payoutRoutine = StartRoutine(PayoutLoop());
    RefreshNotiNew();
    Tutorial();
}

void UIAquariumButton::OnExit() {
    if (engine::GameObject* o = noti_New.Get()) o->SetActive(false);
    if (payoutRoutine) StopRoutine(payoutRoutine);
    // Clearing the routine tells the next OnEnter that there is nothing to stop.
    payoutRoutine = {};
}

engine::Routine UIAquariumButton::PayoutLoop() {
    engine::Handle<UIAquariumButton> self(this);
    while (true) {
        // Pays before the first wait, so money stacked up during a visit to the tank arrives as
        // soon as the HUD opens.
        if (UIAquariumButton* me = self.Get()) me->PayOut();
        co_await engine::WaitForSeconds(PayoutInterval);
    }
}

// Empties the stack and credits the same amount. With 1500 stacked, the stack goes to 0 and 1500
// goes to the label, the ledger, the balance and the mission progress; an empty stack returns
// before anything is shown.
void UIAquariumButton::PayOut() {
    UserDataManager* user = UserDataManager::instance();
    const int stacked = user->AquariumStackMoney();
    if (stacked <= 0) return;
    // Lives to the end of the method, so it spans both the emptying above the label and the credit
    // below it. Keep both inside its scope.
    UserDataManager::Transaction together(*user);  // the stack moved into the balance
    // The amount was copied into `stacked` first; from here on the save no longer holds it.
    user->SetAquariumStackMoney(0);
    if (engine::GameObject* o = getTextObject.Get()) o->SetActive(true);
    if (engine::Text* t = getText.Get()) t->text = "+" + Function::GroupDigits(stacked);
    if (UIAlret* alret = getTextAlret.Get()) alret->StartAlret();
    Session* game = Session::instance();
    EconomyLedger::Earned(MoneySource::Aquarium, stacked);
    game->GetResource(PriceType::Money, stacked, EffectType::None, nullptr, true, true, 0.01f);
    game->Signals().MissionProgress.Raise(ExplainType::Mission_AquariumGold, stacked);
}

// Badge and animation follow one flag, so they cannot disagree. It is read only when called, which
// OnEnter does on each return to the sea from stage 2 on.
void UIAquariumButton::RefreshNotiNew() {
    const bool fresh = UserDataManager::instance()->NotiNewFish();
    if (engine::GameObject* o = noti_New.Get()) o->SetActive(fresh);
    if (engine::Animator* animator = fishAnimation.Get()) animator->Play(fresh ? NewFishClip : FishClip);
}

// Dims the screen, lifts the button over the dim and points the finger at it. Click undoes these
// three, so a step added here needs its counterpart there.
void UIAquariumButton::Tutorial() {
    if (!UserDataManager::instance()->Review() || !IsTutorialStage()) return;
    engine::Button* b = button.Get();
    if (!b) return;
    if (engine::GameObject* focus = UIManager::instance()->Focus()) focus->SetActive(true);
    Function::ActiveFocusUI(b->gameObject(), true);
    if (UIIndicator* indicator = UIIndicator::Get())
        indicator->GenerateTutorialFingerIndicator(&b->transform());
}

void UIAquariumButton::Click() {
    // While the power-up offer is open the tap is ignored, before control or scene is touched.
    if (UIInGame* hud = UIManager::instance()->GetUI<UIInGame>())
        if (engine::GameObject* offer = hud->UIPowerupItem.Get(); offer && offer->activeSelf()) return;
    // Control stays off for the whole visit; the aquarium's exit button gives it back.
    Sea::SetPlayerControl(false);
    if (IsTutorialStage())
        if (engine::Button* b = button.Get()) {
            Function::ActiveFocusUI(b->gameObject(), false);
            if (engine::GameObject* focus = UIManager::instance()->Focus()) focus->SetActive(false);
            if (UIIndicator* indicator = UIIndicator::Get())
                indicator->ReturnTutorialFingerIndicator(&b->transform());
        }
    auto middle = [] { Session::instance()->ChangeScene(GameStep::Aquarium); };
    // The scene changes in the middle of the transition and nothing is left to do at its end,
    // hence the empty second callback.
    if (::UITransition* transition = UIManager::instance()->UITransition())
        transition->SetTransition(middle, [] {});
    else
        middle();
}

// Gives null if the manager, the HUD, its panel or the installed component is absent, so callers
// have to check the result.
UIAquariumButton* UIAquariumButton::OnHud() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    engine::GameObject* panel = hud ? hud->UIAquariumButton.Get() : nullptr;
    return panel ? panel->GetComponent<UIAquariumButton>() : nullptr;
}
