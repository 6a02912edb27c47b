#pragma once
// A rigid body: makes the colliders on its object and its children one moving body.
//
// Kinematic bodies go where code puts them: their transform (or MovePosition /
// MoveRotation) is pushed into the simulation before each step. Dynamic bodies are moved
// by the simulation (velocity, forces, gravity, contacts), and their transform is copied
// back after each step: physics owns the pose of what it simulates. Code that sets the
// transform of a dynamic body between steps teleports it.
//
// The fields are read by the physics world at every step. Angular velocity is in radians
// per second; drag removes the share drag * dt / (1 + drag * dt) of the speed each step.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the step
    Acceleration,    // distance / time^2, ignores mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, ignores mass
};

class Rigidbody final : public Component {
public:
    // Settings (read at every step).
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Motion.
    Vector3 velocity() const { return linearVelocity; }
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const { return spin; }
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Pose. A kinematic body sweeps to the target during the next step (pushing what it
    // meets); a dynamic body is put there before the next step.
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Sleep: a sleeping dynamic body is not simulated until something wakes it (a new
    // velocity or force, a teleport, WakeUp, or a contact).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves on whenever any body starts or stops taking part (colliders use it to know when
    // the body they found for themselves may have changed).
    static uint64_t LiveRevision() { return liveRevision; }

private:
    static uint64_t liveRevision;
    friend class PhysicsWorld;
    // Written by code between steps, consumed by the physics world before the next one.
    struct Pending {
        Vector3 force{0.0f};           // world force for the step (Force and Acceleration)
        Vector3 velocityChange{0.0f};  // Impulse and VelocityChange, as a velocity
        bool hasMovePosition = false;
        Vector3 movePosition{0.0f};
        bool hasMoveRotation = false;
        Quaternion moveRotation = Quat::Identity;
        bool wake = false;
        bool sleep = false;
    };
    Vector3 linearVelocity{0.0f};  // code's value, then the simulation's after each step
    Vector3 spin{0.0f};            // radians per second, likewise
    bool sleeping = false;         // written by the world after each step
    Pending pending;
};

}  // namespace engine
