// The boat and rod shop: previews, purchases by money, gems and ads, equipping, and the
// equipped items put back when the shop closes.

#include <gtest/gtest.h>

#include "tests/game/stores/StoreFixture.h"

namespace {
// Both pages share one set of tiles, so a tile number means the item of that number on the page
// now shown. After RodPage(), Tile(2) is rod 2 and no longer boat 2.
class ShopTest : public StoreTest {
protected:
    UIItem_ShopItem* Tile(int no) const { return Shop()->items[no].Get(); }
    // Colour alone is not enough: a hidden outline may still hold its last colour, so the object
    // must be active as well.
    bool OutlineShows(int no, const engine::Color& color) const {
        engine::Image* outline = Tile(no)->iconBGOutline.Get();
        return outline->gameObject().activeSelf() && IsColor(outline->color, color);
    }
    bool OutlineHidden(int no) const { return !Tile(no)->iconBGOutline->gameObject().activeSelf(); }
    void RodPage() { Shop()->onOffButtons[1]->button->Press(); }
    // Finds the rod by what really hangs on the boat, not by what the save says. The name of the
    // object on mount 0 is matched against the prefab names of the rod table: with the three-rod
    // table used further down, "Rod_03" gives item 2. An empty mount or an unknown name gives -1,
    // which matches no item.
    int RodSkinOnBoat() const {
        // Rods are built from "Prefabs/Rod/<Prefab>": the root object carries that name.
        FishingRod* rod = Boat_()->Rod(0);
        const std::string name = rod ? rod->gameObject().name() : "";
        for (const auto& [no, item] : DataManager::instance()->ShopItemDataDictionary().at(ShopItemType::Rod))
            if (item.PrefabName == name) return no;
        return -1;
    }
};
}  // namespace

TEST_F(ShopTest, PreviewingAnUnownedBoatDoesNotEquipItAndClosingRestoresTheEquippedOne) {
    ASSERT_TRUE(Start());
    Shop()->Open();
    // A tile has two buttons: the icon previews, the other one buys or equips. Only the boat at
    // sea changes here, not the saved number.
    Tile(4)->iconButton->Press();
    EXPECT_EQ(Player()->CurBoatType(), 4);
    EXPECT_EQ(User()->BoatNo(), 0);
    // Two outlines show at once during a preview: the selected tile in selectColor, and the
    // equipped one still in useColor with its mark.
    EXPECT_TRUE(OutlineShows(4, Tile(4)->selectColor));
    EXPECT_TRUE(OutlineShows(0, Tile(0)->useColor));
    EXPECT_TRUE(Shown(Tile(0)->equip));
    EXPECT_FALSE(Shown(Tile(4)->equip));
    Shop()->closeButton->Press();
    EXPECT_FALSE(Shop()->IsOpen());
    // With nothing bought, closing has to take the previewed boat off again and put boat 0 back.
    EXPECT_EQ(Player()->CurBoatType(), 0);
}

TEST_F(ShopTest, PreviewingARodPutsItOnEveryMountAndSwitchingPagesPutsTheEquippedRodBack) {
    ASSERT_TRUE(Start());
    Shop()->Open();
    RodPage();
    ASSERT_EQ(Shop()->CurrentPage(), ShopItemType::Rod);
    Tile(6)->iconButton->Press();
    EXPECT_EQ(RodSkinOnBoat(), 6);
    EXPECT_EQ(User()->RodNo(), 0);
    // Leaving the page ends a rod preview just as closing the shop does, so no unowned rod stays
    // on the boat while boats are browsed.
    Shop()->onOffButtons[0]->button->Press();
    EXPECT_EQ(RodSkinOnBoat(), 0);
}

