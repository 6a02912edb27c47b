/*
 * Checks what the player sees around the currency bar: icons that fly to the counters, the
 * counters' count-up, notices and alerts that time out, the bar's sorting layer, and the effect
 * pool the icons come from. A test raises something through the bar or the EffectManager, runs
 * frames, and compares positions, texts and pool contents. Amounts are written to the save first
 * and reach the counters through a Refresh call. An icon goes from the pool into the scene and
 * back, so tests that count icons depend on what was returned before.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/Function.h"
#include "game/ui/Effect_Money.h"
#include "tests/game/ui/UITestScene.h"

namespace {

class CurrencyBar : public UITestScene {
protected:
    // The base SetUp has to run first, because it creates ui and canvas. The source sits 300 units
    // below the canvas centre, away from the counters the icons fly to.
    void SetUp() override {
        UITestScene::SetUp();
        global = ui->UIGlobal();
        ASSERT_NE(global, nullptr);
        source = UIFactory::Create("RewardSource", canvas, UIFactory::Placement::Centered(0, -300, 80, 80));
    }
    // Lists icons in flight only: a returned icon is inactive in the pool, and the search passes
    // over it.
    std::vector<Effect_Money*> FlyingIcons() const {
        return engine->scene().FindObjectsOfType<Effect_Money>();
    }
    std::string MoneyText() const { return global->moneyText->text; }

    UIGlobal* global = nullptr;
    engine::GameObject* source = nullptr;
};

struct IconCase {
    bool gem;
    int quantity;
    int icons;
};

}  // namespace

TEST_F(CurrencyBar, IconCountsFollowTheQuantity) {
    // Money gives one icon per full hundred, at least one for a positive amount and at most 50:
    // 250 gives 2, 99 gives 1, and 12000 would give 120 but stops at 50. Gems give one icon each
    // up to the same limit, so 80 gives 50. Zero gives none.
    const IconCase cases[] = {{false, 250, 2}, {false, 99, 1}, {false, 12000, 50}, {false, 0, 0},
                              {false, 1, 1},   {true, 7, 7},   {true, 80, 50},     {true, 0, 0}};
    for (const IconCase& c : cases) {
        SCOPED_TRACE((c.gem ? "gems " : "money ") + std::to_string(c.quantity));
        if (c.gem)
            global->GenerateGemEffect(c.quantity, &source->transform(), nullptr, 0.01f, true, false);
        else
            global->GenerateMoneyEffect(c.quantity, &source->transform(), nullptr, 0.01f, true, false);
        EXPECT_EQ(static_cast<int>(FlyingIcons().size()), c.icons);
        // Sends this row's icons back by hand, otherwise the next row would count them as its own.
        for (Effect_Money* icon : FlyingIcons()) icon->ReturnEffect();
    }
}

TEST_F(CurrencyBar, EachIconWaitsItsIndexTimesTheDelayAndOnlyTheFirstCallsBack) {
    int arrivals = 0;
    global->GenerateMoneyEffect(
        400, &source->transform(), [&arrivals] { ++arrivals; }, 0.05f, false, false);
    std::vector<Effect_Money*> icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 4u);
    std::vector<engine::Vector3> startAt;
    for (Effect_Money* icon : icons) startAt.push_back(icon->transform().position());
    // A value of -1 marks an icon that has not moved yet. The loop below stores the first frame
    // time at which an active icon is more than 0.001 from its start, and later frames leave that
    // value alone.
    std::vector<float> movedAt(icons.size(), -1.0f);
    float begin = engine::Time::time();
    for (int frame = 0; frame < 120; ++frame) {
        engine->RunFrame();
        for (size_t i = 0; i < icons.size(); ++i)
            if (movedAt[i] < 0 && icons[i]->gameObject().activeSelf() &&
                glm::length(icons[i]->transform().position() - startAt[i]) > 1e-3f)
                movedAt[i] = engine::Time::time() - begin;
    }
    for (float t : movedAt) ASSERT_GE(t, 0.0f);
    // Icon 3 waits 3 x 0.05 = 0.15 s longer than icon 0. Movement is noticed only at frame ends,
    // so the tolerance is about one and a half frames.
    EXPECT_NEAR(movedAt[3] - movedAt[0], 0.15f, 0.025f);
    EXPECT_NEAR(movedAt[1] - movedAt[0], 0.05f, 0.025f);
    EXPECT_EQ(arrivals, 1);
    // All of them landed and went back to the pool.
    EXPECT_TRUE(FlyingIcons().empty());
    EXPECT_EQ(EffectManager::instance()->Pool(EffectType::UIFlyMoney).size(), 4u);
}

TEST_F(CurrencyBar, AScatteredIconFromTheWorldEndsOnTheCounter) {
    engine::GameObject* camera = engine->scene().CreateGameObject("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition(engine::Vector3(0, 0, -10));
    engine::GameObject* boat = engine->scene().CreateGameObject("Boat");
    bool arrived = false;
    engine::Vector3 landedAt(0.0f);
    // Declared before the call because the callback captures it by reference. It is filled in only
    // after the call returns, which works as long as the callback runs in a later frame.
    Effect_Money* icon = nullptr;
    global->GenerateMoneyEffect(
        50, &boat->transform(),
        [&] {
            arrived = true;
            // The position is taken at the moment of arrival, since an icon that goes back to the
            // pool is moved under the EffectManager.
            landedAt = icon->transform().position();
        },
        0.0f, true, true);
    ASSERT_EQ(FlyingIcons().size(), 1u);
    icon = FlyingIcons()[0];
    EXPECT_EQ(icon->Process(), 0);
    engine->RunSeconds(2.0f);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(icon->Process(), 3);
    EXPECT_LT(glm::length(landedAt - global->moneyTarget->position()), 0.5f);
}

TEST_F(CurrencyBar, ASecondRefreshCountsOnFromTheValueShownAndEndsOnTheSavedValue) {
    save->SetMoney(1000);
    global->RefreshGold();
    // Stops partway through the count-up, so the second refresh has a value between 0 and 1000 to
    // go on from.
    engine->RunSeconds(0.1f);
    int shown = global->CurMoney();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1000);
    EXPECT_EQ(MoneyText(), Function::GroupDigits(shown));

    save->SetMoney(2000);
    global->RefreshGold();
    EXPECT_EQ(global->PrevMoney(), shown);
    engine->RunFrame();
    // The share of the count that one frame covers. With 300 shown and a share of 0.05, the next
    // value would be floor(300 + 1700 x 0.05) = 385.
    float step = 0.016666f / UIGlobal::MoneyCountSeconds;
    EXPECT_EQ(global->CurMoney(), static_cast<int>(std::floor(shown + (2000.0f - shown) * step)));
    engine->RunSeconds(0.35f);
    EXPECT_EQ(global->CurMoney(), 2000);
    EXPECT_EQ(MoneyText(), "2,000");
    EXPECT_FALSE(global->IsCountingMoney());
}

TEST_F(CurrencyBar, GemsCountUpInATenthOfASecond) {
    save->SetGem(30);
    global->RefreshGem();
    EXPECT_TRUE(global->IsCountingGem());
    engine->RunSeconds(0.12f);
    EXPECT_EQ(global->CurGem(), 30);
    EXPECT_EQ(global->gemText->text, "30");
    EXPECT_FALSE(global->IsCountingGem());
}

TEST_F(CurrencyBar, AnUnchangedValueIsWrittenAtOnceWithoutACountUp) {
    // Text that no refresh would produce, so a "0" afterwards proves the label was written even
    // though the saved and shown values are equal.
    global->moneyText->text = "stale";
    global->gemText->text = "stale";
    global->RefreshGold();
    global->RefreshGem();
    EXPECT_EQ(MoneyText(), "0");
    EXPECT_EQ(global->gemText->text, "0");
    EXPECT_FALSE(global->IsCountingMoney());
    EXPECT_FALSE(global->IsCountingGem());
}

TEST_F(CurrencyBar, ANoticeRaisedWhilePlayingStartsItsAnimationAgain) {
    UINotice* notice = global->notification_noMoney.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->gameObject().activeSelf());
    global->NotifyNoMoney();
    engine->RunSeconds(1.0f);
    EXPECT_TRUE(notice->IsPlaying());
    // Has to be read before the second call, which sets Elapsed back to zero.
    float firstRunElapsed = notice->Elapsed();
    global->NotifyNoMoney();
    EXPECT_NEAR(notice->Elapsed(), 0.0f, 1e-4f);
    EXPECT_GT(firstRunElapsed, 0.9f);
    engine->RunSeconds(1.0f);  // the first animation would be over by now
    EXPECT_TRUE(notice->gameObject().activeSelf());
    // By now 1.8 s have passed since the second raise. The notice was still up after 1.0 s, so one
    // run has to last longer than that and end within 1.8 s.
    engine->RunSeconds(0.8f);
    EXPECT_FALSE(notice->gameObject().activeSelf());
    EXPECT_FALSE(notice->IsPlaying());
}

TEST_F(CurrencyBar, ANoticeRaisedBeforeItsFirstFrameRisesFromItsOwnPlace) {
    // Built hidden, the notice has never run a frame when the first purchase falls short.
    UINotice* notice = global->notification_noMoney.Get();
    ASSERT_NE(notice, nullptr);
    auto& rect = static_cast<engine::RectTransform&>(notice->transform());
    // A copy, because the rise changes anchoredPosition itself.
    const engine::Vector2 home = rect.anchoredPosition;
    ASSERT_GT(home.y, 100.0f);  // above the boat, not in the middle of the screen
    global->NotifyNoMoney();
    EXPECT_NEAR(rect.anchoredPosition.x, home.x, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, home.y, 1e-3f);
    engine->RunSeconds(0.8f);
    EXPECT_GT(rect.anchoredPosition.y, home.y + 5.0f);
    EXPECT_LT(rect.anchoredPosition.y, home.y + 50.0f);
    engine->RunSeconds(1.0f);
    // The second time it starts from its place again, not from where the first rise ended.
    global->NotifyNoMoney();
    EXPECT_NEAR(rect.anchoredPosition.y, home.y, 1e-3f);
}

TEST_F(CurrencyBar, AnAlertRaisedAgainRestartsItsTime) {
    UIAlret* alret = global->uiAlrets[ToInt(AlretType::NoSpace)].Get();
    ASSERT_NE(alret, nullptr);
    EXPECT_FALSE(alret->gameObject().activeSelf());  // Initialize hid it
    global->Alret(AlretType::NoSpace);
    engine->RunSeconds(1.0f);
    global->Alret(AlretType::NoSpace);
    EXPECT_FLOAT_EQ(alret->CurTime(), 0.0f);
    engine->RunSeconds(1.0f);
    EXPECT_TRUE(alret->gameObject().activeSelf());
    // The alert has now run for 1.0 s plus its full time since the restart, so it must be hidden.
    engine->RunSeconds(alret->time);
    EXPECT_FALSE(alret->gameObject().activeSelf());
}

TEST_F(CurrencyBar, SortingGivesTheBarItsOwnLayerAndTakesItBack) {
    global->ActiveSorting(true, 100);
    auto* layer = global->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->overrideSorting);
    EXPECT_EQ(layer->renderOrder(), 100);
    // Switching sorting off has to remove the Canvas component, not just clear its override.
    global->ActiveSorting(false, 100);
    EXPECT_EQ(global->gameObject().GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(CurrencyBar, AnEffectReturnedTwiceIsHeldOnceAndThePoolIsFirstInFirstOut) {
    EffectManager* effects = EffectManager::instance();
    Effect* first = effects->GenerateEffect(EffectType::UIFlyMoney);
    Effect* second = effects->GenerateEffect(EffectType::UIFlyMoney);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    first->ReturnEffect();
    // The second return must change nothing. If it queued the object again, the pool would hold
    // three entries, and two later callers could be given the same effect.
    first->ReturnEffect();
    second->ReturnEffect();
    std::vector<engine::GameObject*> pool = effects->Pool(EffectType::UIFlyMoney);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[0], &first->gameObject());
    EXPECT_EQ(pool[1], &second->gameObject());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &effects->transform());

    // The first effect returned is the first handed out again, active once more, which leaves only
    // the second in the pool.
    Effect* again = effects->GenerateEffect(EffectType::UIFlyMoney);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(effects->Pool(EffectType::UIFlyMoney).size(), 1u);
}

TEST_F(CurrencyBar, ATimedEffectReturnsItselfAfterItsTime) {
    EffectManager* effects = EffectManager::instance();
    Effect* splash = effects->GenerateEffect(EffectType::WaterSplash_Small);
    ASSERT_NE(splash, nullptr);
    ASSERT_GT(splash->time, 0.0f);
    splash->Initialize({});
    engine->RunSeconds(splash->time * 0.5f);
    EXPECT_TRUE(splash->gameObject().activeSelf());
    // Completes the effect's time and adds 0.05 s, about three frames, so that rounding to whole
    // frames cannot leave it active.
    engine->RunSeconds(splash->time * 0.5f + 0.05f);
    EXPECT_FALSE(splash->gameObject().activeSelf());
    EXPECT_EQ(effects->Pool(EffectType::WaterSplash_Small).size(), 1u);
    EXPECT_EQ(effects->GenerateEffect(EffectType::UIFlyAquariumMoney), nullptr);  // a slot only
}
