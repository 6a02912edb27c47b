#pragma once
// What the other features may ask of the sea: the player's boat, its load and its pose,
// the stage being played, and the rule for a newly caught fish type. Everything here
// answers null or a neutral value while the sea (or the player, or a stage) is not in the
// game. The parts handed out are the sea's public faces in game/sea/SeaParts.h.

#include <vector>

#include "game/core/Enums.h"
#include "game/sea/SeaParts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Sea {

// The player and its boat's load; null while there is none.
SeaPlayer* Player();
FishHold* PlayerLoad();
// The player object's transform, and its turning child that carries the boat.
engine::Transform* PlayerTransform();
engine::Transform* PlayerRotate();
// Lets the player steer or not (screens over the sea take the controls away).
void SetPlayerControl(bool enabled);
// Rebuilds the player's boat from the saved choices (after a reward changed them).
void RefreshPlayerBoat();
// Whether `object` is the player or a part of it (what a trigger hears the boat as).
bool IsPlayer(const engine::GameObject& object);
// The player `object` is a part of; null when it is none of the player's.
SeaPlayer* PlayerOf(const engine::GameObject& object);
// The boat type on the water; -1 without a player.
int CurBoatType();

// A new, empty load of fish on `object` (a ship's hold), its slots in fill order.
FishHold* AddFishHold(engine::GameObject& object, const std::vector<engine::Transform*>& slots);

// The stage being played; null between stages.
SeaStage* CurrentStage();

// A fish of `fishType` reached the player's hands (caught, sold or handed over): the first
// of its type is kept for the aquarium and announced as a new fish type.
void KeepCaughtFishType(FishType fishType);

}  // namespace Sea
