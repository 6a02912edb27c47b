// The upgrade store's rows: faces, prices, gauges and level text; buying; tabs; the fit
// to narrow screens.

#include <gtest/gtest.h>

#include "engine/ui/RectTransformUtility.h"
#include "game/data/DataManager.h"
#include "game/dock/ShopArea.h"
#include "game/dock/Zone_Shop.h"
#include "game/stores/UIShop.h"
#include "game/ui/UIFollow.h"
#include "game/ui/UIIndicator.h"
#include "tests/game/stores/StoreFixture.h"

namespace {

// The level is the one already reached, while face and price concern the one after it: at level 0
// the row shows the price of level 1, which is 30.
struct FaceCase {
    const char* name;
    UpgradeType type;
    int level;
    int money;
    bool tutorial;
    const char* face;
    const char* price;  // in `money` (and `lockedMoney` on the locked face); "" when not written
};

class UpgradeStoreTest : public StoreTest {};

}  // namespace

TEST_F(UpgradeStoreTest, EachRowShowsTheFaceItsNextLevelCallsFor) {
    ASSERT_TRUE(Start());
    Upgrades()->Open();
    // RodPower level 4 and BoatSpeed level 4 are priced in ads in the shipped tables, with a
    // coin price beside the ad.
    const FaceCase cases[] = {
        {"affordable", UpgradeType::RodPower, 0, 1000, false, "money", "30"},
        {"short of money", UpgradeType::RodPower, 0, 29, false, "ads", "30"},
        {"priced in ads, the coin price covered", UpgradeType::RodPower, 3, 58, false, "money", "58"},
        {"priced in ads, short of the coin price", UpgradeType::RodPower, 3, 57, false, "ads", "58"},
        {"tutorial, short of money", UpgradeType::BoatSpeed, 0, 10, true, "locked", "30"},
        {"tutorial, affordable", UpgradeType::BoatSpeed, 0, 30, true, "money", "30"},
        {"tutorial, priced in ads, short of the coin price", UpgradeType::BoatSpeed, 3, 70, true, "locked",
         "71"},
        {"maxed", UpgradeType::BoatFishingRange, 39, 1000000, false, "max", ""},
    };
    // State comes first and Row() second, because Row() redraws the page and the face is chosen
    // from level, balance and tutorial flag at that moment. At RodPower level 3 the next level is
    // priced in ads with 58 coins beside it: a balance of 58 gives "money" and 57 gives "ads",
    // with the price still written. In the tutorial a short balance gives "locked" in place of the
    // ad.
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        User()->SetUpgradeLv(c.type, c.level);
        User()->SetMoney(c.money);
        CurStage()->Tutorial = c.tutorial;
        UIItem_Upgrade* row = Row(c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FaceOf(*row), c.face);
        // A maxed row has no next level and thus no price to compare, so its text is left
        // unchecked.
        if (*c.price) {
            EXPECT_EQ(row->money->text, c.price);
        }
        // The locked face has a price text of its own, which must agree with the one on the money
        // face.
        if (std::string(c.face) == "locked") {
            EXPECT_EQ(row->lockedMoney->text, c.price);
        }
    }
}

