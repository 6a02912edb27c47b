// The catch HUD: the load gauge's colours and text, the big gauge's percentage, the stage
// bar's stars, the mission badge, and the pooled items.

#include "SeaFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/ui/SpriteManager.h"
#include "game/ui/UIAlret.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIGlobal.h"

// The cases sit on the edges of the colours: 6/10 is still green, 7/10 is exactly seventy percent
// and already orange, and 12/10 is treated like a full load. Their order also takes the gauge from
// red back down to green, so each SetGauge call must switch off the colour of the call before it.
TEST_F(SeaTest, TheLoadGaugeIsGreenBelowSeventyPercentOrangeBelowFullAndRedSayingFullWhenFull) {
    ASSERT_TRUE(Start());
    UIItem_SpaceGauge* gauge = Hud()->GetUISpace()->Item_SpaceGauge();
    struct Case {
        int cur, max;
        const char* shown;
        const char* text;  // empty: hidden
    };
    for (Case c : {Case{7, 10, "orange", "7/10"}, Case{10, 10, "red", "FULL"}, Case{12, 10, "red", "FULL"},
                   Case{6, 10, "green", "6/10"}, Case{0, 5, "green", "0/5"}}) {
        gauge->SetGauge(c.cur, c.max);
        const std::string shown = std::string(c.shown);
        EXPECT_EQ(gauge->img_greenGauge->gameObject().activeSelf(), shown == "green")
            << c.cur << "/" << c.max;
        EXPECT_EQ(gauge->img_orangeGauge->gameObject().activeSelf(), shown == "orange")
            << c.cur << "/" << c.max;
        EXPECT_EQ(gauge->img_redGauge->gameObject().activeSelf(), shown == "red") << c.cur << "/" << c.max;
        const bool textShown = std::string(c.text).size() > 0;
        EXPECT_EQ(gauge->txt_count->gameObject().activeSelf(), textShown);
        if (textShown) {
            EXPECT_EQ(gauge->txt_count->text, c.text);
        }
    }
    // The last case left the gauge at 0/5, so it is set again before its fill is read: 7 of 10
    // fills the orange image to 0.7.
    gauge->SetGauge(7, 10);
    EXPECT_FLOAT_EQ(gauge->img_orangeGauge->fillAmount(), 0.7f);
}

