// The power-up offer panel: the queue of entered boxes, the three claim paths (a rewarded
// ad through the ad stand-in, the price, free stages) and the exit button.

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ui/SpriteManager.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
// Event ids end in the stage's name, and that name counts from one: StartWith sets stage number 1,
// which the ids carry as "Stage2".
const char* kStage2 = "Stage2";
}

// Each test opens its session through StartWith, puts boxes on the sea, presses the panel's
// buttons and then checks the panel, the running power-ups, the balances and the event store
// against each other. Pointers to boxes and panel parts belong to the running session, so the
// looped tests fetch them anew in each pass.
class PowerupPanelTest : public ItemsTest {
protected:
    // Started on stage 2 with the test's records; the sea cleared around the boat.
    bool StartWith(std::vector<ItemRvData> records) {
        // A failed start is handed back as false because gtest's ASSERT macros can't be used in a
        // function that returns a value; the caller's ASSERT_TRUE then ends the test.
        if (!Start()) return false;
        User()->SetStageNo(1);
        Items()->itemRvDatas = std::move(records);
        ClearSea();
        Seconds(2.0f);  // the first rewarded ad has loaded
        return true;
    }
};

TEST_F(PowerupPanelTest, TwoBoxesEnteredInARowAreOfferedInTurn) {
    ASSERT_TRUE(StartWith({Record(ItemType::CapacityInfinity, 2.0f), Record(ItemType::BoatSpeedUp, 2.0f)}));
    // With a free stage the claim needs neither an ad nor a balance, so this test is about the
    // order of the queue alone.
    CurStage()->freeItem = true;
    Item_Box* first = DropBox(ItemType::CapacityInfinity, 0.0f);
    Item_Box* second = DropBox(ItemType::BoatSpeedUp, 0.0f);
    // The wait outlasts the fall by 0.2 seconds, so both boxes have landed on the boat before the
    // panel is read.
    Seconds(ItemBoxModel::DropSeconds + 0.2f);
    ASSERT_TRUE(Panel()->IsShown());
    EXPECT_EQ(Panel()->OfferedItem(), first);
    // The box on offer counts as waiting too: one shown and one behind it make 2.
    EXPECT_EQ(Panel()->WaitingCount(), 2u);
    engine::Handle<Item_Box> secondHandle(second);
    Panel()->freeClaimButton->Press();
    EXPECT_TRUE(Game()->IsRegistItem(ItemType::CapacityInfinity));
    Seconds(1.0f);  // the panel slides out and in again with the next box
    ASSERT_TRUE(Panel()->IsShown());
    EXPECT_EQ(Panel()->OfferedItem(), secondHandle.Get());
    // Claiming removed the first box from the sea, while the second stays listed for as long as it
    // is merely offered.
    EXPECT_EQ(Items()->Boxes().size(), 1u);
    // Left instead of taken: the panel goes and nothing runs.
    MoveBoat(40.0f, 20.0f);
    Seconds(1.0f);
    EXPECT_FALSE(Panel()->IsShown());
    EXPECT_EQ(Panel()->WaitingCount(), 0u);
    EXPECT_FALSE(Game()->IsRegistItem(ItemType::BoatSpeedUp));
}

TEST_F(PowerupPanelTest, AFreeStageOffersOnlyTheFreeClaimWhichCostsNothingAndSendsNoEvent) {
    // The record still carries a price of 10 gems, and the balance below covers it, so a wrongly
    // charged claim would show as 40 gems instead of 50.
    ASSERT_TRUE(StartWith({Record(ItemType::FishingOverPower, 2.0f, 1, 45, PriceType::Gem, 10)}));
    CurStage()->freeItem = true;
    User()->SetGem(50);
    User()->SetMoney(500);
    BoxUnderBoat(ItemType::FishingOverPower);
    ASSERT_TRUE(Panel()->IsShown());
    EXPECT_TRUE(Shown(Panel()->freeClaim));
    EXPECT_FALSE(Shown(Panel()->adsClaim));
    EXPECT_FALSE(Shown(Panel()->priceClaim));
    Panel()->freeClaimButton->Press();
    Seconds(1.0f);
    EXPECT_TRUE(Game()->IsRegistItem(ItemType::FishingOverPower));
    EXPECT_EQ(User()->Gem(), 50);
    EXPECT_EQ(User()->Money(), 500);
    // The prefix covers both the paid ids and the ad ids, which differ only after the item's name.
    EXPECT_EQ(EventsStartingWith("Item:"), 0);
    EXPECT_TRUE(Items()->Boxes().empty());
    EXPECT_FALSE(Panel()->IsShown());
}