TEST_F(UpgradeStoreTest, GaugesCoverTenLevelsEachAndTheTextNamesTheNextLevel) {
    // A range table of 24 levels, whatever the shipped one holds.
    std::string range = "0,4,0,Free\n";
    // Each level adds one to the range and ten to the price, so level 1 becomes "1,5,10,Money" and
    // level 24 becomes "24,28,240,Money".
    for (int lv = 1; lv <= 24; ++lv)
        range +=
            std::to_string(lv) + "," + std::to_string(4 + lv) + "," + std::to_string(10 * lv) + ",Money\n";
    // Written before the start, so that the game loads this table in place of the shipped one.
    WriteUpgradeTable("BoatFishingRange", range);
    ASSERT_TRUE(Start());
    Upgrades()->Open();
    User()->SetUpgradeLv(UpgradeType::BoatFishingRange, 23);  // of 24: three gauges
    UIItem_Upgrade* row = Row(UpgradeType::BoatFishingRange);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->gauges.size(), 4u);
    EXPECT_FLOAT_EQ(row->gauges[0]->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(row->gauges[1]->fillAmount(), 1.0f);
    // Each gauge stands for ten levels: 23 fills two of them and leaves 3 of 10 for the third,
    // which is 0.3.
    EXPECT_NEAR(row->gauges[2]->fillAmount(), 0.3f, 1e-6f);
    // The gauge's parent is what gets hidden, so its frame goes along with the fill. A table of 24
    // levels needs three gauges.
    EXPECT_FALSE(row->gauges[3]->transform().parent()->gameObject().activeSelf()) << "no fourth ten levels";
    EXPECT_EQ(row->explain->text, "Fishing Range (Lv<color=#00CD69>24</color>)");

    User()->SetUpgradeLv(UpgradeType::RodPower, 35);  // of 39: four gauges
    // The row is fetched again because RodPower stands on the other page, and the tiles are filled
    // anew when pages change.
    row = Row(UpgradeType::RodPower);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->gauges[3]->transform().parent()->gameObject().activeSelf());
    // Level 35 fills three gauges and half of the fourth, (35 - 30) / 10 = 0.5.
    EXPECT_NEAR(row->gauges[3]->fillAmount(), 0.5f, 1e-6f);
    EXPECT_EQ(row->explain->text, "Rod Power (Lv<color=#00CD69>36</color>)");
    EXPECT_EQ(row->icon->sprite, SpriteManager::instance()->FishingPowerSprite);
}

TEST_F(UpgradeStoreTest, BuyingPaysRaisesTheLevelAndRedrawsTheRow) {
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    User()->SetMoney(100);
    Upgrades()->Open();
    UIItem_Upgrade* row = Row(UpgradeType::BoatSpeed);
    ASSERT_NE(row, nullptr);
    // The checks after this read the same row without another Row() call, so the press itself has
    // to redraw it. Paying 30 of 100 leaves 70; level 1 fills a tenth of the first gauge, while
    // text and price move on to level 2.
    row->buyButton->Press();
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::BoatSpeed), 1);
    EXPECT_EQ(User()->Money(), 70);
    EXPECT_TRUE(Upgrades()->IsOpen());
    EXPECT_EQ(row->explain->text, "Boat Speed (Lv<color=#00CD69>2</color>)");
    EXPECT_EQ(row->money->text, "40");
    EXPECT_NEAR(row->gauges[0]->fillAmount(), 0.1f, 1e-6f);
}

TEST_F(UpgradeStoreTest, ExactlyThePriceInCoinsBuysTheUpgradeWithoutAnAd) {
    struct Case {
        const char* name;
        UpgradeType type;
        bool tutorial;
        int price;  // of level 1 in the shipped tables
    };
    const Case cases[] = {{"boat speed", UpgradeType::BoatSpeed, false, 30},
                          {"rod power", UpgradeType::RodPower, false, 30},
                          {"boat speed in the tutorial", UpgradeType::BoatSpeed, true, 30}};
    ASSERT_TRUE(Start());
    Upgrades()->Open();
    // The cases share one game, so each sets level, balance and tutorial flag anew. Otherwise the
    // upgrade bought by one would raise the price for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User()->SetUpgradeLv(c.type, 0);
        User()->SetMoney(c.price);
        CurStage()->Tutorial = c.tutorial;
        UIItem_Upgrade* row = Row(c.type);
        ASSERT_NE(row, nullptr);
        // A balance equal to the price counts as affordable. A stricter comparison would show the
        // ad face here, or the locked one in the tutorial.
        EXPECT_EQ(FaceOf(*row), "money");
        engine::Log::ClearLines();
        row->buyButton->Press();
        EXPECT_EQ(User()->GetUpgradeLv(c.type), 1);
        EXPECT_EQ(User()->Money(), 0);
        // Requests for a rewarded ad leave a log line holding "RV_", so its absence shows that
        // coins alone paid.
        EXPECT_FALSE(engine::Log::Contains("RV_")) << "no rewarded ad was asked for";
    }
}

