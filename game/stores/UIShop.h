#pragma once
// The boat and rod shop: a ship page and a rod page of tiles on a three-column grid. A
// tap on a picture previews the item on the player's boat (and equips an owned one); the
// tile's button buys it with money, gems or a rewarded ad, or equips it once owned.
// Every page switch and the close button put the equipped boat and rods back.

#include <array>
#include <vector>

#include "game/core/Enums.h"
#include "game/data/GameData.h"
#include "game/stores/UIItem_Onoff.h"
#include "game/stores/UIItem_ShopItem.h"
#include "game/stores/UIStore.h"
#include "game/stores/UIStoreGrid.h"

class UIShop : public UIStore {
public:
    static constexpr int TileCount = 9;

    // Editor-set.
    std::array<engine::Handle<UIItem_Onoff>, 2> onOffButtons;  // 0 the ship page, 1 the rod page
    std::vector<engine::Handle<UIItem_ShopItem>> items;        // tile i shows item number i
    engine::Handle<UIStoreGrid> content;

    void Build() override;
    Zone_PopupOpen* DockedZone() const override;
    void Initialize() override;
    void SetPage() override;

    void SetPageSelect(int select);
    void SetPageButton();
    void IconButtonAction(int no);
    void ButtonAction(int no);

    ShopItemType CurrentPage() const { return itemPage; }
    int Selected() const { return selected; }

protected:
    void OnCloseButton() override;

private:
    void OnTab(ShopItemType page);
    // Records item `no` of `page` as owned and equips it; redraws the page if it is shown.
    void AddShopItem(ShopItemType page, int no);
    void Equip(int no);
    // Puts the equipped boat and rods back on the player's boat.
    static void RestoreEquipped();
    // Shows item `no` of this page on the player's boat.
    void Preview(int no) const;
    const ShopItemData* Item(int no) const;
    bool IsShown(size_t tile) const;

    ShopItemType itemPage = ShopItemType::Ship;
    int selected = 0;  // the previewed item of this page
};
