// The aquarium's screens: the automatic timer, the capacity gauge, the automatic and
// capacity popups, the fish cards, and the sea button's pay-out of stacked money.

#include "AquariumFixture.h"
#include "game/aquarium/UIAquariumButton.h"
#include "game/aquarium/UIItem_FishList.h"
#include "game/aquarium/UIPopup_Automatic.h"
#include "game/aquarium/UIPopup_CapacityUpgrade.h"
#include "game/aquarium/UIPopup_FishList.h"
#include "game/ui/UIInGame.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

// Covers both faces of the button: with seconds left it shows the countdown and its gauge, and
// with none it shows the offer to buy. Each refresh has to set all three objects, because the
// cases run one after another on the same screen.
TEST_F(AquariumTest, TheAutomaticTimerReadsMinutesAndSecondsOrOffersThePurchase) {
    ASSERT_TRUE(Start());
    struct Case {
        int64_t seconds;
        bool running;
        const char* text;
    };
    // 125 s is 2 x 60 + 5, so it reads "02: 05". 3600 s stays "60: 00" because minutes are not
    // carried into hours. Zero and a negative rest both count as not running.
    for (Case c : {Case{125, true, "02: 05"}, Case{59, true, "00: 59"}, Case{3600, true, "60: 00"},
                   Case{0, false, ""}, Case{-7, false, ""}}) {
        SCOPED_TRACE(c.seconds);
        Screen()->RefreshAutomaticTime(c.seconds);
        EXPECT_EQ(Screen()->autoCollectObject->activeSelf(), !c.running);
        EXPECT_EQ(Screen()->collectingObject->activeSelf(), c.running);
        EXPECT_EQ(Screen()->autoGauge->activeSelf(), c.running);
        // The empty texts of the two stopped cases are never compared, since the countdown is
        // hidden then.
        if (c.running) {
            EXPECT_EQ(Screen()->collectingTime->text, c.text);
        }
    }
}

namespace {
// One pixel of slack on each side absorbs rounding in the layout: with an outer left edge at 100,
// an inner one at 99 still passes and one at 98 does not.
bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
}
// Rectangles that only share an edge count as apart. A gap along one axis is enough, so side by
// side passes as well as one above the other.
bool Apart(const engine::Rect& a, const engine::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}
}  // namespace

TEST_F(AquariumTest, WhileCollectingTheAutoButtonShowsItsWordOverOneCountdownAndNothingElse) {
    ASSERT_TRUE(Start());
    EnterAquarium();
    Aquarium()->EnableAutomaticCollect();
    // The wall clock moves 29 s and one frame runs before the button is read. The assert below
    // makes sure that collecting has not run out, as the button would then show its other face.
    AdvanceClock(29);
    Frames(1);
    ASSERT_GT(Aquarium()->AutoCollectSecondsLeft(), 0);
    engine::Button* button = Screen()->autoCollectButton.Get();
    ASSERT_NE(button, nullptr);
    const engine::Rect face =
        engine::RectTransformUtility::ScreenRect(dynamic_cast<engine::RectTransform&>(button->transform()));
    std::vector<engine::Text*> texts;
    int pictures = 0;
    // Walks the button's whole subtree with a stack, starting at the button itself so that its own
    // face is counted among the pictures.
    std::vector<engine::Transform*> open = {&button->transform()};
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        // Skipping here also skips the children, because they are pushed only at the end of the
        // loop body.
        if (!at->gameObject().activeInHierarchy()) continue;
        if (auto* text = at->gameObject().GetComponent<engine::Text>();
            text && text->enabled() && !text->text.empty())
            texts.push_back(text);
        // An image that is nearly transparent (alpha 0.05 or less) does not count as something the
        // player sees.
        if (auto* image = at->gameObject().GetComponent<engine::Image>();
            image && image->enabled() && image->color.a > 0.05f)
            ++pictures;
        for (engine::Transform* child : at->Children()) open.push_back(child);
    }
    // This has to stop the test on failure: the lines below index both entries.
    ASSERT_EQ(texts.size(), 2u) << "the word and the time, no second label";
    // The walk's order depends on how the children are arranged, so the texts are sorted instead.
    // Digits sort before capital letters, which puts the countdown at 0 and "AUTO" at 1.
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->text < b->text; });
    EXPECT_EQ(texts[0]->text, UIAquarium::AutomaticTimeText(Aquarium()->AutoCollectSecondsLeft()));
    EXPECT_EQ(texts[1]->text, "AUTO");
    // The button's face and the countdown's window: no mark or ring besides.
    EXPECT_EQ(pictures, 2);
    const engine::Rect time = engine::RectTransformUtility::ScreenRect(texts[0]->rectTransform());
    const engine::Rect word = engine::RectTransformUtility::ScreenRect(texts[1]->rectTransform());
    EXPECT_TRUE(Within(time, face));
    EXPECT_TRUE(Within(word, face));
    EXPECT_TRUE(Apart(time, word));
    // Screen rectangles have their origin at the bottom left, so a larger y is higher. Apart alone
    // would also accept the two texts side by side.
    EXPECT_GE(word.y, time.y + time.height - 1) << "the word sits above the time";
}

