#pragma once
// The physics layer in one include: layers, colliders, rigid bodies, the world, and
// shorthands that ask the current world (the game writes Physics::Raycast(...)).

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::Physics {

// Each answers "nothing" (false, empty) when no world exists.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers, bool queryTriggers = true);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
             uint32_t layerMask = DefaultRaycastLayers, bool queryTriggers = true);
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                                   bool queryTriggers = true);
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = AllLayers,
                                     bool queryTriggers = true);

void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
Vector3 gravity();
void SetGravity(const Vector3& gravity);
void SyncTransforms();

}  // namespace engine::Physics