TEST_F(UpgradeStoreTest, BuyOnAMaxedRowDoesNothing) {
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    // Read from the table, so the test stays at the top level when levels are added.
    const int max = DataManager::instance()->GetUpgradeDataMaxLv(UpgradeType::BoatCapacity);
    User()->SetUpgradeLv(UpgradeType::BoatCapacity, max);
    User()->SetMoney(1000000);
    // With plenty of money and ads granted at once, neither way of paying can fail for its own
    // reasons. Only the level limit is left to stop the purchase.
    AdManager::instance()->SetNoAds(true);  // an ad offer would be granted at once
    Upgrades()->Open();
    UIItem_Upgrade* row = Row(UpgradeType::BoatCapacity);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(FaceOf(*row), "max");
    engine::Log::ClearLines();
    row->buyButton->Press();
    EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::BoatCapacity), max);
    EXPECT_EQ(User()->Money(), 1000000);
    EXPECT_FALSE(engine::Log::Contains("RV_Upgrade_BoatCapacity"));
}

TEST_F(UpgradeStoreTest, TheTabOfTheShownPageDoesNothingAndTheOtherSwitchesPages) {
    ASSERT_TRUE(Start());
    UIUpgrade* store = Upgrades();
    store->Open();
    ASSERT_EQ(store->CurrentPage(), UpgradePage::Rod);
    EXPECT_TRUE(store->onOffButtons[0]->OnOff());
    EXPECT_FALSE(store->onOffButtons[1]->OnOff());
    // Pressing the tab of the page already shown must not act as a toggle: page and rows stay as
    // they are.
    store->onOffButtons[0]->button->Press();
    EXPECT_EQ(store->CurrentPage(), UpgradePage::Rod);
    EXPECT_EQ(store->items[0]->UpgradeType(), UpgradeType::RodCount);
    // Both pages draw into the same rows. The rod page needs two, so the third is hidden here and
    // must come back for the three ship upgrades.
    EXPECT_FALSE(store->items[2]->gameObject().activeSelf()) << "two rows on the rod page";
    store->onOffButtons[1]->button->Press();
    EXPECT_EQ(store->CurrentPage(), UpgradePage::Ship);
    EXPECT_FALSE(store->onOffButtons[0]->OnOff());
    EXPECT_TRUE(store->onOffButtons[1]->OnOff());
    EXPECT_EQ(store->items[0]->UpgradeType(), UpgradeType::BoatSpeed);
    EXPECT_TRUE(store->items[2]->gameObject().activeSelf());
    EXPECT_EQ(store->items[2]->UpgradeType(), UpgradeType::BoatFishingRange);
}

