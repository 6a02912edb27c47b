// Sections: counters, notices and alerts, sorting, flying icons.

#include "game/ui/UIGlobal.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/core/Function.h"
#include "game/save/UserDataManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/EffectManager.h"
#include "game/ui/Effect_Money.h"
#include "game/ui/SpriteManager.h"

namespace {
// With no save manager the balance reads as 0, so the counters can be filled in before a save
// exists.
int SavedMoney() {
    UserDataManager* save = UserDataManager::instance();
    return save ? save->Money() : 0;
}
int SavedGem() {
    UserDataManager* save = UserDataManager::instance();
    return save ? save->Gem() : 0;
}
// One step of a count-up: floor of the single-precision interpolation.
int CountValue(int prev, int next, float elapsed, float duration) {
    // The clamp matters on the last step, which overshoots the duration. Halfway through a count
    // from 100 to 200, nine steps give 0.149994 of 0.3 s, and the floor turns 149.998 into 149.
    float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    float value = static_cast<float>(prev) + (static_cast<float>(next) - static_cast<float>(prev)) * t;
    return static_cast<int>(std::floor(value));
}
// About a sixtieth of a second. Eighteen steps reach 0.299988, just short of 0.3, so the money
// count ends on its 19th step; the gem count, at 0.1 s, ends on its 7th.
constexpr float CountStep = 0.016666f;
}  // namespace

void UIGlobal::Initialize() {
    gameObject().SetActive(true);  // built hidden, so start-up screens show no counters
    // Both values start equal to the saved one, so the refreshes below find no difference and
    // write the number at once instead of counting up from 0.
    prevMoney = curMoney = SavedMoney();
    prevGem = curGem = SavedGem();
    RefreshGold();
    RefreshGem();
    for (const auto& alret : uiAlrets)
        if (UIAlret* a = alret.Get()) a->Initialize();
}

// Counters.

void UIGlobal::Write(const engine::Handle<engine::Text>& text, int value) {
    if (engine::Text* t = text.Get()) t->text = Function::GroupDigits(value);
}

void UIGlobal::RefreshGold() {
    // The count starts from the number on screen. If a count from 100 to 200 has reached 149 when
    // the saved value becomes 300, the new one runs from 149 to 300 without a jump.
    prevMoney = curMoney;
    int next = SavedMoney();
    if (next == prevMoney) {
        Write(moneyText, next);
        return;
    }
    // The running count has to stop first, or two coroutines would write different numbers into
    // the same text.
    StopRoutine(moneyRoutine);
    moneyRoutine = StartRoutine(SyncGold(prevMoney, next));
}

void UIGlobal::RefreshGem() {
    prevGem = curGem;
    int next = SavedGem();
    if (next == prevGem) {
        Write(gemText, next);
        return;
    }
    StopRoutine(gemRoutine);
    gemRoutine = StartRoutine(SyncGem(prevGem, next));
}

// Both ends are taken by value and stay fixed for the whole count, while curMoney changes at each
// step. The wait comes first, so the text first changes one step after the start.
engine::Routine UIGlobal::SyncGold(int prev, int next) {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForSeconds(CountStep);
        elapsed += CountStep;
        // Kept up to date during the count because RefreshGold takes its next starting point from
        // here.
        curMoney = CountValue(prev, next, elapsed, MoneyCountSeconds);
        Write(moneyText, curMoney);
        if (elapsed >= MoneyCountSeconds) {
            // A float cannot hold every integer above 16,777,216, so the interpolated end may be
            // slightly off; the text gets the exact integer instead.
            Write(moneyText, next);
            co_return;
        }
    }
}

engine::Routine UIGlobal::SyncGem(int prev, int next) {
    float elapsed = 0.0f;
    while (true) {
        co_await engine::WaitForSeconds(CountStep);
        elapsed += CountStep;
        curGem = CountValue(prev, next, elapsed, GemCountSeconds);
        Write(gemText, curGem);
        if (elapsed >= GemCountSeconds) {
            Write(gemText, next);
            co_return;
        }
    }
}

bool UIGlobal::IsCountingMoney() const {
    // SyncGold ends without clearing the handle, so a set handle alone does not mean a count is
    // running; the scene's scheduler has to confirm it.
    return moneyRoutine && gameObject().scene().Routines().IsRunning(moneyRoutine);
}