TEST_F(SeaTest, WithInfiniteCapacityTheLoadGaugeIsFullGreenWithTheCountOnly) {
    ASSERT_TRUE(Start());
    // The item must be registered before SetGauge runs. Without it, a load of 35 over a maximum of
    // 10 would be past full and show the red FULL of the previous test.
    Game()->RegistItem(ItemType::CapacityInfinity, {});
    UIItem_SpaceGauge* gauge = Hud()->GetUISpace()->Item_SpaceGauge();
    gauge->SetGauge(35, 10);
    EXPECT_TRUE(gauge->img_greenGauge->gameObject().activeSelf());
    EXPECT_FALSE(gauge->img_redGauge->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(gauge->img_greenGauge->fillAmount(), 1.0f);
    EXPECT_EQ(gauge->txt_count->text, "35");
}

TEST_F(SeaTest, TheBigGaugeShowsARoundedPercentageAndItsStars) {
    ASSERT_TRUE(Start());
    UIItem_FishingGaugeBig* big = Hud()->GetFishingGaugeBig(&Player()->transform());
    // 45.6 percent tells rounding from cutting off, which would give 45%. Ratio still answers with
    // the unrounded value.
    big->SetGauge(0.456f);
    EXPECT_EQ(big->GaugeText(), "46%");
    EXPECT_FLOAT_EQ(big->Ratio(), 0.456f);
    big->SetStar(2);
    EXPECT_EQ(big->ShownStars(), 2);
    EXPECT_FALSE(big->IsForceCatchShown());
    // A returned gauge goes to the idle pool, and the next request must hand out that same object.
    // The count of exactly one also shows that no other big gauge was lying idle.
    Hud()->ReturnFishingGauge(big);
    EXPECT_EQ(Hud()->IdleBigGauges(), 1u);
    EXPECT_EQ(Hud()->GetFishingGaugeBig(&Player()->transform()), big);  // pooled, not rebuilt
}

TEST_F(SeaTest, AStageStarPlaysItsTweenOnlyWhenItsThresholdIsFirstPassed) {
    ASSERT_TRUE(Start());
    UIStage* bar = Hud()->GetUIStage();
    // Tweens may already have played by the time the test starts, so it measures the growth from
    // these counts and not their absolute values.
    const int before[3] = {bar->StarTweenPlays(0), bar->StarTweenPlays(1), bar->StarTweenPlays(2)};
    // The first star's threshold is passed somewhere on the way to 0.7, and the later steps above
    // it must not play the tween again. The second star has to stay untouched up to 0.7.
    bar->SetGauge(0.4f);
    bar->SetGauge(0.5f);
    bar->SetGauge(0.6f);
    bar->SetGauge(0.7f);
    EXPECT_EQ(bar->StarTweenPlays(0), before[0] + 1);
    EXPECT_EQ(bar->StarTweenPlays(1), before[1]);
    // The rest of the way passes the other two thresholds once each. The repeated 1.0 checks that
    // staying at the end of the bar adds no further play.
    bar->SetGauge(0.8f);
    bar->SetGauge(1.0f);
    bar->SetGauge(1.0f);
    EXPECT_EQ(bar->StarTweenPlays(0), before[0] + 1);
    EXPECT_EQ(bar->StarTweenPlays(1), before[1] + 1);
    EXPECT_EQ(bar->StarTweenPlays(2), before[2] + 1);
    EXPECT_TRUE(bar->IsStarLit(2));
}

TEST_F(SeaTest, TheStageBarHidesPassedRewardsAndShowsEachBannerForItsReward) {
    ASSERT_TRUE(Start());
    UIStage* bar = Hud()->GetUIStage();
    StageReward money{PriceType::Money, 100}, gem{PriceType::Gem, 5};
    // Starting at 0.6 puts the bar past the first reward but short of the second, so only slot 0
    // is hidden. The two rewards given here belong to slots 1 and 2.
    bar->Initialize(0.6f, money, gem);
    EXPECT_FALSE(bar->IsRewardShown(0));
    EXPECT_TRUE(bar->IsRewardShown(1));
    EXPECT_TRUE(bar->IsRewardShown(2));
    // Slot 0 raises the half banner and slot 2 the full one. Raising the second must take down the
    // first, so the two are not on screen together.
    bar->DisableReward(0, true);
    EXPECT_TRUE(bar->congrats_half->IsShown());
    bar->DisableReward(2, true);
    EXPECT_FALSE(bar->congrats_half->IsShown());
    EXPECT_TRUE(bar->congrats_full->IsShown());
    // Banners leave by themselves, and five seconds and a little more is enough for the full one
    // to be gone.
    Seconds(5.1f);
    EXPECT_FALSE(bar->congrats_full->IsShown());
}

TEST_F(SeaTest, TheStageBarsRewardsShowTheCurrencyBarsOwnGemAndCoin) {
    ASSERT_TRUE(Start());
    UIStage* bar = Hud()->GetUIStage();
    UIGlobal* currency = UIManager::instance()->UIGlobal();
    ASSERT_NE(currency, nullptr);
    // Gives null both for a missing target and for a target without an Image, so the two
    // assertions below catch either case before the icons are compared.
    auto iconOf = [](engine::Transform* target) -> std::shared_ptr<engine::Sprite> {
        engine::Image* image = target ? target->gameObject().GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : nullptr;
    };
    const auto gemIcon = iconOf(currency->gemTarget.Get()), coinIcon = iconOf(currency->moneyTarget.Get());
    ASSERT_NE(gemIcon, nullptr);
    ASSERT_NE(coinIcon, nullptr);
    EXPECT_EQ(gemIcon, SpriteManager::instance()->GemSprite);
    StageReward money{PriceType::Money, 100}, gem{PriceType::Gem, 5};
    // Both orders are tried so that an icon tied to its slot, instead of to the reward's currency,
    // would fail in one of the passes.
    for (bool gemFirst : {false, true}) {
        bar->Initialize(0.0f, gemFirst ? gem : money, gemFirst ? money : gem);
        // The size is asserted because slots 1 and 2 are indexed right after it.
        ASSERT_EQ(bar->rewards.size(), 3u);
        EXPECT_EQ(bar->rewards[1]->sprite, gemFirst ? gemIcon : coinIcon);
        EXPECT_EQ(bar->rewards[2]->sprite, gemFirst ? coinIcon : gemIcon);
    }
    // Every other gem the game paints is the same picture too.
    const auto shared = UIFactory::Shared::Gem(64.0f);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(shared->texture, nullptr);
    ASSERT_NE(gemIcon->texture, nullptr);
    const engine::Texture& a = *shared->texture;
    const engine::Texture& b = *gemIcon->texture;
    ASSERT_EQ(a.width(), b.width());
    // Reads one pixel from the middle of each 16 by 16 block, at 8, 24, 40 and so on, which is
    // enough to tell two pictures apart without reading them whole. The small tolerance allows for
    // rounding of the colours.
    for (int y = 8; y < a.height(); y += 16)
        for (int x = 8; x < a.width(); x += 16) {
            engine::Color pa = a.GetPixel(x, y), pb = b.GetPixel(x, y);
            EXPECT_NEAR(pa.r, pb.r, 0.02f) << x << "," << y;
            EXPECT_NEAR(pa.b, pb.b, 0.02f) << x << "," << y;
        }
}

TEST_F(SeaTest, TheFullLoadAlertAndAStageBannerRaisedByOneCatchDoNotCoverEachOther) {
    ASSERT_TRUE(Start());
    UIStage* bar = Hud()->GetUIStage();
    UIAlret* alret = UIManager::instance()->UIGlobal()->uiAlrets[ToInt(AlretType::NoSpace)].Get();
    ASSERT_NE(alret, nullptr);
    // Screen rectangle of an element, as drawn.
    auto screenRect = [](const engine::Transform& element) {
        engine::Vector3 corners[4];
        // Four corners are reduced to their lowest and highest x and y, which gives an upright
        // rectangle whatever order the corners come in.
        static_cast<const engine::RectTransform&>(element).GetWorldCorners(corners);
        engine::Vector2 low(corners[0].x, corners[0].y), high = low;
        for (const engine::Vector3& c : corners) {
            low = glm::min(low, engine::Vector2(c.x, c.y));
            high = glm::max(high, engine::Vector2(c.x, c.y));
        }
        return std::pair{low, high};
    };
    // Reward 0 brings up the half banner and reward 2 the full one. The alert is raised again in
    // each pass, so it is measured together with both.
    for (int reward : {0, 2}) {
        SCOPED_TRACE(reward == 0 ? "GREAT!" : "PERFECT!");
        bar->DisableReward(reward, true);
        UIManager::instance()->UIGlobal()->Alret(AlretType::NoSpace);
        Seconds(0.5f);  // both have popped to their full size
        UICongrats* banner = reward == 0 ? bar->congrats_half.Get() : bar->congrats_full.Get();
        ASSERT_TRUE(banner->IsShown());
        ASSERT_TRUE(alret->gameObject().activeInHierarchy());
        auto [bannerLow, bannerHigh] = screenRect(banner->transform());
        auto [alretLow, alretHigh] = screenRect(alret->transform());
        // A collapsed rectangle would count as apart from nearly everything, so the alert must
        // have a real height before the comparison means anything.
        ASSERT_GT(alretHigh.y - alretLow.y, 10.0f);
        // Two rectangles are apart when one ends before the other begins on at least one axis.
        // Touching edges count as apart: an alert from 100 to 200 and a banner from 200 to 300 do
        // not cover each other.
        const bool apart = alretHigh.y <= bannerLow.y || alretLow.y >= bannerHigh.y ||
                           alretHigh.x <= bannerLow.x || alretLow.x >= bannerHigh.x;
        EXPECT_TRUE(apart) << "alert " << alretLow.y << ".." << alretHigh.y << ", banner " << bannerLow.y
                           << ".." << bannerHigh.y;
    }
}

TEST_F(SeaTest, TheMissionBadgeStaysHiddenWhileTheMissionPopupIsOpen) {
    ASSERT_TRUE(Start());
    UIManager::instance()->SetPopup(PopupType::Mission);
    // The request to show the badge is the same as the one further down; only the open popup makes
    // the result differ. It is repeated after the popup closes, so the test does not depend on the
    // badge coming back by itself.
    Hud()->ActiveMissionNotice(true);
    EXPECT_FALSE(Hud()->missionNotice->activeSelf());
    UIManager::instance()->SetPopup(PopupType::None);
    Hud()->ActiveMissionNotice(true);
    EXPECT_TRUE(Hud()->missionNotice->activeSelf());
    Hud()->ActiveMissionNotice(false);
    EXPECT_FALSE(Hud()->missionNotice->activeSelf());
}

TEST_F(SeaTest, AGainLabelRisesWithItsTextAndReturnsToItsPool) {
    ASSERT_TRUE(Start());
    // With the zones moved away, no new catch can take labels from the pool while they are being
    // counted.
    ClearSea();
    Seconds(1.0f);  // labels of earlier catches are back
    const size_t idle = Hud()->IdleFishGetItems();
    Hud()->GenerateFishGetItem(Player()->transform().position(), 1);
    // A label is taken from the pool if one is idle, so 3 becomes 2. From an empty pool a new one
    // is made and the count stays 0.
    EXPECT_EQ(Hud()->IdleFishGetItems(), idle > 0 ? idle - 1 : 0);
    std::vector<UIItem_FishGet*> labels;
    // Only enabled labels are in use; the others found under the HUD are skipped.
    for (UIItem_FishGet* item : Hud()->gameObject().GetComponentsInChildren<UIItem_FishGet>())
        if (item->enabled()) labels.push_back(item);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->Label(), "+1");
    Seconds(1.0f);
    // The label joins the pool when it is done, so the count returns to what it was. If the pool
    // began empty, it now holds the one label made here.
    EXPECT_EQ(Hud()->IdleFishGetItems(), std::max<size_t>(idle, 1));
}

