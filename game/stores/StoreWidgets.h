#pragma once
// The widgets of the store panels, built in the game's look: upgrade rows, shop tiles
// and character tiles, each with all its faces, and the face pieces they share (the
// price label with its currency icon, the rewarded-ad mark).

#include <string>

#include "engine/scene/Scene.h"

class UIItem_Upgrade;
class UIItem_ShopItem;
class UIItem_Character;

namespace StoreWidgets {

inline constexpr float SheetHeight = 660.0f;
inline const engine::Vector2 UpgradeRowSize{620.0f, 140.0f};
inline const engine::Vector2 TileSize{208.0f, 262.0f};
// Price faces: green when the player can pay, grey when not (a padlock means locked, never poor).
inline const engine::Color AffordableGreen{0.0f, 0.80f, 0.41f, 1.0f};
inline const engine::Color UnaffordableGrey{0.62f, 0.66f, 0.72f, 1.0f};

UIItem_Upgrade* BuildUpgradeRow(const std::string& name, engine::Transform* parent);
UIItem_ShopItem* BuildShopTile(const std::string& name, engine::Transform* parent);
UIItem_Character* BuildCharacterTile(const std::string& name, engine::Transform* parent);

}  // namespace StoreWidgets