TEST_F(ShopTest, BuyingWithTooLittleMoneyShowsTheNoticeKeepsTheMoneyAndPreviewsTheTile) {
    ASSERT_TRUE(Start());
    User()->SetMoney(1999);  // the skiff costs 2000
    Shop()->Open();
    // The balance is one coin short, the closest a purchase can come to passing while it must
    // still be refused. The press then acts as a preview: the tile is selected and its boat shown,
    // with nothing paid or saved.
    Tile(1)->button->Press();
    EXPECT_TRUE(UIManager::instance()->UIGlobal()->notification_noMoney->IsPlaying());
    EXPECT_EQ(User()->Money(), 1999);
    EXPECT_FALSE(User()->IsContainsShopItem(ShopItemType::Ship, 1));
    EXPECT_EQ(User()->BoatNo(), 0);
    EXPECT_EQ(Shop()->Selected(), 1);
    EXPECT_TRUE(OutlineShows(1, Tile(1)->selectColor));
    EXPECT_EQ(Player()->CurBoatType(), 1) << "previewed";
    EXPECT_TRUE(Shown(Tile(1)->buyMoney));
}

// One press on one tile, with the balances before and after it. The event is the text expected in
// the log, and an empty one means that the purchase must be refused.
struct PurchaseCase {
    const char* name;
    ShopItemType page;
    int no;
    int money, gem;
    int moneyAfter, gemAfter;
    const char* event;
};

TEST_F(ShopTest, BuyingPaysEquipsAndMarksTheItemByItsPriceType) {
    const PurchaseCase cases[] = {
        {"money", ShopItemType::Ship, 1, 2500, 0, 500, 0, "Ship:Skiff:Money"},
        {"gems", ShopItemType::Ship, 3, 0, 200, 0, 50, "Ship:Catamaran:Gem"},
        {"ad", ShopItemType::Rod, 2, 10, 10, 10, 10, "Rod:Carbon Rod:RV"},
        {"too few gems", ShopItemType::Rod, 3, 1000, 99, 1000, 99, ""},
    };
    ASSERT_TRUE(Start());
    AdManager::instance()->SetNoAds(true);  // the reward is granted at once
    // The cases share one game, so what they buy adds up: boat 1, then boat 3, then rod 2. The
    // money case pays 2500 - 2000 = 500 and the gem case 200 - 150 = 50. The ad leaves both
    // balances at 10, and 99 gems fall one short of 100.
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        User()->SetMoney(c.money);
        User()->SetGem(c.gem);
        Shop()->Open();
        if (c.page == ShopItemType::Rod) RodPage();
        // Cleared before each press, so that an event logged by an earlier case cannot satisfy
        // this one.
        engine::Log::ClearLines();
        Tile(c.no)->button->Press();
        EXPECT_EQ(User()->Money(), c.moneyAfter);
        EXPECT_EQ(User()->Gem(), c.gemAfter);
        const bool bought = *c.event != '\0';
        EXPECT_EQ(User()->IsContainsShopItem(c.page, c.no), bought);
        // A refused purchase must not change the equipped item either. In the last case rod 2 is
        // still selected, so the comparison with rod 3 gives false, as expected.
        EXPECT_EQ(User()->GetSelectShopItem(c.page) == c.no, bought);
        if (bought) {
            EXPECT_TRUE(engine::Log::Contains(c.event));
            EXPECT_TRUE(OutlineShows(c.no, Tile(c.no)->useColor));
            EXPECT_TRUE(Shown(Tile(c.no)->equip));
            EXPECT_FALSE(Shown(Tile(c.no)->buyMoney));
            EXPECT_FALSE(Shown(Tile(c.no)->buyAds));
        } else {
            EXPECT_TRUE(UIManager::instance()->UIGlobal()->notification_noGem->IsPlaying());
        }
        Shop()->closeButton->Press();
    }
    // What was bought is on the boat after the shop closed.
    EXPECT_EQ(Player()->CurBoatType(), 3);
    // Rod 3 was refused in the last case, so the rod from the ad is the one that stays.
    EXPECT_EQ(RodSkinOnBoat(), 2);
}

