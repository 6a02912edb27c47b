/*
 * Names the sea's physics layers and decides which pairs may touch. Setup needs a current physics
 * world and returns without one, so the world has to exist first.
 */
#include "game/sea/SeaLayers.h"

#include "engine/physics/Physics.h"

namespace SeaLayers {

void Setup() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    if (!world) return;
    engine::Layers& layers = world->layers();
    layers.SetLayerName(Player, "Player");
    layers.SetLayerName(Fish, "Fish");
    layers.SetLayerName(Fish_Catch, "Fish_Catch");
    layers.SetLayerName(Radar, "Radar");
    layers.SetLayerName(Container, "Container");
    layers.SetLayerName(Bouy, "Bouy");
    // The radar meets swimming fish only; fish never pair with each other (hundreds of them).
    for (int layer = 0; layer < engine::Layers::Count; ++layer) {
        // The last argument means ignore. Radar against Fish is the one pair of theirs left on,
        // and both lines agree on it, so their order does not matter.
        layers.IgnoreLayerCollision(Radar, layer, layer != Fish);
        layers.IgnoreLayerCollision(Fish, layer, layer != Radar);
        layers.IgnoreLayerCollision(Fish_Catch, layer, true);
    }
    layers.IgnoreLayerCollision(Container, Container, false);
    layers.IgnoreLayerCollision(Container, 0, false);
}

int FishCatch() {
    return Fish_Catch;
}

void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    // Walks down depth first, so grandchildren get the layer too.
    for (engine::Transform* child : object.transform().Children())
        SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace SeaLayers