// The change comes above 70 percent, not at it: 14 of 20 is exactly 0.70 and keeps the first
// image, 15 of 20 is 0.75 and brings the second. At 20 of 20 the count gives way to "FULL".
TEST_F(AquariumTest, TheCapacityGaugeChangesImageAt70PercentAndReadsFullAtTheTop) {
    // The table is written before Start, so that the game comes up with this capacity of 20.
    WriteAsset("Table/Table_Upgrade_AquariumCapacity.csv", "Lv,Ability,Price,PriceType\n0,20,0,Free\n");
    ASSERT_TRUE(Start());
    ASSERT_EQ(Aquarium()->MaxCoinCount(), 20);
    struct Case {
        int coins;
        const char* text;
        int image;
    };
    // Carried over from case to case, so only the missing coins are made: 14, then 1 more, then 5
    // more.
    int made = 0;
    for (Case c : {Case{14, "14/20", 0}, Case{15, "15/20", 1}, Case{20, "FULL", 2}}) {
        SCOPED_TRACE(c.coins);
        for (; made < c.coins; ++made) Aquarium()->GenerateCoin()->Initialize(nullptr, 1, true, false);
        UISpace_Aquarium* gauge = Screen()->UISpace();
        gauge->SetGauge();
        EXPECT_EQ(gauge->text->text, c.text);
        // Exactly one of the three images may be active, so the previous one must be switched off
        // as well.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(gauge->gauge[i]->gameObject().activeSelf(), i == c.image) << i;
    }
}

// A purchase runs for the time of the level held before it and only then raises the level: at
// level 0 it gives 30 minutes and leaves level 1. At the last level it still gives its 120
// minutes, and the level stays at 2.
TEST_F(AquariumTest, EachAutomaticPurchaseRunsItsLevelAndRaisesItUpToTheLast) {
    WriteAsset("Table/Table_AquariumAutomatic.csv", "Lv,Time\n0,30\n1,60\n2,120\n");
    ASSERT_TRUE(Start());
    auto* popup = UIManager::instance()->GetPopup<UIPopup_Automatic>();
    struct Case {
        int level;
        bool max;
        int minutes;
        int levelAfter;
    };
    // The order matters, since each case starts from the level that the one before left behind.
    // The assert on the level catches a break in that chain.
    for (Case c : {Case{0, false, 30, 1}, Case{1, false, 60, 2}, Case{2, true, 120, 2}}) {
        SCOPED_TRACE(c.level);
        ASSERT_EQ(User()->GetAquariumAutomaticLv(), c.level);
        UIManager::instance()->SetPopup(PopupType::AquariumAutomatic);
        EXPECT_EQ(popup->contentMax->activeSelf(), c.max);
        EXPECT_EQ(popup->content->activeSelf(), !c.max);
        // The last level has its own content with its own label, so the time is read from a
        // different text there.
        if (c.max) {
            EXPECT_EQ(popup->currentMaxTimeText->text, "120 Min");
        } else {
            EXPECT_EQ(popup->currentTimeText->text, std::to_string(c.minutes) + " Min");
        }
        popup->OnAdResult(0);  // an ad not watched to the end changes nothing
        EXPECT_EQ(User()->GetAquariumAutomaticLv(), c.level);
        popup->OnAdResult(1);
        // The table's Time is in minutes and the rest is in seconds, so 30 becomes 1800. No time
        // passes between the cases, so the second purchase giving 3600 and not 5400 shows that a
        // new run replaces the old rest and is not added to it.
        EXPECT_EQ(Aquarium()->AutoCollectSecondsLeft(), c.minutes * 60);
        EXPECT_EQ(User()->GetAquariumAutomaticLv(), c.levelAfter);
        EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::None);
    }
}