TEST_F(UpgradeStoreTest, ANarrowScreenScalesTheRowsWithTheCells) {
    ASSERT_TRUE(Start());
    UIUpgrade* store = Upgrades();
    store->Open();
    // The cell width before squeezing serves as the reference for the factor worked out below.
    const float wide = store->content->cellSize.x;
    EXPECT_FLOAT_EQ(store->items[0]->transform().localScale().x, 1.0f);
    // Squeeze the sheet so the content is 400 units across, then fit again.
    auto* content = dynamic_cast<engine::RectTransform*>(&store->content->transform());
    auto& sheet = *store->sheet.Get();
    // The content's width follows the sheet's, so taking the excess off the sheet leaves 400.
    // Content 1000 wide would take 600 off the sheet. The assertion after it confirms that the
    // width did follow.
    sheet.sizeDelta.x -= content->rect().width - 400.0f;
    ASSERT_NEAR(content->rect().width, 400.0f, 0.01f);
    store->Initialize();
    // The padding comes off before the division. With a padding of 20 and a cell 760 wide, the
    // factor would be (400 - 20) / 760 = 0.5, and cell and row would both shrink to half.
    const float factor = (400.0f - store->contentPadding) / wide;
    EXPECT_NEAR(store->content->cellSize.x, wide * factor, 1e-3f);
    EXPECT_NEAR(store->content->cellSize.y, StoreWidgets::UpgradeRowSize.y * factor, 1e-3f);
    // Resizing a grid cell does not shrink what is drawn inside it, so each row carries the same
    // factor as its scale.
    for (auto& row : store->items) EXPECT_NEAR(row->transform().localScale().x, factor, 1e-5f);
    EXPECT_NEAR(store->items[1]->transform().localScale().y, factor, 1e-5f);
}

TEST_F(UpgradeStoreTest, OpeningFitsTheListAboveTheBannerAndHidesTheAquariumParticles) {
    ASSERT_TRUE(Start());
    UIUpgrade* store = Upgrades();
    store->Open();
    // One step runs after opening, before positions on the screen are read.
    Steps(1);
    engine::RectTransform* view = store->viewport.Get();
    const float bottom = engine::RectTransformUtility::ScreenRect(*view).y;
    const float bannerTop = UIManager::instance()->bannerTop->position().y;
    // The list ends `padding` canvas units above the banner top (screen pixels here).
    const float scale = UIManager::instance()->UICanvas()->scaleFactor();
    // The padding is in canvas units and the two edges are in pixels, hence the scale factor. A
    // padding of 10 at a scale of 1.5 would leave a gap of 15 pixels.
    EXPECT_NEAR(bottom - bannerTop, store->padding * scale, 1.0f);
    EXPECT_FALSE(UIManager::instance()->aquariumParticle->gameObject().activeSelf());
    store->closeButton->Press();
    EXPECT_FALSE(store->IsOpen());
    // The particles are hidden only while the store is open, so closing has to switch them on
    // again.
    EXPECT_TRUE(UIManager::instance()->aquariumParticle->gameObject().activeSelf());
}

