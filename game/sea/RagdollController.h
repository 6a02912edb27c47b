#pragma once
// The physics bodies of a unique fish's figure: kinematic triggers while it swims and
// rides the boat, loose bodies that collapse when it is sold.

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

class RagdollController : public engine::Component {
public:
    std::vector<engine::Handle<engine::Rigidbody>> rigidbodies;  // editor-set, or collected

    // Collects every rigid body below this object.
    void SetRigidbodies();
    void SetKinematic(bool enable);
    void SetTrigger(bool enable);
    void SetLayer(const std::string& layerName);
    void SetVelocity(const engine::Vector3& velocity);
    // All bodies kinematic triggers.
    void Initialize();
};