TEST_F(PowerupPanelTest, ThePaidClaimTakesThePriceWhenTheBalanceCoversItAndShowsTheNoticeWhenNot) {
    // The balances sit on both sides of the limit: 10 gems for a price of 10 is enough and leaves
    // 0, while 9 is refused and stays 9. Money does the same at 800 and 799.
    struct Case {
        PriceType priceType;
        int balance;
        bool taken;
    } cases[] = {{PriceType::Gem, 10, true},
                 {PriceType::Gem, 9, false},
                 {PriceType::Money, 800, true},
                 {PriceType::Money, 799, false}};
    for (const Case& c : cases) {
        const int price = c.priceType == PriceType::Gem ? 10 : 800;
        SCOPED_TRACE(EnumName(c.priceType) + " " + std::to_string(c.balance));
        ASSERT_TRUE(StartWith({Record(ItemType::CapacityInfinity, 2.0f, 1, 60, c.priceType, price)}));
        const bool gem = c.priceType == PriceType::Gem;
        // The other currency is set to zero, so a claim that looked at the wrong balance could not
        // pass.
        User()->SetGem(gem ? c.balance : 0);
        User()->SetMoney(gem ? 0 : c.balance);
        const std::string event = std::string("Item:CapacityInfinity:") + (gem ? "Gem:" : "Money:") + kStage2;
        const int eventsBefore = EventsWithId(event);  // the events of earlier cases stay in the store
        BoxUnderBoat(ItemType::CapacityInfinity);
        ASSERT_TRUE(Panel()->IsShown());
        EXPECT_TRUE(Shown(Panel()->adsClaim));
        EXPECT_TRUE(Shown(Panel()->priceClaim));
        EXPECT_FALSE(Shown(Panel()->freeClaim));
        EXPECT_EQ(Panel()->priceText->text, std::to_string(price));
        EXPECT_EQ(Panel()->priceIcon->sprite,
                  gem ? SpriteManager::instance()->GemSprite : SpriteManager::instance()->MoneySprite);
        Panel()->priceClaimButton->Press();
        Seconds(1.0f);
        EXPECT_EQ(Game()->IsRegistItem(ItemType::CapacityInfinity), c.taken);
        EXPECT_EQ(gem ? User()->Gem() : User()->Money(), c.taken ? c.balance - price : c.balance);
        UINotice* notice = gem ? Bar()->notification_noGem.Get() : Bar()->notification_noMoney.Get();
        EXPECT_EQ(notice->gameObject().activeSelf(), !c.taken);
        // A refused claim leaves the offer open, with the notice shown beside it.
        EXPECT_EQ(Panel()->IsShown(), !c.taken);
        EXPECT_EQ(EventsWithId(event) - eventsBefore, c.taken ? 1 : 0);
        // Money paid for a box is a purchase in the log, as every other spending is.
        const auto& lines = engine::Log::Lines();
        // The whole log is searched, with no count taken beforehand. The 799 case runs after the
        // 800 case has logged this very line, so it relies on the log starting empty for each
        // session. The fixed 800 fits because every Money case has that price.
        const bool logged =
            std::find(lines.begin(), lines.end(), "Purchase CapacityInfinity for 800 Money") != lines.end();
        EXPECT_EQ(logged, c.taken && !gem);
        session.reset();
    }
}

TEST_F(PowerupPanelTest, TheFishValueBoxShowsNoLookAndKeepsTheOfferShownLast) {
    ASSERT_TRUE(StartWith({Record(ItemType::BoatSpeedUp, 2.0f), Record(ItemType::FishVauleUp, 2.0f)}));
    Item_Box* speed = BoxUnderBoat(ItemType::BoatSpeedUp);
    ASSERT_EQ(Panel()->OfferedItem(), speed);
    // Icon and text are kept from the speed box's offer as the reference for the value box, which
    // has to leave both unchanged.
    const auto icon = Panel()->icon->sprite;
    const std::string text = Panel()->explain->text;
    EXPECT_EQ(icon, SpriteManager::instance()->BoatSpeedSprite);
    EXPECT_EQ(text, DataManager::instance()->GetExplain(ExplainType::Item_BoatSpeedUp));
    // The boat leaves the speed box first; otherwise that box would still be ahead in the queue
    // and stay on offer.
    MoveBoat(-30.0f, 20.0f);
    Seconds(1.0f);
    Item_Box* value = BoxUnderBoat(ItemType::FishVauleUp);
    EXPECT_FALSE(Shown(value->power) || Shown(value->speed) || Shown(value->capacity));
    ASSERT_EQ(Panel()->OfferedItem(), value);
    EXPECT_EQ(Panel()->icon->sprite, icon);
    EXPECT_EQ(Panel()->explain->text, text);
}