TEST_F(UpgradeStoreTest, RodsAndCapacityReadMaxedWhenTheBoatHasNoRoomAndABiggerBoatOpensThemAgain) {
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    User()->SetMoney(1000000);
    // The rest of the test relies on the first boat having two mounts, so this stops it early if
    // the boat changes.
    ASSERT_EQ(Boat_()->rodpoints.size(), 2u);
    User()->SetUpgradeLv(UpgradeType::RodCount, 1);      // two rods: both mounts taken
    User()->SetUpgradeLv(UpgradeType::BoatCapacity, 7);  // twelve fish: every slot taken
    // Setting the level changes only the user data. The refresh carries it over to the boat's
    // load, which the next assertion compares with the number of slots.
    Player()->RefreshBoatCapacity();
    ASSERT_EQ(Load()->Capacity(), Load()->SettingCount());
    for (UpgradeType type : {UpgradeType::RodCount, UpgradeType::BoatCapacity}) {
        SCOPED_TRACE(EnumName(type));
        Upgrades()->Open();  // again after the last row's button led to the shop
        UIItem_Upgrade* row = Row(type);
        ASSERT_NE(row, nullptr);
        // The balance is a million and the level tables go further, so lack of room on the boat is
        // the only reason left for the maxed face.
        EXPECT_EQ(FaceOf(*row), "max");
        // Held back by the boat, not finished: the row says so and where to go.
        EXPECT_EQ(row->maxText->text, "NEED BOAT");
        EXPECT_NE(row->change->text.find("Bigger boat needed"), std::string::npos) << row->change->text;
        EXPECT_NE(row->change->text.find("SHOP"), std::string::npos) << row->change->text;
        const int level = User()->GetUpgradeLv(type);
        row->buyButton->Press();
        EXPECT_EQ(User()->GetUpgradeLv(type), level) << "nothing to pay for";
    }
    EXPECT_EQ(User()->Money(), 1000000);
    // Selecting the boat only changes the saved choice. The refresh after it brings the bigger
    // boat to sea, and the rows judge the room by that one.
    User()->SetSelectShopItem(ShopItemType::Ship, 2);
    Player()->RefreshBoat(-1);
    Upgrades()->Open();  // a held-back row's button led to the shop, closing the store
    for (UpgradeType type : {UpgradeType::RodCount, UpgradeType::BoatCapacity}) {
        SCOPED_TRACE(EnumName(type));
        UIItem_Upgrade* row = Row(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(FaceOf(*row), "money");
        EXPECT_EQ(row->change->text.find("Bigger boat"), std::string::npos) << row->change->text;
        // Unlike the presses in the first loop this one must buy, which the rod count and the
        // capacity below show.
        row->buyButton->Press();
    }
    // One more than before for each upgrade: two rods become three, and twelve fish become
    // thirteen.
    EXPECT_EQ(Boat_()->RodCount(), 3);
    EXPECT_EQ(Load()->Capacity(), 13);
}

TEST_F(UpgradeStoreTest, ARowHeldBackByTheBoatLeadsToTheShopWithARingUntilTheBoatDocksThere) {
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    User()->SetUpgradeLv(UpgradeType::RodCount, 1);  // two rods: both mounts of the first boat taken
    Upgrades()->Open();
    UIItem_Upgrade* row = Row(UpgradeType::RodCount);
    ASSERT_NE(row, nullptr);
    // Confirms that the row is held back by the boat and not by the end of its table, since only
    // that case leads to the shop.
    ASSERT_TRUE(UIItem_Upgrade::IsHeldByBoat(UpgradeType::RodCount));
    ShopArea* area = ShopArea::Of(CurStage());
    ASSERT_NE(area, nullptr);
    Zone_Shop* shop = area->Zone_Shop();
    ASSERT_NE(shop, nullptr);
    UIIndicator* markers = UIIndicator::Get();
    ASSERT_NE(markers, nullptr);
    // No ring may stand on the pad beforehand, or the one found after the press would prove
    // nothing.
    ASSERT_EQ(markers->Marker(IndicatorKind::Ring, &shop->transform()), nullptr);

    row->buyButton->Press();
    EXPECT_FALSE(Upgrades()->IsOpen()) << "the store makes way for the sea";
    UIFollow* ring = markers->Marker(IndicatorKind::Ring, &shop->transform());
    ASSERT_NE(ring, nullptr) << "a ring points to the shop's pad";
    EXPECT_TRUE(ring->gameObject().activeSelf());

    // The arrival is called directly instead of sailing there. It has to do two things: return the
    // ring and open the shop.
    shop->ArriveShop();
    EXPECT_EQ(markers->Marker(IndicatorKind::Ring, &shop->transform()), nullptr) << "there: the ring goes";
    EXPECT_TRUE(UIStore::Find<UIShop>()->IsOpen());
}

TEST_F(UpgradeStoreTest, ALevelPricedInAdsIsPaidInMoneyOnlyWhenTheTableGivesItACoinPrice) {
    struct Case {
        const char* name;
        int coinPrice;  // the ad level's price column
        int money;
        int levelAfter;
        int moneyAfter;
    } cases[] = {
        {"a coin price the balance covers", 90, 100, 2, 10},
        {"no coin price: the ad is the only way", 0, 100, 1, 100},
    };
    // Each case needs its own table and so its own start of the game. Level and money are set
    // after the start, so nothing carried over in the save matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The boat is at level 1, so the row in question is level 2, priced in ads with the case's
        // number in its price column. A price of 90 against 100 coins buys it and leaves 10. A
        // price of 0 means there is no coin price, not that it is free.
        WriteUpgradeTable("BoatSpeed", std::string("0,6,0,Free\n1,6.5,30,Money\n2,7,") +
                                           std::to_string(c.coinPrice) + ",Ads\n3,7.5,140,Money\n");
        ASSERT_TRUE(Start());
        CurStage()->Tutorial = false;
        User()->SetUpgradeLv(UpgradeType::BoatSpeed, 1);
        User()->SetMoney(c.money);
        Upgrades()->Open();
        UIItem_Upgrade* row = Row(UpgradeType::BoatSpeed);
        ASSERT_NE(row, nullptr);
        // The expected face follows from the expected level: reaching level 2 means that coins
        // paid, staying at 1 means that the ad was offered.
        EXPECT_EQ(FaceOf(*row), c.levelAfter == 2 ? "money" : "ads");
        row->buyButton->Press();
        // In the second case ads are not set to be granted at once, so right after the press the
        // level is still 1 and the money untouched.
        EXPECT_EQ(User()->GetUpgradeLv(UpgradeType::BoatSpeed), c.levelAfter);
        EXPECT_EQ(User()->Money(), c.moneyAfter);
        // Ends this game before the next pass writes another table for the following start.
        session.reset();
    }
}

