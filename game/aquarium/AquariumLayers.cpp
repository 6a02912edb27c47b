/*
 * Setup takes the coin layer out of collisions with each layer in turn, itself included; without a
 * physics world it does nothing.
 */
#include "game/aquarium/AquariumLayers.h"

#include "engine/physics/Physics.h"

namespace AquariumLayers {

void Setup() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return;
    engine::Layers& layers = world->layers();
    layers.SetLayerName(Fish_Coin, "Fish_Coin");
    for (int layer = 0; layer < engine::Layers::Count; ++layer)
        layers.IgnoreLayerCollision(Fish_Coin, layer, true);
}

}  // namespace AquariumLayers
