#pragma once
// The aquarium's build step: its economy service; the tank under the aquarium root (sand
// floor and rocks on the "Fish_Catch" layer, plants, a treasure chest, bubbles, the back
// wall and the glass); the root's camera and look (sky, fog, tri-colour ambient light);
// the templates of a kept fish's holder and of a coin; its screen; and the background
// bubbles that show while no popup covers it.

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
#include <vector>

#include "game/play/BuildContext.h"

namespace AquariumFeature {

void Build(BuildContext& context);
// The aquarium's popups (claim, fish list, automatic collection, capacity).
std::vector<PopupRow> Popups();

// The rising bubbles of the tank (under `aquariumRoot`; the scene root when null).
engine::ParticleSystem* BuildBackgroundParticles(engine::Transform* aquariumRoot);

}  // namespace AquariumFeature