bool UIGlobal::IsCountingGem() const {
    return gemRoutine && gameObject().scene().Routines().IsRunning(gemRoutine);
}

// Notices and alerts.

void UIGlobal::NotifyNoMoney() {
    if (UINotice* notice = notification_noMoney.Get()) notice->Play();
}

void UIGlobal::NotifyNoGem() {
    if (UINotice* notice = notification_noGem.Get()) notice->Play();
}

void UIGlobal::Alret(AlretType alretType) {
    int index = ToInt(alretType);
    // The enum value is used as an array index, so a value outside the table is dropped before the
    // cast to size_t.
    if (index < 0 || index >= AlretTypeCount) return;
    if (UIAlret* alret = uiAlrets[static_cast<size_t>(index)].Get()) alret->StartAlret();
}

// Sorting.

void UIGlobal::ActiveSorting(bool active, int sort) {
    engine::GameObject& object = gameObject();
    engine::Canvas* canvas = object.GetComponent<engine::Canvas>();
    if (active) {
        // A repeated call with active set reuses the canvas and changes just its order.
        if (!canvas) canvas = object.AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = sort;
        // The counters stay tappable above the popup (a canvas layer takes touches only with a raycaster).
        if (!object.GetComponent<engine::GraphicRaycaster>()) object.AddComponent<engine::GraphicRaycaster>();
        return;
    }
    // The raycaster goes before the canvas it works on. With neither present, switching off does
    // nothing.
    if (auto* raycaster = object.GetComponent<engine::GraphicRaycaster>())
        object.scene().DestroyImmediate(raycaster);
    if (canvas) object.scene().DestroyImmediate(canvas);
}

// Flying icons.

int UIGlobal::MoneyIconCount(int quantity) {
    if (quantity <= 0) return 0;
    if (quantity < 100) return 1;
    // Integer division drops the remainder: 199 gives 1 icon, 250 gives 2, and the cap is reached
    // at 5000.
    return std::min(50, quantity / 100);
}

int UIGlobal::GemIconCount(int quantity) {
    return quantity <= 0 ? 0 : std::min(50, quantity);
}

void UIGlobal::GenerateMoneyEffect(int quantity, engine::Transform* start, std::function<void()> arriveAction,
                                   float delay, bool scatter, bool worldToUI) {
    GenerateIcons(MoneyIconCount(quantity), start, moneyTarget.Get(), std::move(arriveAction), delay, scatter,
                  worldToUI, false);
}

void UIGlobal::GenerateGemEffect(int quantity, engine::Transform* start, std::function<void()> arriveAction,
                                 float delay, bool scatter, bool worldToUI) {
    GenerateIcons(GemIconCount(quantity), start, gemTarget.Get(), std::move(arriveAction), delay, scatter,
                  worldToUI, true);
}

void UIGlobal::GenerateIcons(int count, engine::Transform* start, engine::Transform* end,
                             std::function<void()> arriveAction, float delay, bool scatter, bool worldToUI,
                             bool gem) {
    // With nothing to fly there is no sound and arriveAction does not run, so a caller must not
    // wait for it after a quantity of 0.
    if (count <= 0) return;
    SpriteManager* sprites = SpriteManager::instance();
    std::shared_ptr<engine::Sprite> sprite =
        sprites ? (gem ? sprites->GemSprite : sprites->MoneySprite) : nullptr;
    EffectManager* effects = EffectManager::instance();
    if (!effects) return;
    SoundManager::Play(GameSound::CoinFly);
    for (int i = 0; i < count; ++i) {
        Effect* effect = effects->GenerateEffect(EffectType::UIFlyMoney);
        // Icons already launched keep flying when a later one cannot be made.
        if (!effect) return;
        // Each icon rings as it reaches the counter (a quick run of them is one ring).
        std::function<void()> action = [first = i == 0, arriveAction] {
            SoundManager::Play(GameSound::CoinLand);
            if (first && arriveAction) arriveAction();
        };
        // The wait is passed as a negative number: with a delay of 0.05, icon 3 gets -0.15, while
        // icon 0 gets zero and leaves at once.
        effect->Initialize(
            UIParameters{start, end, action, -(static_cast<float>(i) * delay), scatter, worldToUI, sprite});
    }
}
