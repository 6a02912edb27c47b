#pragma once
// The procedural models of the sea events, each shaped to read at a glance from the game
// camera high behind the boat: the castaway's raft with its distress flag, the shark's
// back and tall fin cutting the water, the wreck listing half-sunk with a broken mast and
// a chest of treasure on its deck, and the merchant ship, a long red freighter with a
// white bridge, cargo crates and an open hold amidships. Built once by their callers and shared.

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace SeaEventModels {

std::shared_ptr<engine::Mesh> Raft();   // deck at y = 0.25, about 3 x 3, the flag at a corner
std::shared_ptr<engine::Mesh> Shark();  // along +z, about 4.5 long, waterline at y = 0
std::shared_ptr<engine::Mesh> Wreck();  // about 9 long, the deck's treasure near the middle
// About 16 long along +z and 5.5 wide; the hold's floor at y = HoldFloor, around (0, HoldFloor, 0).
std::shared_ptr<engine::Mesh> MerchantShip();
inline constexpr float HoldFloor = 1.4f;

// A new empty part of a model at `at` under `parent` (the builders of the event templates).
inline engine::GameObject* Child(const std::string& name, engine::Transform& parent,
                                 const engine::Vector3& at) {
    engine::GameObject* object = engine::Scene::Current()->CreateGameObject(name, &parent);
    object->transform().SetLocalPosition(at);
    return object;
}

}  // namespace SeaEventModels
