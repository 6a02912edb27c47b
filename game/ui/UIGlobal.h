#pragma once
// The always-visible currency bar: money and gem counters that count up to the saved
// values, the no-money and no-gem notices, the short alerts by AlretType, and the flying
// coin and gem icons that travel to the counters.

#include <array>
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/UIAlret.h"
#include "game/ui/UINotice.h"

class UIGlobal : public engine::Component {
public:
    static constexpr int AlretTypeCount = ::AlretTypeCount;
    static constexpr float MoneyCountSeconds = 0.3f;
    static constexpr float GemCountSeconds = 0.1f;

    // Scene-set.
    engine::Handle<engine::Transform> moneyTarget;  // where coins land: the money counter's icon
    engine::Handle<engine::Transform> gemTarget;
    engine::Handle<engine::Text> moneyText;
    engine::Handle<engine::Text> gemText;
    engine::Handle<UINotice> notification_noMoney;
    engine::Handle<UINotice> notification_noGem;
    std::array<engine::Handle<UIAlret>, AlretTypeCount> uiAlrets;  // element i for the AlretType of value i

    // Called by UIManager::Load: the counters start at the saved values.
    void Initialize();

    // Bring a counter to the saved value: at once when unchanged, else by a count-up that
    // starts from the value shown now.
    void RefreshGold();
    void RefreshGem();

    void NotifyNoMoney();
    void NotifyNoGem();
    void Alret(AlretType alretType);

    // Its own canvas layer above the popups (on) or back in the main layer (off).
    void ActiveSorting(bool active, int sort);

    // Flying icons: 1 icon for 1..99 money, else one per 100 (at most 50); one per gem (at
    // most 50). Icon i waits i * delay s; only the first carries `arriveAction`.
    void GenerateMoneyEffect(int quantity, engine::Transform* start, std::function<void()> arriveAction,
                             float delay, bool scatter, bool worldToUI);
    void GenerateGemEffect(int quantity, engine::Transform* start, std::function<void()> arriveAction,
                           float delay, bool scatter, bool worldToUI);
    static int MoneyIconCount(int quantity);
    static int GemIconCount(int quantity);

    // Queries.
    int CurMoney() const { return curMoney; }
    int PrevMoney() const { return prevMoney; }
    int CurGem() const { return curGem; }
    int PrevGem() const { return prevGem; }
    bool IsCountingMoney() const;
    bool IsCountingGem() const;

private:
    engine::Routine SyncGold(int prev, int next);
    engine::Routine SyncGem(int prev, int next);
    void GenerateIcons(int count, engine::Transform* start, engine::Transform* end,
                       std::function<void()> arriveAction, float delay, bool scatter, bool worldToUI,
                       bool gem);
    static void Write(const engine::Handle<engine::Text>& text, int value);

    int prevMoney = 0, curMoney = 0;
    int prevGem = 0, curGem = 0;
    engine::RoutineHandle moneyRoutine;
    engine::RoutineHandle gemRoutine;
};
