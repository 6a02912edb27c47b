// The instant offers: the weighted pick, the chain of attempts and when an attempt shows
// nothing, the offer button with its draining gauge, and the popup's claim through the ad
// stand-in.

#include <nlohmann/json.hpp>

#include "engine/sdk/HouseAdNetwork.h"
#include "game/items/ItemManager.h"
#include "game/items/UIRewardTimeController.h"
#include "game/offers/OffersManager.h"
#include "game/offers/UIPopup_InstanceRv.h"
#include "game/offers/UIReward.h"
#include "tests/game/sea/SeaFixture.h"

namespace {
InstanceRVData Offer(InstanceRvType type, float amount, int weight = 1, float time = 3.0f) {
    InstanceRVData data;
    data.InstanceRvType = type;
    // Both ends of the range are equal, so the drawn amount is known in advance.
    data.RewardAmount = engine::Vector2(amount, amount);
    data.Probability = weight;
    data.RewardTime = time;
    return data;
}
// Counts over the whole event store, so a test with several cases has to compare against an
// earlier count.
int EventsWithId(const std::string& id) {
    int count = 0;
    for (const auto& row : engine::sdk::Sdk::Events().Rows())
        if (row.id == id) ++count;
    return count;
}
}  // namespace

class OffersTest : public SeaTest {
protected:
    // The three accessors look their object up on each call, so they stay usable after a case ends
    // the session and starts another.
    OffersManager* Offers() const { return OffersManager::instance(); }
    UIReward* Button() const { return UIReward::Find(); }
    UIPopup_InstanceRv* Popup() const { return UIManager::instance()->GetPopup<UIPopup_InstanceRv>(); }
    // Started on stage 3 with the test's offers and attempts every `every` seconds.
    bool StartWith(std::vector<InstanceRVData> offers, float every = 1000.0f) {
        if (!Start()) return false;
        // The saved stage number is 0-based: 2 is stage 3, just at the minimum set below.
        User()->SetStageNo(2);
        Game()->instanceRVDatas = std::move(offers);
        // Equal ends make the wait fixed. The default of 1000 seconds keeps attempts out of tests
        // that put the offer on the button themselves.
        Game()->instanceRVInterval = engine::Vector2(every, every);
        Offers()->instanceRVMinimumStageNo = 3;
        Offers()->InstanceRvReward();  // the chain from now on, at the test's pace
        // These two seconds count towards the first wait: with an interval of 10, the first
        // attempt comes 8 seconds after StartWith returns.
        Seconds(2.0f);                 // the first rewarded ad has loaded
        return true;
    }
};