TEST_F(ShopTest, ExactlyThePriceBuysTheBoatOrRodAndLeavesNothing) {
    // The limit from the paying side: a balance equal to the price must be enough, for both
    // currencies on both pages. Each purchase ends at 0, so a rule asking for more than the price
    // would fail here.
    const PurchaseCase cases[] = {
        {"a boat for its money", ShopItemType::Ship, 1, 2000, 0, 0, 0, "Ship:Skiff:Money"},
        {"a boat for its gems", ShopItemType::Ship, 3, 0, 150, 0, 0, "Ship:Catamaran:Gem"},
        {"a rod for its money", ShopItemType::Rod, 1, 1500, 0, 0, 0, "Rod:Fiberglass Rod:Money"},
        {"a rod for its gems", ShopItemType::Rod, 3, 0, 100, 0, 0, "Rod:Telescopic Rod:Gem"},
    };
    ASSERT_TRUE(Start());
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        User()->SetMoney(c.money);
        User()->SetGem(c.gem);
        Shop()->Open();
        if (c.page == ShopItemType::Rod) RodPage();
        engine::Log::ClearLines();
        Tile(c.no)->button->Press();
        EXPECT_TRUE(User()->IsContainsShopItem(c.page, c.no));
        EXPECT_EQ(User()->GetSelectShopItem(c.page), c.no);
        EXPECT_EQ(User()->Money(), c.moneyAfter);
        EXPECT_EQ(User()->Gem(), c.gemAfter);
        EXPECT_TRUE(engine::Log::Contains(c.event));
        Shop()->closeButton->Press();
    }
}

TEST_F(ShopTest, AnOwnedTilesButtonEquipsItAndMarksItWithTheEquippedColour) {
    ASSERT_TRUE(Start());
    User()->AddShopItem(ShopItemType::Ship, 5);
    // With no money at all, equipping can succeed only if an owned item costs nothing to take into
    // use.
    User()->SetMoney(0);
    Shop()->Open();
    EXPECT_FALSE(Shown(Tile(5)->buyMoney));
    EXPECT_FALSE(Shown(Tile(5)->buyAds));
    Tile(5)->button->Press();
    EXPECT_EQ(User()->BoatNo(), 5);
    EXPECT_EQ(Player()->CurBoatType(), 5);
    EXPECT_TRUE(OutlineShows(5, Tile(5)->useColor));
    EXPECT_TRUE(Shown(Tile(5)->equip));
    // Only one boat is equipped at a time, so the old tile has to lose both its outline and its
    // mark.
    EXPECT_TRUE(OutlineHidden(0));
    EXPECT_FALSE(Shown(Tile(0)->equip));
    Shop()->closeButton->Press();
    EXPECT_EQ(Player()->CurBoatType(), 5) << "the equipped boat stays";
}

TEST_F(ShopTest, WhatIsInUseShowsItsMarkAndNoButtonOnEitherPage) {
    ASSERT_TRUE(Start());
    User()->AddShopItem(ShopItemType::Ship, 5);
    User()->AddShopItem(ShopItemType::Rod, 2);
    Shop()->Open();
    // Each step names one tile that must show the mark without a button, and one owned tile that
    // must show the button without the mark.
    struct Step {
        const char* name;
        bool rodPage;
        int pressed;  // owned tile whose button is pressed first; -1: none
        int inUse, owned;
    };
    // The steps build on each other. Pressing tile 5 moves the use from boat 0 to boat 5, so the
    // expected pair turns from 0 and 5 into 5 and 0. The rods repeat this with 0 and 2.
    const Step steps[] = {{"boats as opened", false, -1, 0, 5},
                          {"another boat taken into use", false, 5, 5, 0},
                          {"rods as opened", true, -1, 0, 2},
                          {"another rod taken into use", true, 2, 2, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.rodPage) RodPage();
        if (step.pressed >= 0) Tile(step.pressed)->button->Press();
        EXPECT_TRUE(Shown(Tile(step.inUse)->equip));
        EXPECT_FALSE(Shown(engine::Handle<engine::GameObject>(&Tile(step.inUse)->button->gameObject())))
            << "no USE button on what is in use";
        EXPECT_FALSE(Shown(Tile(step.owned)->equip));
        EXPECT_TRUE(Shown(engine::Handle<engine::GameObject>(&Tile(step.owned)->button->gameObject())))
            << "an owned item not in use offers USE";
    }
}

