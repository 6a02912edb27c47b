/*
 * Draws one shop tile from what the store passes in and hands taps back with the tile's number.
 * SetItem must run before SetItemButton, which compares the price and currency stored there with
 * the player's balance. A widget handle that resolves to nothing is skipped.
 */
#include "game/stores/UIItem_ShopItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/core/Function.h"
#include "game/save/UserDataManager.h"
#include "game/stores/StoreWidgets.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/SpriteManager.h"

void UIItem_ShopItem::Initialize(int number, std::function<void(int)> buttonAction,
                                 std::function<void(int)> iconButtonAction) {
    no = number;
    // Number and callback are captured by value, so a tap never has to read the tile.
    SetOnlyListener(button, [number, buttonAction] {
        if (buttonAction) buttonAction(number);
    });
    SetOnlyListener(iconButton, [number, iconButtonAction] {
        if (iconButtonAction) iconButtonAction(number);
    });
}

void UIItem_ShopItem::SetItem(std::shared_ptr<engine::Sprite> sprite, int price, PriceType priceType) {
    shownPrice = price;
    shownPriceType = priceType;
    if (engine::Image* image = icon.Get()) image->sprite = std::move(sprite);
    if (engine::Text* text = money.Get()) text->text = Function::GroupDigits(price);
    if (engine::Image* image = priceTypeIcon.Get()) {
        SpriteManager* sprites = SpriteManager::IsInstance() ? SpriteManager::instance() : nullptr;
        // Only Gem is told apart here, so an ad-priced item gets the money picture as well.
        if (sprites) image->sprite = priceType == PriceType::Gem ? sprites->GemSprite : sprites->MoneySprite;
    }
}

void UIItem_ShopItem::SetItemSelect(bool use, bool select) {
    if (engine::GameObject* mark = equip.Get()) mark->SetActive(false);
    // What is in use needs no button: the mark says it all.
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(!use);
    engine::Image* outline = iconBGOutline.Get();
    // Use wins over select: when both are true, the outline takes useColor.
    if (use) {
        if (outline) {
            outline->gameObject().SetActive(true);
            outline->color = useColor;
        }
        if (engine::GameObject* mark = equip.Get()) mark->SetActive(true);
    } else if (select) {
        if (outline) {
            outline->gameObject().SetActive(true);
            outline->color = selectColor;
        }
    } else if (outline) {
        outline->gameObject().SetActive(false);
    }
}

void UIItem_ShopItem::SetItemButton(bool get, bool ads) {
    if (engine::GameObject* face = buyAds.Get()) face->SetActive(false);
    if (engine::GameObject* face = buyMoney.Get()) face->SetActive(false);
    // Cleared before the early returns, so an owned or ad item does not keep the grey state of an
    // earlier call.
    priceGreyed = false;
    if (get) return;
    if (engine::GameObject* face = ads ? buyAds.Get() : buyMoney.Get()) face->SetActive(true);
    if (ads) return;
    // A price out of reach reads grey, as in the upgrade store; tapping still tells why.
    if (UserDataManager::IsInstance()) {
        UserDataManager* user = UserDataManager::instance();
        const int balance = shownPriceType == PriceType::Gem ? user->Gem() : user->Money();
        // A balance equal to the price is enough: at price 500, 500 stays green and 499 turns
        // grey.
        priceGreyed =
            (shownPriceType == PriceType::Money || shownPriceType == PriceType::Gem) && balance < shownPrice;
    }
    if (engine::GameObject* face = buyMoney.Get())
        if (auto* image = face->GetComponent<engine::Image>())
            image->color = priceGreyed ? StoreWidgets::UnaffordableGrey : StoreWidgets::AffordableGreen;
}