// The price and its type come from the row of the level being bought, not the one held: at level 0
// the popup asks for the 200 of row 1.
TEST_F(AquariumTest, TheCapacityUpgradeIsPaidByItsPriceTypeAndClosesAtTheTop) {
    WriteAsset("Table/Table_Upgrade_AquariumCapacity.csv",
               "Lv,Ability,Price,PriceType\n0,5,0,Free\n1,7.4,200,Money\n2,9,30,Gem\n");
    ASSERT_TRUE(Start());
    auto* popup = UIManager::instance()->GetPopup<UIPopup_CapacityUpgrade>();
    UIManager::instance()->SetPopup(PopupType::AquariumCapacityUpgrade);
    // Each text repeats the capacity on both sides of the slash; it is not a count of coins in the
    // tank. The 7.4 of level 1 shows and works as a whole 7.
    EXPECT_EQ(popup->currentCapacityText->text, "5/5");
    EXPECT_EQ(popup->nextCapacityText->text, "7/7");
    EXPECT_EQ(popup->priceText->text, "200");
    popup->ClaimByPrice();  // no money
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::AquariumCapacity), 0);
    // 250 is more than the price, so the 50 left over proves that only the price was taken.
    User()->SetMoney(250);
    popup->ClaimByPrice();
    EXPECT_EQ(User()->Money(), 50);
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::AquariumCapacity), 1);
    EXPECT_EQ(Aquarium()->MaxCoinCount(), 7);
    // The 50 money still held would also cover a price of 30, so the gems falling to 0 show that
    // the price type picks what is paid with.
    User()->SetGem(30);
    UIManager::instance()->SetPopup(PopupType::AquariumCapacityUpgrade);
    popup->ClaimByPrice();
    EXPECT_EQ(User()->Gem(), 0);
    EXPECT_EQ(Aquarium()->MaxCoinCount(), 9);
    UIManager::instance()->SetPopup(PopupType::AquariumCapacityUpgrade);  // no higher level: it closes itself
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(AquariumTest, AFishCardShowsItsLevelGaugeAbilitiesAndTheWayToBuyTheNextLevel) {
    // Five levels, 0 to 4. The second ability changes its type from 103 to 100 between levels 0
    // and 1, which is what turns the card's "+10" into "+10%" after the upgrade.
    WriteAsset("Table/Table_FishUpgrade.csv",
               "FishNo,Lv,Price,PriceType,AbilityType,Ability,AbilityType2,Ability2\n"
               "0,0,0,Free,0,6,103,10\n0,1,100,Money,0,8,100,10\n0,2,5,Gem,0,9,100,2.5\n"
               "0,3,300,Money,0,10,100,15\n0,4,400,Money,0,12,100,20\n");
    ASSERT_TRUE(Start());
    User()->NewAquariumFishData(FishType::Fish_01);
    auto* list = UIManager::instance()->GetPopup<UIPopup_FishList>();
    UIManager::instance()->SetPopup(PopupType::AquariumFishList);
    // Called directly because no frames run in this test. Without it the card of a newly kept fish
    // would still be locked, as it stays so until the popup has opened.
    list->OpenPopup();
    UIItem_FishList* card = list->Card(FishType::Fish_01);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(list->Cards().front(), card);  // the kept fish comes first
    EXPECT_TRUE(card->go_opened->activeSelf());
    // Saved levels count from 0 and the card counts from 1. The gauge follows the shown level: 1
    // of the table's 5 levels is a fifth.
    EXPECT_EQ(card->gaugeText->text, "Lv.1");
    EXPECT_FLOAT_EQ(card->gauge->fillAmount(), 1.0f / 5.0f);
    EXPECT_TRUE(card->adsButton->gameObject().activeSelf());  // 0 money against 100
    EXPECT_FALSE(card->upgradeButton->gameObject().activeSelf());
    EXPECT_EQ(card->abilityItems[0]->abilityText->text, "+6");
    EXPECT_EQ(card->abilityItems[1]->abilityText->text, "+10");  // capacity: no percent sign
    // Money equal to the price is already enough to swap the ad button for the paid one.
    User()->SetMoney(100);
    list->Refresh();
    EXPECT_TRUE(card->upgradeButton->gameObject().activeSelf());
    EXPECT_EQ(card->upgradeText->text, "100");
    card->UpgradeByPrice();
    EXPECT_EQ(User()->Money(), 0);
    EXPECT_EQ(User()->GetAquariumFishData(FishType::Fish_01)->fishLv, 1);
    // No Refresh is called after the purchase, so the upgrade has to update the card's texts
    // itself.
    EXPECT_EQ(card->gaugeText->text, "Lv.2");
    EXPECT_EQ(card->abilityItems[1]->abilityText->text, "+10%");  // fishing power
    // The first ability is the money the fish makes, now the 8 of the level 1 row.
    EXPECT_EQ(Aquarium()->GetGenerateMoney(FishType::Fish_01), 8);
}

