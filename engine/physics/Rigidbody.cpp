/*
 * Collects what game code asks of a body until the physics world's next step. Velocities are
 * stored at once, while forces add up and target poses wait in `pending` for the world to consume.
 * Enabling, disabling or destroying a body moves the shared revision on and tells the current
 * world, if there is one.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Rigidbody::SetVelocity(const Vector3& velocity) {
    linearVelocity = velocity;
    // A zero velocity does not wake the body, so code that keeps stopping a resting body leaves it
    // asleep.
    if (velocity != Vec::Zero) pending.wake = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    spin = radiansPerSecond;
    if (radiansPerSecond != Vec::Zero) pending.wake = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // The floor keeps a zero mass from dividing by zero. With mass 2, an impulse of 10 adds 5 to
    // the velocity, and an acceleration of 3 adds a force of 6.
    float inverseMass = 1.0f / std::max(mass, 1e-6f);
    switch (mode) {
        case ForceMode::Force:
            pending.force += force;
            break;
        case ForceMode::Acceleration:
            pending.force += force * std::max(mass, 1e-6f);
            break;
        case ForceMode::Impulse:
            pending.velocityChange += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            pending.velocityChange += force;
            break;
    }
    pending.wake = true;
}

Vector3 Rigidbody::position() const {
    // Until the step takes it, a requested target is reported instead of the transform's pose.
    return pending.hasMovePosition ? pending.movePosition : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return pending.hasMoveRotation ? pending.moveRotation : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& target) {
    pending.hasMovePosition = true;
    pending.movePosition = target;
    pending.wake = true;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    pending.hasMoveRotation = true;
    pending.moveRotation = Quat::Normalize(target);
    pending.wake = true;
}

void Rigidbody::Sleep() {
    pending.sleep = true;
    pending.wake = false;
    sleeping = true;
}

void Rigidbody::WakeUp() {
    pending.wake = true;
    pending.sleep = false;
    sleeping = false;
}

uint64_t Rigidbody::liveRevision = 1;

void Rigidbody::OnEnable() {
    ++liveRevision;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    ++liveRevision;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
    ++liveRevision;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveRigidbody(*this);
}

}  // namespace engine
