/*
 * Shows one character of the costume store as worn, selected, available for an ad or masked, and
 * passes taps on to the store. The store calls Initialize once with the character's number, then
 * SetItemSelect for the outline and the mark and SetItemButton for the ad face and the mask. Taps
 * are checked against the saved data and not against the look of the tile.
 */
#include "game/stores/UIItem_Character.h"

#include "game/save/UserDataManager.h"
#include "game/ui/ButtonWiring.h"

namespace {
// Used as a tint, this darkens the sprite to little more than its shape, while plain white leaves
// its colours as painted.
const engine::Color Silhouette{0.12f, 0.18f, 0.30f, 1.0f};
const engine::Color Plain{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

bool UIItem_Character::IsOpen() const {
    UserDataManager* user = UserDataManager::instance();
    // This is asked at each tap, so a character unlocked after the tile was drawn already
    // responds.
    return user->IsContainsCharacter(no) || user->IsContainsUnlockCharacter(no);
}

void UIItem_Character::Initialize(int number, std::function<void(int)> buttonAction,
                                  std::function<void(int)> iconButtonAction) {
    no = number;
    engine::Handle<UIItem_Character> self(this);
    SetOnlyListener(btn_select, [self, iconButtonAction] {
        UIItem_Character* tile = self.Get();
        if (tile && tile->IsOpen() && iconButtonAction) iconButtonAction(tile->no);
    });
    SetOnlyListener(btn_buy, [self, buttonAction] {
        UIItem_Character* tile = self.Get();
        if (tile && tile->IsOpen() && buttonAction) buttonAction(tile->no);
    });
}

void UIItem_Character::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = icon.Get()) image->sprite = std::move(sprite);
}

void UIItem_Character::SetItemSelect(bool use, bool select) {
    // The mark is cleared first and set again only in the branch for the worn character, so a tile
    // that was worn before loses it.
    if (engine::GameObject* mark = equip.Get()) mark->SetActive(false);
    // What is in use needs no button: the mark says it all.
    if (engine::Button* b = btn_buy.Get()) b->gameObject().SetActive(!use);
    engine::Image* outline = iconBGOutline.Get();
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

void UIItem_Character::SetItemButton(bool get, bool lockCharacter) {
    if (engine::GameObject* face = buyAds.Get()) face->SetActive(!get && !lockCharacter);
    // Owned gives neither ad face nor mask, unlocked but not owned gives the ad face, and neither
    // of the two gives the mask.
    masked = lockCharacter && !get;
    if (engine::Image* image = icon.Get()) image->color = masked ? Silhouette : Plain;
    if (engine::GameObject* lock = maskImage.Get()) lock->SetActive(masked);
}