// Weights 1, 1 and 2 split the numbers 0 to 3: 0 picks the first record, 1 the second, 2 and 3 the
// third.
TEST(OffersPick, TheWeightedPickWalksTheRecordsInOrder) {
    const std::vector<InstanceRVData> records = {Offer(InstanceRvType::Money, 1, 1),
                                                 Offer(InstanceRvType::Gem, 2, 1),
                                                 Offer(InstanceRvType::FishValueUp, 3, 2)};
    struct Case {
        int r;
        float expected;  // the amount names the record
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
    for (const Case& c : cases) {
        std::optional<InstanceRVData> picked = OffersManager::PickByWeight(records, c.r);
        ASSERT_TRUE(picked) << c.r;
        EXPECT_EQ(picked->RewardAmount.x, c.expected) << c.r;
    }
    // 4 equals the total weight and lies past the last record, so nothing is picked.
    EXPECT_FALSE(OffersManager::PickByWeight(records, 4));
    // A record of weight 0 covers no number, not even 0.
    EXPECT_FALSE(OffersManager::PickByWeight({Offer(InstanceRvType::Gem, 1, 0)}, 0));
}

TEST_F(OffersTest, NoOfferIsDrawnWhenNoRecordHasAWeight) {
    ASSERT_TRUE(StartWith({Offer(InstanceRvType::Gem, 5, 0), Offer(InstanceRvType::Money, 5, 0)}, 1.0f));
    EXPECT_FALSE(Offers()->GetRandomInstanceRV());
    // Several one-second waits pass. Their attempts show nothing, but each still has to schedule
    // the next.
    Seconds(3.0f);
    EXPECT_FALSE(Button()->IsShown());
    EXPECT_TRUE(Offers()->IsAttemptPending());
}

TEST_F(OffersTest, AMoneyOfferIsScaledByTheStagesRatioAndPaysWhatItShows) {
    ASSERT_TRUE(StartWith({Offer(InstanceRvType::Money, 100)}));
    CurStage()->instanceRVRatio = 1.5f;
    // Emptied so that the balance after the ad is exactly the payout.
    User()->SetMoney(0);
    InstanceRVData offer = Game()->instanceRVDatas[0];
    // 100 times the stage's ratio of 1.5 gives 150. Button, popup and payout all show this figure,
    // so the ratio is applied once and not again at the claim.
    Button()->Setting(&offer, CurStage()->InstanceRVRatio());
    EXPECT_TRUE(Button()->IsShown());
    EXPECT_EQ(Button()->ShownAmount(), "+150");
    Button()->button->Press();
    EXPECT_FALSE(Button()->IsShown());
    ASSERT_EQ(UIManager::instance()->CurrentPopup(), PopupType::InstanceRv);
    EXPECT_EQ(Popup()->Amount(), 150);
    EXPECT_EQ(Popup()->rewardText->text, "+150");
    Popup()->claimButton->Press();
    Seconds(7.0f);  // the house ad runs to its end
    EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::None);
    EXPECT_EQ(User()->Money(), 150);
    EXPECT_EQ(EventsWithId("InstanceRV:Money"), 1);
}

