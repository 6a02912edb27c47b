#pragma once
// The aquarium's build step: its economy service, the aquarium root's camera and look,
// its screen, and the background bubbles that show while no popup covers it.

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
struct SceneBuildContext;

namespace AquariumFeature {

void Build(SceneBuildContext& context);

// The rising bubbles behind the aquarium (under `aquariumRoot`; the scene root when null).
engine::ParticleSystem* BuildBackgroundParticles(engine::Transform* aquariumRoot);

}  // namespace AquariumFeature
