#pragma once
// What the other features may ask of the sea: the player's boat, its load and its pose,
// and the rule for a newly caught fish type. Everything here answers null or a neutral
// value while the sea (or the player) is not in the game.

#include "game/core/Enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Boat;
class FishingLoad;
class PlayerController;

namespace Sea {

// The player, the boat it sails and that boat's load; null while there is none.
PlayerController* Player();
Boat* PlayerBoat();
FishingLoad* PlayerLoad();
// The player object's transform, and its turning child that carries the boat.
engine::Transform* PlayerTransform();
engine::Transform* PlayerRotate();
// Lets the player steer or not (screens over the sea take the controls away).
void SetPlayerControl(bool enabled);
// Rebuilds the player's boat from the saved choices (after a reward changed them).
void RefreshPlayerBoat();
// Whether `object` is the player or a part of it (what a trigger hears the boat as).
bool IsPlayer(const engine::GameObject& object);
// The boat type on the water; -1 without a player.
int CurBoatType();

// A fish of `fishType` reached the player's hands (caught, sold or handed over): the first
// of its type is kept for the aquarium and announced as a new fish type.
void KeepCaughtFishType(FishType fishType);

}  // namespace Sea