TEST_F(OffersTest, AnAttemptShowsAnOfferOnlyAtSeaFromTheMinimumStageWithoutItsPopupOpen) {
    struct Case {
        const char* what;
        int stageNo;  // saved, 0-based
        PopupType popup;
        bool aquarium;
        bool shown;
    } cases[] = {{"at sea", 2, PopupType::None, false, true},
                 {"before the minimum stage", 1, PopupType::None, false, false},
                 {"with the offer popup open", 2, PopupType::InstanceRv, false, false},
                 {"in the aquarium", 2, PopupType::None, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The offer's 30 seconds keep the button on screen until the checks, so a hidden button
        // means it was not shown, not that it ran out.
        ASSERT_TRUE(StartWith({Offer(InstanceRvType::Gem, 4, 1, 30.0f)}, 3.0f));
        User()->SetStageNo(c.stageNo);
        if (c.popup != PopupType::None) UIManager::instance()->SetPopup(c.popup, {InstanceRvType::Gem, 1});
        if (c.aquarium) Game()->ChangeScene(GameStep::Aquarium);
        const int before = Offers()->AttemptsRun();
        // With the 2 seconds from StartWith this makes 5.5, past the attempt at 3 and short of the
        // one at 6, hence exactly one more.
        Seconds(3.5f);
        // An attempt that shows nothing is counted as well.
        EXPECT_EQ(Offers()->AttemptsRun(), before + 1);
        EXPECT_EQ(Button()->IsShown(), c.shown);
        EXPECT_TRUE(Offers()->IsAttemptPending());  // the next one is on its way
        session.reset();
    }
}

TEST_F(OffersTest, AnOfferNotTappedSlidesOutAfterItsTimeAndTheChainGoesOn) {
    ASSERT_TRUE(StartWith({Offer(InstanceRvType::FishValueUp, 20, 1, 3.0f)}, 10.0f));
    Seconds(8.5f);  // the first attempt, 10 s after the start of the chain
    ASSERT_TRUE(Button()->IsShown());
    EXPECT_EQ(Button()->ShownAmount(), "+20%");
    // Read about half a second after the offer appeared, so the gauge has already lost a little.
    const float full = Button()->gauge->fillAmount();
    // Two of the offer's three seconds are now gone. An even drain goes from about 5/6 to 1/3,
    // which is 0.4 of the first reading and well under 0.6.
    Seconds(1.5f);
    EXPECT_LT(Button()->gauge->fillAmount(), full * 0.6f);
    EXPECT_TRUE(Button()->IsShown());
    // Four seconds after the offer appeared, past its time of 3.
    Seconds(2.0f);
    EXPECT_FALSE(Button()->IsShown());
    EXPECT_NE(UIManager::instance()->CurrentPopup(), PopupType::InstanceRv);  // nothing opened by itself
    // 21 seconds into the chain, just after the second attempt at 20.
    Seconds(7.0f);  // the next attempt shows the next offer
    EXPECT_TRUE(Button()->IsShown());
    EXPECT_EQ(Offers()->AttemptsRun(), 2);
}

TEST_F(OffersTest, ThePopupPaysEachKindOfOfferOnlyForAWatchedAdThroughTheAdStandIn) {
    struct Case {
        const char* what;
        InstanceRvType type;
        // The share of ad requests that get an ad; 0 means none loads.
        float fillRate;
        float closeAfter;  // the player closes the ad this long after it shows; < 0: watched
        bool paid;
    } cases[] = {{"gems watched", InstanceRvType::Gem, 1.0f, -1.0f, true},
                 {"fish value watched", InstanceRvType::FishValueUp, 1.0f, -1.0f, true},
                 {"money closed early", InstanceRvType::Money, 1.0f, 1.5f, false},
                 {"gems failed to load", InstanceRvType::Gem, 0.0f, -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ifstream in(root / "assets" / "Settings" / "sdk.json");
        nlohmann::json settings = nlohmann::json::parse(in);
        // Closed before the same settings file is written again below.
        in.close();
        settings["rewarded"]["fillRate"] = c.fillRate;
        // Written before the game starts, since StartWith already waits for the first ad to load.
        // Each case writes its own rate, as the file keeps the last one.
        WriteAsset("Settings/sdk.json", settings.dump());
        ASSERT_TRUE(StartWith({Offer(c.type, 12)}));
        User()->SetMoney(0);
        User()->SetGem(0);
        const std::string event = "InstanceRV:" + EnumName(c.type);
        const int eventsBefore = EventsWithId(event);  // the events of earlier cases stay in the store
        InstanceRVData offer = Game()->instanceRVDatas[0];
        // Put on the button directly with a ratio of 1, so the amount stays 12.
        Button()->Setting(&offer, 1.0f);
        Button()->button->Press();
        ASSERT_EQ(UIManager::instance()->CurrentPopup(), PopupType::InstanceRv);
        Popup()->claimButton->Press();
        if (c.closeAfter >= 0.0f) {
            Seconds(c.closeAfter);
            // Ends the ad 1.5 seconds after the claim, before it has run out, so no reward is
            // earned.
            engine::sdk::Sdk::HouseAds()->RewardedAds().Close();
        }
        Seconds(7.0f);
        // A paid offer closes its popup; after an ad that was closed early or failed to load, the
        // popup stays open.
        EXPECT_EQ(UIManager::instance()->CurrentPopup(), c.paid ? PopupType::None : PopupType::InstanceRv);
        const int paid = c.paid ? 12 : 0;
        EXPECT_EQ(User()->Money(), c.type == InstanceRvType::Money ? paid : 0);
        EXPECT_EQ(User()->Gem(), c.type == InstanceRvType::Gem ? paid : 0);
        const bool boosted = c.paid && c.type == InstanceRvType::FishValueUp;
        EXPECT_EQ(Game()->IsRegistItem(ItemType::FishVauleUp), boosted);
        if (boosted) {
            // It lasts the Time of the fish-value record and shows its countdown.
            const int full = ItemManager::instance()->GetItemRvData(ItemType::FishVauleUp)->Time;
            // The countdown starts when the ad ends, within the 7 seconds just waited, so a few
            // seconds may already be gone.
            EXPECT_GT(ItemManager::instance()->SecondsLeft(ItemType::FishVauleUp), full - 5);
            EXPECT_LE(ItemManager::instance()->SecondsLeft(ItemType::FishVauleUp), full);
            EXPECT_TRUE(UIRewardTimeController::Find()->IsShown(ItemType::FishVauleUp));
        }
        EXPECT_EQ(EventsWithId(event) - eventsBefore, c.paid ? 1 : 0);
        session.reset();
    }
}
