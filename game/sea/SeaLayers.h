#pragma once
// The physics layers of the sea and which of them meet: fish are seen by the radar only
// while they swim; caught fish, the player's hull and sold figures stay out of the way.

#include "engine/scene/Scene.h"

namespace SeaLayers {

inline constexpr int Player = 8;
inline constexpr int Fish = 9;
inline constexpr int Fish_Catch = 10;
inline constexpr int Radar = 11;
inline constexpr int Container = 12;
// 13 is the aquarium's coin layer (AquariumLayers), 19 the sea items' (Item::Layer).
inline constexpr int Bouy = 18;  // the buoy-line walls, which sea items are placed inside

// Names the layers and sets the collision matrix on the current physics world.
void Setup();
int FishCatch();
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace SeaLayers