TEST_F(AquariumTest, AbilityTextsFollowTheirKind) {
    ASSERT_TRUE(Start());
    struct Case {
        FishAbilityType type;
        float ability;
        const char* text;
    };
    // Capacity is a plain count, and the other named kinds take a percent sign. Whole values show
    // no decimals while 2.5 keeps its one, and a kind of None gives an empty text whatever its
    // value.
    for (Case c : {Case{FishAbilityType::CapacityUp, 10.0f, "+10"},
                   Case{FishAbilityType::FishingPowerUp, 10.0f, "+10%"},
                   Case{FishAbilityType::BoatSpeedUp, 2.5f, "+2.5%"},
                   Case{FishAbilityType::FishingRangeUp, 7.0f, "+7%"}, Case{FishAbilityType::None, 3.0f, ""}})
        EXPECT_EQ(UIItem_FishList::AbilityText(FishType::Fish_01, 0, c.type, c.ability), c.text)
            << EnumName(c.type);
}

TEST_F(AquariumTest, NewFishAreRevealedAtTheTopOfTheListAfterItOpens) {
    ASSERT_TRUE(Start());
    auto* list = UIManager::instance()->GetPopup<UIPopup_FishList>();
    // No fish has been kept yet, so the list holds cards for locked fish too.
    EXPECT_EQ(list->Cards().size(), 41u);
    EXPECT_TRUE(list->OpenList().empty());
    User()->NewAquariumFishData(FishType::Fish_07);
    UIManager::instance()->SetPopup(PopupType::AquariumFishList);
    UIItem_FishList* card = list->Card(FishType::Fish_07);
    // The card takes its place at the top already when the popup is set, before it is unlocked, so
    // the reveal happens where the player is looking.
    EXPECT_EQ(list->Cards().front(), card);
    EXPECT_FALSE(card->go_opened->activeSelf());  // still locked until the popup has opened
    Frames(30);
    EXPECT_TRUE(card->go_opened->activeSelf());
    EXPECT_TRUE(card->go_openEffect->activeSelf());
    EXPECT_EQ(list->OpenList(), std::vector<FishType>{FishType::Fish_07});
    Frames(260);  // the effect goes after 5 s
    EXPECT_FALSE(card->go_openEffect->activeSelf());
}

TEST_F(AquariumTest, TheSeaButtonPaysStackedMoneyWithinFiveSeconds) {
    ASSERT_TRUE(Start());
    User()->SetStageNo(1);  // the button shows from stage 2
    // The stage is kept in the save, and the restart brings the game up on the second stage with
    // the button in view.
    ASSERT_TRUE(Restart());
    UIAquariumButton* button = UIAquariumButton::OnHud();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject().activeInHierarchy());
    EXPECT_TRUE(button->IsPayoutRunning());
    // Read before the stack is filled, so the check measures the pay-out alone.
    const int money = User()->Money();
    User()->SetAquariumStackMoney(250);
    // At 0.02 s a frame this is 5.04 s, just over one full pay-out interval wherever in it the
    // money arrived.
    Frames(252);
    EXPECT_EQ(User()->AquariumStackMoney(), 0);
    EXPECT_EQ(User()->Money(), money + 250);
    EXPECT_EQ(button->getText->text, "+250");
}

