// Sections: building - lifecycle - pages - actions.
#include "game/stores/UIShop.h"
#include "game/sea/Sea.h"

#include "game/data/DataManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/stores/StorePictures.h"
#include "game/stores/StoreWidgets.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIManager.h"

namespace {
// Null without a UI manager; callers test for it, so a purchase goes through even when there is no
// bar to refresh.
UIGlobal* CurrencyBar() {
    return UIManager::IsInstance() ? UIManager::instance()->UIGlobal() : nullptr;
}
}  // namespace

// Building

void UIShop::Build() {
    // The frame comes first because BuildTab parents its tabs to the sheet that BuildFrame stores.
    engine::RectTransform* list = BuildFrame("SHOP", StoreWidgets::SheetHeight);
    onOffButtons[0] = BuildTab("ShipTab", "BOATS", -150.0f, 270.0f);
    onOffButtons[1] = BuildTab("RodTab", "RODS", 150.0f, 270.0f);
    auto* grid = list->gameObject().AddComponent<UIStoreGrid>();
    grid->cellSize = StoreWidgets::TileSize;
    grid->spacing = engine::Vector2(14.0f, 14.0f);
    grid->columns = 3;
    grid->topPadding = 22.0f;
    content = grid;
    // The nine tiles, three rows of three, serve both pages: a tile's index is the item number it
    // shows, so an item numbered 9 or higher would have no tile.
    for (int i = 0; i < TileCount; ++i)
        items.emplace_back(StoreWidgets::BuildShopTile("ShopItem" + std::to_string(i), list));
}

// Lifecycle

void UIShop::Initialize() {
    UIStore::Initialize();
    engine::Handle<UIShop> self(this);
    // The order must match onOffButtons and the numeric values of ShopItemType, because OnTab
    // lights the tab whose index equals the page.
    const ShopItemType pages[2] = {ShopItemType::Ship, ShopItemType::Rod};
    for (int i = 0; i < 2; ++i) {
        UIItem_Onoff* tab = onOffButtons[i].Get();
        if (!tab) continue;
        const ShopItemType page = pages[i];
        // Tab 0 starts lit to agree with itemPage, which starts as Ship. The state the tap asks
        // for is ignored: tapping the lit tab would ask for off, yet one page has to stay open.
        tab->Initialize(i == 0, [self, page](bool) {
            if (UIShop* shop = self.Get()) shop->OnTab(page);
        });
    }
    for (size_t i = 0; i < items.size(); ++i) {
        UIItem_ShopItem* tile = items[i].Get();
        if (!tile) continue;
        tile->Initialize(
            static_cast<int>(i),
            [self](int no) {
                if (UIShop* shop = self.Get()) shop->ButtonAction(no);
            },
            [self](int no) {
                if (UIShop* shop = self.Get()) shop->IconButtonAction(no);
            });
    }
}

void UIShop::OnTab(ShopItemType page) {
    // A tap on the open page's own tab keeps the current preview and scroll position.
    if (page == itemPage) return;
    itemPage = page;
    for (int i = 0; i < 2; ++i)
        if (UIItem_Onoff* tab = onOffButtons[i].Get()) tab->SetOnOff(i == static_cast<int>(page));
    SetPage();
}

void UIShop::OnCloseButton() {
    // Done before closing, so an item that was only previewed does not stay on the boat.
    RestoreEquipped();
    CloseShop();
}

// Pages

const ShopItemData* UIShop::Item(int no) const {
    // Looks in the open page's table, so the same number means another item after a page switch.
    // Callers treat null as no such item.
    return DataManager::instance()->GetShopItemData(itemPage, no);
}

// Relies on the active flag SetPage gave the tile, so it is meaningful only after SetPage has run
// for the current page.
bool UIShop::IsShown(size_t tile) const {
    UIItem_ShopItem* item = items[tile].Get();
    return item && item->gameObject().activeSelf();
}

void UIShop::RestoreEquipped() {
    SeaPlayer* player = Sea::Player();
    if (!player) return;
    // Both parts are refreshed whichever page is open, because OnTab has already changed itemPage
    // and the preview to undo belongs to the page just left.
    player->RefreshBoat(-1);
    player->RefreshBoatRodSkin(-1);
}

void UIShop::Preview(int no) const {
    SeaPlayer* player = Sea::Player();
    if (!player) return;
    if (itemPage == ShopItemType::Ship) {
        player->RefreshBoat(no);
    } else {
        player->RefreshBoatRodSkin(no);
    }
}

void UIShop::SetPage() {
    UIStore::SetPage();
    // Drops the old page's preview first; SetPageSelect below then previews the new page's
    // equipped item.
    RestoreEquipped();
    for (size_t i = 0; i < items.size(); ++i) {
        UIItem_ShopItem* tile = items[i].Get();
        if (!tile) continue;
        const ShopItemData* item = Item(static_cast<int>(i));
        // Tiles beyond the page's items are hidden, and IsShown makes the later passes skip them.
        tile->gameObject().SetActive(item != nullptr);
        if (!item) continue;
        tile->SetItem(engine::Sprites::Load(StorePictures::ShopItemPicture(*item)), item->Price,
                      item->PriceType);
        if (engine::Text* name = tile->itemName.Get()) name->text = item->Name;
    }
    if (UIStoreGrid* grid = content.Get()) grid->Layout();
    SetPageSelect(UserDataManager::instance()->GetSelectShopItem(itemPage));
    // Must follow the SetItem calls above, since each tile greys its button by the price stored
    // there.
    SetPageButton();
}

