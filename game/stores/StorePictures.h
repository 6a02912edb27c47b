#pragma once
// The pictures of the shop and costume tiles, painted from the same looks that build the
// boats, rods and crew figures on the sea, so each tile shows what it sells. Each picture
// is painted the first time it is asked for and kept in the sprite registry under the
// resource path the stores load it by ("Sprites/Boat/<Sprite>", "Sprites/Rod/<Sprite>",
// "Sprites/Character/<Image>").

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "game/data/GameData.h"

namespace StorePictures {

// The resource path of a shop item's picture, painted if it is not there yet.
std::string ShopItemPicture(const ShopItemData& item);
std::string CharacterPicture(const CharacterData& character);

// The paintings themselves (null for a model the game does not have).
std::shared_ptr<engine::Sprite> PaintBoat(const std::string& prefabName);
std::shared_ptr<engine::Sprite> PaintRod(const std::string& prefabName);
std::shared_ptr<engine::Sprite> PaintCharacter(const std::string& prefabName);

}  // namespace StorePictures