TEST_F(AquariumTest, TheSeaButtonIsHiddenOnTheFirstStageAndLeadsIntoTheAquarium) {
    ASSERT_TRUE(Start());
    UIAquariumButton* button = UIAquariumButton::OnHud();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    User()->SetStageNo(1);
    User()->NewAquariumFishData(FishType::Fish_02);
    ASSERT_TRUE(Restart());
    // Fetched again because the earlier pointer belongs to the game that ended with the restart.
    button = UIAquariumButton::OnHud();
    EXPECT_TRUE(button->noti_New->activeSelf());
    button->Click();
    // The click leads through the scene change over several frames, unlike EnterAquarium, which
    // changes the scene directly.
    Frames(100);
    EXPECT_EQ(Game()->CurrentGameStep(), GameStep::Aquarium);
    EXPECT_TRUE(Game()->aquariumScene->activeSelf());
    EXPECT_FALSE(Game()->ingameScene->activeSelf());
    EXPECT_FALSE(User()->NotiNewFish());  // seen: the list opens by itself
    EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::AquariumFishList);
    // Back to sea through the exit button.
    UIManager::instance()->SetPopup(PopupType::None);
    Screen()->exitButton->onClick.Invoke();
    Frames(100);
    EXPECT_EQ(Game()->CurrentGameStep(), GameStep::InGame);
    EXPECT_TRUE(Game()->ingameScene->activeSelf());
    EXPECT_FALSE(Game()->aquariumScene->activeSelf());
}

TEST_F(AquariumTest, TheFirstVisitsArrowPointsAtACoinNotAtAButton) {
    ASSERT_TRUE(Start());
    User()->SetStageNo(1);  // the second stage, where the aquarium is first met
    User()->SetTutorialAquarium(false);
    // The last coin lies 200 s back, which gives the restart time away to make coins for.
    KeepFish(FishType::Fish_01, 200);
    ASSERT_TRUE(Restart());  // the coins of the time away are made at the start
    EnterAquarium();
    ASSERT_GT(Aquarium()->CurCoinCount(), 0);
    // The fish list, met first, closes: the tutorial's step is tapping a coin.
    UIManager::instance()->SetPopup(PopupType::AquariumFishList);
    Frames(2);
    UIManager::instance()->SetPopup(PopupType::None);
    Frames(30);
    engine::GameObject* finger = Screen()->go_aquariumTutorialFinger.Get();
    ASSERT_NE(finger, nullptr);
    ASSERT_TRUE(finger->activeInHierarchy());
    engine::Camera* camera = Aquarium()->aquariumCamera.Get();
    const engine::Vector3 arrow = finger->transform().position();  // UI positions are screen pixels
    // Starts far beyond any distance on the screen, so the check below fails if there is no coin
    // to measure.
    float nearest = 1e9f;
    for (FishCoin* coin : Aquarium()->Coins()) {
        // Coins live in the tank's world and the arrow on the screen, so the coin is projected
        // first. Only x and y are compared, as the depths have nothing in common.
        const engine::Vector3 seen = camera->WorldToScreenPoint(coin->transform().position());
        nearest = std::min(nearest,
                           glm::distance(engine::Vector2(seen.x, seen.y), engine::Vector2(arrow.x, arrow.y)));
    }
    EXPECT_LT(nearest, 140.0f) << "the arrow hangs just over a coin";
    const engine::Vector3 fishButton = Screen()->fishUpgradeButton->transform().position();
    EXPECT_GT(glm::distance(engine::Vector2(fishButton.x, fishButton.y), engine::Vector2(arrow.x, arrow.y)),
              200.0f)
        << "not at the fish button";
    // Tapping the coin ends the tutorial and takes the arrow away.
    FishCoin* coin = Aquarium()->Coins().front();
    const engine::Vector3 seen = camera->WorldToScreenPoint(coin->transform().position());
    Aquarium()->OnTouchPress(engine::Vector2(seen.x, seen.y));
    // No frame runs after the press, so the touch itself must hide the arrow and record the
    // tutorial as done.
    EXPECT_FALSE(finger->activeSelf());
    EXPECT_TRUE(User()->TutorialAquarium());
}