// TutorialStepText gets the whole situation through its arguments, so this test needs no started
// game. Neighbouring cases change little: "sold" and "in the store" differ only in the open store.
// The last case has a full boat and money, so its empty caption can come only from the tutorial
// flag.
TEST(TutorialCaption, EachStepOfTheFirstStageSaysInWordsWhatToDoNext) {
    struct Case {
        const char* step;
        bool tutorial;
        int fishCount;
        bool loadFull;
        int money;
        bool storeOpen;
        const char* words;  // a part of the caption; "" for none
    } cases[] = {
        {"at the start", true, 0, false, 0, false, "Sail into the fish"},
        {"catching", true, 3, false, 0, false, "fill the boat"},
        {"boat full", true, 5, true, 0, false, "crane to sell"},
        {"sold", true, 0, false, 50, false, "UPGRADE store"},
        {"in the store", true, 0, false, 50, true, "Tap a green price"},
        {"tutorial over", false, 5, true, 50, false, ""},
    };
    for (const Case& c : cases) {
        const std::string text =
            UIInGame::TutorialStepText(c.tutorial, c.fishCount, c.loadFull, c.money, c.storeOpen);
        // The empty caption needs its own comparison, because searching for an empty string
        // succeeds in any text.
        if (*c.words) {
            EXPECT_NE(text.find(c.words), std::string::npos) << c.step << ": " << text;
        } else {
            EXPECT_EQ(text, "") << c.step;
        }
    }
}

TEST_F(SeaTest, TheTutorialCaptionShowsAtSeaInTheFirstStageAndNotAfterIt) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(CurStage()->Tutorial);
    // The caption is read after a couple of frames, both here and after the flag is cleared, to
    // give the HUD time to follow the stage.
    Steps(2);
    EXPECT_NE(Hud()->TutorialCaption().find("Sail into the fish"), std::string::npos)
        << Hud()->TutorialCaption();
    CurStage()->Tutorial = false;
    Steps(2);
    EXPECT_EQ(Hud()->TutorialCaption(), "");
}