TEST_F(ShopTest, APageWithFewerItemsThanTilesHidesTheSpareTiles) {
    // Three rods only.
    WriteAsset("Table/Table_ShopItem.csv",
               "\xEF\xBB\xBFShopItemType,ItemNo,Name,Sprite,Prefab,PriceType,Price\n"
               "0,0,Dinghy,Boat_00,Boat_01,Free,0\n0,1,Skiff,Boat_01,Boat_02,Money,2000\n"
               "0,2,Trawler,Boat_02,Boat_03,Ads,0\n0,3,Catamaran,Boat_03,Boat_04,Gem,150\n"
               "0,4,Seiner,Boat_04,Boat_05,Money,25000\n"
               "1,0,Bamboo Rod,Rod_01,Rod_01,Free,0\n1,1,Fiberglass Rod,Rod_02,Rod_02,Money,1500\n"
               "1,2,Carbon Rod,Rod_03,Rod_03,Ads,0\n");
    // The game starts only after the table is written, so that it loads this one with five boats
    // and three rods.
    ASSERT_TRUE(Start());
    Shop()->Open();
    for (int i = 0; i < UIShop::TileCount; ++i) EXPECT_EQ(Tile(i)->gameObject().activeSelf(), i < 5) << i;
    // Prices are shown with a separator between thousands: 25000 in the table reads "25,000" on
    // the tile.
    EXPECT_EQ(Tile(4)->money->text, "25,000");
    EXPECT_EQ(Tile(3)->priceTypeIcon->sprite, SpriteManager::instance()->GemSprite);
    EXPECT_EQ(Tile(4)->priceTypeIcon->sprite, SpriteManager::instance()->MoneySprite);
    EXPECT_TRUE(Shown(Tile(2)->buyAds));
    RodPage();
    // The same tiles now serve the rods, so tiles 3 and 4, which showed boats a moment ago, must
    // be hidden again.
    for (int i = 0; i < UIShop::TileCount; ++i) EXPECT_EQ(Tile(i)->gameObject().activeSelf(), i < 3) << i;
    EXPECT_EQ(Tile(1)->itemName->text, "Fiberglass Rod");
}

TEST_F(ShopTest, EveryTileShowsAPictureOfItsOwnItem) {
    ASSERT_TRUE(Start());
    Shop()->Open();
    // One set spans both pages, so a boat's picture reused for a rod is caught as well as a repeat
    // within a page. Two pages of eight tiles must give 16 different sprites.
    std::set<const engine::Sprite*> pictures;
    for (int page = 0; page < 2; ++page) {
        Shop()->onOffButtons[page]->button->Press();
        for (int i = 0; i < 8; ++i) {
            ASSERT_NE(Tile(i)->icon->sprite, nullptr) << page << " " << i;
            pictures.insert(Tile(i)->icon->sprite.get());
        }
    }
    EXPECT_EQ(pictures.size(), 16u);
    EXPECT_TRUE(engine::Sprites::Exists("Sprites/Boat/Boat_03"));
    EXPECT_TRUE(engine::Sprites::Exists("Sprites/Rod/Rod_08"));
}

TEST_F(ShopTest, APurchaseIsSavedAtOnce) {
    ASSERT_TRUE(Start());
    User()->SetMoney(30000);
    Shop()->Open();
    Tile(4)->button->Press();
    // The restart comes with the shop still open, so closing it cannot be what stored the
    // purchase. The new session must read back the money, 30000 - 25000 = 5000, as well as the
    // boat.
    ASSERT_TRUE(Restart());
    EXPECT_EQ(User()->Money(), 5000);
    EXPECT_TRUE(User()->IsContainsShopItem(ShopItemType::Ship, 4));
    EXPECT_EQ(User()->BoatNo(), 4);
    EXPECT_EQ(Player()->CurBoatType(), 4);
}