TEST_F(PowerupPanelTest, TheExitButtonSlidesThePanelOutAndTheBoxIsOfferedAgainOnlyAfterLeavingIt) {
    ASSERT_TRUE(StartWith({Record(ItemType::BoatSpeedUp, 2.0f)}));
    Item_Box* box = BoxUnderBoat(ItemType::BoatSpeedUp);
    const engine::Vector3 at = box->transform().position();
    ASSERT_TRUE(Panel()->IsShown());
    Panel()->exitButton->Press();
    Seconds(1.0f);
    EXPECT_FALSE(Panel()->IsShown());
    // The exit button hides the panel but keeps the box in the queue, as the boat is still inside
    // it. Sailing out is what brings the count to 0 and lets the next entry offer the box again.
    EXPECT_EQ(Panel()->WaitingCount(), 1u);
    Seconds(2.0f);
    EXPECT_FALSE(Panel()->IsShown());  // still inside: not offered again
    MoveBoat(at.x + 30.0f, at.z);
    EXPECT_EQ(Panel()->WaitingCount(), 0u);
    MoveBoat(at.x, at.z);
    EXPECT_TRUE(Panel()->IsShown());
    EXPECT_EQ(Panel()->OfferedItem(), box);
}

TEST_F(PowerupPanelTest, TheAdClaimPaysOnlyForAWatchedAdThroughTheAdStandIn) {
    struct Case {
        const char* what;
        float fillRate;
        float closeAfter;  // the player closes the ad this long after it shows; < 0: watched to the end
        bool taken;
    } cases[] = {{"watched", 1.0f, -1.0f, true},
                 {"closed early", 1.0f, 1.5f, false},
                 {"failed to load", 0.0f, -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fill rate must be set before StartWith, because the first ad loads during the wait
        // in there.
        ChangeSdkSettings([&](nlohmann::json& s) { s["rewarded"]["fillRate"] = c.fillRate; });
        ASSERT_TRUE(StartWith({Record(ItemType::BoatSpeedUp, 2.0f, 1, 60, PriceType::Gem, 10)}));
        // The balance would cover the price of 10, so a claim that fell back to paying would leave
        // 90.
        User()->SetGem(100);
        const std::string event = std::string("Item:BoatSpeedUp:RV:") + kStage2;
        const int eventsBefore = EventsWithId(event), adEventsBefore = EventsWithId("RV_BoatSpeedUp");
        BoxUnderBoat(ItemType::BoatSpeedUp);
        ASSERT_TRUE(Panel()->IsShown());
        Panel()->adsClaimButton->Press();
        EXPECT_FALSE(Game()->IsRegistItem(ItemType::BoatSpeedUp));  // nothing before the ad answers
        if (c.closeAfter >= 0.0f) {
            Seconds(c.closeAfter);
            // The ad must still be running after 1.5 seconds, or closing it would not count as
            // closing early.
            ASSERT_TRUE(RewardedAds().IsShowing());
            RewardedAds().Close();
        }
        // Long enough for a watched ad to reach its end and for the panel to slide out afterwards.
        Seconds(7.0f);
        EXPECT_EQ(Game()->IsRegistItem(ItemType::BoatSpeedUp), c.taken);
        // An ad that was cut short or never loaded leaves the box on the sea and the panel open.
        EXPECT_EQ(Items()->Boxes().empty(), c.taken);
        EXPECT_EQ(Panel()->IsShown(), !c.taken);
        EXPECT_EQ(User()->Gem(), 100);
        EXPECT_EQ(EventsWithId(event) - eventsBefore, c.taken ? 1 : 0);
        EXPECT_EQ(EventsWithId("RV_BoatSpeedUp") - adEventsBefore, c.taken ? 1 : 0);  // the watched-ad event
        session.reset();
    }
}
