#pragma once
// The power-up box's template ("Prefabs/Item/Item_Box"): a gold-banded crate riding a
// red-and-white float ring, with a glowing ring on the water around it so it reads from the
// game camera, and a beacon mast whose colour and emblem say the ability (red bolt: power,
// blue arrows: speed, green hold: capacity). It drops onto the water from above, then bobs.

namespace ItemBoxModel {

inline constexpr float DropHeight = 7.0f;  // the fall starts this far above the water
inline constexpr float DropSeconds = 0.9f;

// Registers the template under ItemManager::BoxPrefab; boxes land within `range` of the boat.
void Register(float range);

}  // namespace ItemBoxModel
