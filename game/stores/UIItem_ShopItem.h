#pragma once
// One tile of the boat and rod shop: the item's picture (tap to preview), an outline in
// the preview or the equipped colour, the equipped mark, and a button that buys (its
// money or ad face) or, once the item is owned, equips it.

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"

class UIItem_ShopItem : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::Image> icon;  // also a button
    engine::Handle<engine::Button> iconButton;
    engine::Handle<engine::Image> iconBGOutline;
    engine::Color selectColor{1.0f, 0.78f, 0.16f, 1.0f};
    engine::Color useColor{0.0f, 0.80f, 0.41f, 1.0f};
    engine::Handle<engine::Image> priceTypeIcon;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> equip;
    engine::Handle<engine::GameObject> buyAds, buyMoney;
    engine::Handle<engine::Text> money;
    engine::Handle<engine::Text> itemName;

    void Initialize(int no, std::function<void(int)> buttonAction, std::function<void(int)> iconButtonAction);
    void SetItem(std::shared_ptr<engine::Sprite> sprite, int price, PriceType priceType);
    void SetItemSelect(bool use, bool select);
    void SetItemButton(bool get, bool ads);

    int No() const { return no; }
    // The price face reads grey while the player cannot pay the price (tests).
    bool IsPriceGreyed() const { return priceGreyed; }

private:
    int no = 0;
    int shownPrice = 0;
    PriceType shownPriceType = PriceType::Money;
    bool priceGreyed = false;
};
