/*
 * Forwards free functions to whichever physics world is current at the time of the call, so
 * callers need not hold a pointer to it. Ray casts and sphere overlaps sync the simulation with
 * the scene before they search, so they see transforms changed since the last step. Changes made
 * while no world exists are dropped, not kept for a later one.
 */
#include "engine/physics/Physics.h"

namespace engine::Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // A miss leaves the caller's hit untouched.
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
             bool queryTriggers) {
    // The world still gathers and sorts the hits, so this form is no cheaper.
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, queryTriggers);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   uint32_t layerMask, bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    return world->RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                     bool queryTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return {};
    // A collider appears once at most, in instance id order rather than by distance.
    return world->OverlapSphere(center, radius, layerMask, queryTriggers);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current())
        world->layers().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->layers().GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 gravity() {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void SetGravity(const Vector3& value) {
    // Dynamic bodies take up the new value in the sync that opens the next step.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(value);
}

void SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace engine::Physics
