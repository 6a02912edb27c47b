#pragma once
// The physics layers of the aquarium tank: the floor and rocks share the sea's "Fish_Catch"
// layer, the coins have "Fish_Coin" of their own. Neither collides with anything; both are
// only ever found by ray casts.

#include "game/sea/SeaLayers.h"

namespace AquariumLayers {

inline constexpr int Fish_Catch = SeaLayers::Fish_Catch;
inline constexpr int Fish_Coin = 13;

// Names "Fish_Coin" on the current physics world and keeps it out of every collision.
void Setup();

}  // namespace AquariumLayers
