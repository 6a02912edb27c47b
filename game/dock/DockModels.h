#pragma once
// The procedural models of the dock: the crane (tower, moving head, hook), the sale bin,
// the zones' floating icons, the barrier of the closed next-stage gate,
// its plank ground, and the tutorial's pointer. Built once per look and shared.

#include <memory>

#include "engine/render/Mesh.h"

namespace DockModels {

// The tower with its boom, standing at its base and reaching `reach` along +z at `height`.
std::shared_ptr<engine::Mesh> CraneTower(float height, float reach);
std::shared_ptr<engine::Mesh> CraneHead();                  // the trolley that swings with its pulley
std::shared_ptr<engine::Mesh> CraneHook(float ropeLength);  // rope down to a hook, hanging from 0
std::shared_ptr<engine::Mesh> SaleBin(float size);          // open top, floor at 0
std::shared_ptr<engine::Mesh> UpgradeIcon(const engine::Color& color);  // a fat up arrow
std::shared_ptr<engine::Mesh> ShopIcon();                               // a little boat with a rod
std::shared_ptr<engine::Mesh> CostumeIcon();                            // a captain's hat
std::shared_ptr<engine::Mesh> CoinIcon();                               // a gold coin on edge
std::shared_ptr<engine::Mesh> Barrier(float side);                      // striped bars around a square gate
std::shared_ptr<engine::Mesh> Planks(float length, float width);
std::shared_ptr<engine::Mesh> Pointer();                            // a bobbing down arrow
std::shared_ptr<engine::Mesh> Dock(float length, float width);      // the pier on its piles
std::shared_ptr<engine::Mesh> ZonePad(const engine::Color& color);  // a zone's ring on the water

}  // namespace DockModels