void UIShop::SetPageSelect(int select) {
    // Equipped comes from the save and select from the caller, so two tiles can be outlined: with
    // item 2 equipped and 5 selected, tile 2 takes the use colour, tile 5 the select colour, and
    // the rest have no outline.
    const int equipped = UserDataManager::instance()->GetSelectShopItem(itemPage);
    for (size_t i = 0; i < items.size(); ++i)
        if (IsShown(i))
            items[i]->SetItemSelect(equipped == static_cast<int>(i), select == static_cast<int>(i));
    selected = select;
    Preview(select);
}

// Draws each shown tile's button from ownership and price type. It has to run again after a
// purchase, as the new balance may put other prices out of reach.
void UIShop::SetPageButton() {
    UserDataManager* user = UserDataManager::instance();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!IsShown(i)) continue;
        const ShopItemData* item = Item(static_cast<int>(i));
        items[i]->SetItemButton(user->IsContainsShopItem(itemPage, static_cast<int>(i)),
                                item && item->PriceType == PriceType::Ads);
    }
}

// Actions

void UIShop::Equip(int no) {
    UserDataManager::instance()->SetSelectShopItem(itemPage, no);
}

void UIShop::IconButtonAction(int no) {
    UserDataManager* user = UserDataManager::instance();
    // An owned item is equipped by the tap on its picture; one not owned falls through to the
    // preview alone, with nothing saved.
    if (user->IsContainsShopItem(itemPage, no) && user->GetSelectShopItem(itemPage) != no) {
        Equip(no);
        RestoreEquipped();
    }
    SetPageSelect(no);
}

// Takes the page as an argument instead of reading itemPage, because the ad path calls it later.
// Ownership is saved before the selection, and both before the redraw, which reads them back.
void UIShop::AddShopItem(ShopItemType page, int no) {
    UserDataManager::Transaction together(*UserDataManager::instance());
    UserDataManager* user = UserDataManager::instance();
    user->AddShopItem(page, no);
    user->SetSelectShopItem(page, no);
    SoundManager::Play(GameSound::Purchase);
    // An ad may end after the player switched pages: the other page shows nothing of it.
    if (page != itemPage) return;
    SetPageSelect(no);
    SetPageButton();
}

void UIShop::ButtonAction(int no) {
    UserDataManager* user = UserDataManager::instance();
    const ShopItemData* item = Item(no);
    if (!item) return;
    using Varnel::AnalyticsCatalog;
    using Varnel::ClaimKind;
    // An owned item is never charged again; the button then only equips it.
    if (user->IsContainsShopItem(itemPage, no)) {
        Equip(no);
    } else {
        switch (item->PriceType) {
            case PriceType::Ads: {
                engine::Handle<UIShop> self(this);
                // Page and name are copied now, since itemPage and the item looked up here belong
                // to the moment of the tap, not to the end of the ad.
                const ShopItemType page = itemPage;
                const std::string name = item->Name;
                AdManager::instance()->ShowRewardAd(
                    Varnel::AdPlacement::Shop(page, no), [self, page, no, name](int result) {
                        UIShop* shop = self.Get();
                        // The item is granted only for a result of 1 and while the shop still
                        // exists; otherwise nothing is saved or reported.
                        if (result != 1 || !shop) return;
                        shop->AddShopItem(page, no);
                        AnalyticsCatalog::Design(AnalyticsCatalog::ShopItemId(page, name, ClaimKind::RV));
                    });
                break;
            }
            case PriceType::Money: {
                // A balance equal to the price is enough. When short, the item is still previewed,
                // but nothing is spent or added.
                if (user->Money() < item->Price) {
                    if (UIGlobal* bar = CurrencyBar()) bar->NotifyNoMoney();
                    SetPageSelect(no);
                    SetPageButton();
                    return;
                }
                // Stays open to the end of this case, so it also spans the AddShopItem call, which
                // opens a transaction of its own inside it.
                UserDataManager::Transaction together(*user);  // the price and the item
                user->SpendMoney(item->Price,
                                 EnumName(itemPage) + " " + std::to_string(no) + " " + item->Name);
                EconomyLedger::Spent(MoneySink::Shop, item->Price);
                if (UIGlobal* bar = CurrencyBar()) bar->RefreshGold();
                AddShopItem(itemPage, no);
                AnalyticsCatalog::Design(
                    AnalyticsCatalog::ShopItemId(itemPage, item->Name, ClaimKind::Money));
                break;
            }
            case PriceType::Gem: {
                if (user->Gem() < item->Price) {
                    if (UIGlobal* bar = CurrencyBar()) bar->NotifyNoGem();
                    SetPageSelect(no);
                    SetPageButton();
                    return;
                }
                UserDataManager::Transaction together(*user);
                // The check above keeps this from going below zero: 20 gems less a price of 15
                // leaves 5.
                user->SetGem(user->Gem() - item->Price);
                if (UIGlobal* bar = CurrencyBar()) bar->RefreshGem();
                AddShopItem(itemPage, no);
                AnalyticsCatalog::Design(AnalyticsCatalog::ShopItemId(itemPage, item->Name, ClaimKind::Gem));
                break;
            }
            default:
                AddShopItem(itemPage, no);
                SetPageSelect(no);
                SetPageButton();
                return;
        }
    }
    // Runs after Equip, because the use outline is drawn from the saved selection. On the ad path
    // it also makes the tapped item the preview, whatever the ad's result.
    SetPageSelect(no);
    SetPageButton();
}
