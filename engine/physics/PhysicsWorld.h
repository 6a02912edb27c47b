#pragma once
// The physics world the frame loop steps once per fixed step. (Full API: physics layer.)

#include <memory>

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    // Pushes kinematic poses into the simulation, steps it by `fixedDelta`, copies dynamic
    // poses back and reports trigger enter/leave to the components of both objects.
    void Step(float fixedDelta);
};

}  // namespace engine
