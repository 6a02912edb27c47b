#pragma once
// The physics world (Bullet underneath) the frame loop steps once per fixed step, right
// after the scene's fixed updates. One exists at a time, owned by the Engine.
//
// A step, in this order (Step):
//   1. sync: build or rebuild what colliders and bodies changed, push the poses of static
//      colliders, triggers and kinematic bodies, teleport dynamic bodies code has moved,
//      hand velocities and forces to the simulation
//   2. simulate one fixed step
//   3. copy the poses and velocities of dynamic bodies back to their transforms
//   4. find the trigger pairs that touch now, then report leave and enter to the
//      components of both objects, walking a copy so callbacks may destroy or disable
//
// Trigger pairs: a trigger and any other collider (trigger or not, static, kinematic or
// dynamic) whose layers collide form a pair while their shapes overlap (penetration, not
// bounding boxes). Each pair reports enter once and leave once. A collider that is
// disabled, deactivated or destroyed drops its pairs without a leave; enabled again
// inside the trigger it reports enter again. Colliders of the same body, or of the same
// object without a body, never pair. Trigger callbacks go to every component of the
// collider's object that is not being destroyed (disabled ones too, so a callback can
// enable them), and also to the components of the attached Rigidbody's object when that
// is a parent. An event is checked when its turn comes (skipped if an earlier callback
// dropped its pair); once begun it reaches both sides unless a collider is freed.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Handle<Collider> collider;  // empty once the collider is gone
};

namespace Physics {
inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
}  // namespace Physics

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    // Per fixed step (see the order above).
    void Step(float fixedDelta);
    // Brings the simulation's view of the scene up to date without stepping (queries do
    // this themselves).
    void SyncTransforms();

    // Settings.
    Layers& layers() { return layerTable; }
    const Layers& layers() const { return layerTable; }
    Vector3 gravity() const { return gravityVector; }
    void SetGravity(const Vector3& gravity);

    // Queries. A ray starting inside a collider does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Physics::Infinity, uint32_t layerMask = Physics::DefaultRaycastLayers,
                 bool queryTriggers = true);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Physics::Infinity,
                                       uint32_t layerMask = Physics::DefaultRaycastLayers,
                                       bool queryTriggers = true);
    // Colliders whose shapes overlap the sphere, in creation order. The pointers are good
    // for the calling frame only.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         uint32_t layerMask = Physics::AllLayers, bool queryTriggers = true);

    // Trigger pairs that touch at the moment (after the last step).
    bool IsTouching(const Collider& a, const Collider& b) const;
    size_t TriggerPairCount() const;

    // Component hooks (Collider and Rigidbody call these from OnEnable / OnDisable / OnDestroy).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    bool Contains(const Collider& collider) const;
    bool Contains(const Rigidbody& body) const;

private:
    struct Impl;
    Layers layerTable;
    Vector3 gravityVector{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
