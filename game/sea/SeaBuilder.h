#pragma once
// Builds the sea content of the game scene: the physics layers, the object templates of
// fish, boats, rods and fishermen, the stage lists from the assets folder, and the player
// object (rigid body, the turning `Rotate` child that carries the boat).

class Session;

namespace engine {
class Scene;
}

namespace SeaBuilder {

// The physics layers, the object templates and the player.
void Build(engine::Scene& scene);
// Reads the stage templates (once every feature has registered its stage parts) and gives
// the session the play order. False (and the session's fatal error set) when they cannot
// be read.
bool LoadStages(Session& session);

// The player object's parts on an existing PlayerController object.
void BuildPlayer(engine::Scene& scene);

}  // namespace SeaBuilder