TEST_F(UpgradeStoreTest, EveryRowSaysWhatItsNextLevelChangesInNumbersInsideTheRow) {
    ASSERT_TRUE(Start());
    CurStage()->Tutorial = false;
    Upgrades()->Open();
    struct Case {
        UpgradeType type;
        const char* stat;
    } cases[] = {{UpgradeType::RodCount, "Rods "},
                 {UpgradeType::RodPower, "Power "},
                 {UpgradeType::BoatSpeed, "Speed "},
                 {UpgradeType::BoatCapacity, "Capacity "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        UIItem_Upgrade* row = Row(c.type);
        ASSERT_NE(row, nullptr);
        const int level = User()->GetUpgradeLv(c.type);
        // The text compares the ability of the current level with that of the next one, so both
        // entries must exist. The assertion below guards the pointers before they are used.
        const UpgradeData* now = DataManager::instance()->GetUpgradeData(c.type, level);
        const UpgradeData* next = DataManager::instance()->GetUpgradeData(c.type, level + 1);
        ASSERT_TRUE(now && next);
        EXPECT_EQ(row->change->text, UIItem_Upgrade::ChangeText(c.type, now->Ability, next->Ability));
        // rfind with position 0 can match only at the very start, so this checks that the text
        // begins with the name of the stat.
        EXPECT_EQ(row->change->text.rfind(c.stat, 0), 0u) << row->change->text;
        // Name, level and change all fit their boxes; none runs under the button.
        for (engine::Text* text : {row->explain.Get(), row->change.Get()}) {
            EXPECT_TRUE(text->Layout().fits) << text->text;
            const engine::Rect box = engine::RectTransformUtility::ScreenRect(text->rectTransform());
            const engine::Rect button = engine::RectTransformUtility::ScreenRect(
                dynamic_cast<engine::RectTransform&>(row->buyButton->transform()));
            // The text box has to end where the button begins or before it. Both rectangles are in
            // screen coordinates, so they can be compared although the objects have different
            // parents or scales.
            EXPECT_LE(box.x + box.width, button.x) << text->text;
        }
    }
    // The number format depends on the upgrade: speed keeps one decimal, so 4 reads "4.0", while
    // capacity is written as a whole number.
    EXPECT_EQ(UIItem_Upgrade::ChangeText(UpgradeType::BoatSpeed, 4.0f, 4.5f), "Speed 4.0 \u2192 4.5");
    EXPECT_EQ(UIItem_Upgrade::ChangeText(UpgradeType::BoatCapacity, 5.0f, 6.0f), "Capacity 5 \u2192 6");
}
