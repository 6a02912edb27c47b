/*
 * Ties a shape component to its body and to the current physics world. Enabling adds the collider
 * to that world, and disabling or destroying removes it; with no current world these calls do
 * nothing. Shapes pass through LocalShape, which drops the signs of the dimensions, and then
 * Scaled. The body lookup is cached under a revision number, so repeated queries can skip the walk
 * up the parents.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Both counters only grow, so their sum changes whenever either does.
    uint64_t revision = Rigidbody::LiveRevision() + Transform::ParentRevision();
    if (revision == foundBodyRevision) {
        // A remembered miss needs its own flag, because an empty handle could also mean that the
        // body found earlier is gone.
        if (foundNoBody) return nullptr;
        Rigidbody* body = foundBody.Get();
        if (body && body->isActiveAndEnabled() && !body->IsDestroying()) return body;
    }
    Rigidbody* body = FindAttachedRigidbody();
    foundBody = body;
    foundNoBody = body == nullptr;
    foundBodyRevision = revision;
    return body;
}

Rigidbody* Collider::FindAttachedRigidbody() const {
    // The walk starts at the collider's own object, and a disabled or dying body is passed over in
    // favour of one further up.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* body : t->gameObject().GetComponents<Rigidbody>())
            if (body->isActiveAndEnabled() && !body->IsDestroying()) return body;
    return nullptr;
}

Vector3 Collider::WorldCenter() const {
    // An uncentred shape sits at the kept world position: no world matrix to rebuild for a
    // collider that moved.
    if (center == Vec::Zero) return transform().position();
    return transform().TransformPoint(center);
}
Quaternion Collider::WorldRotation() const {
    return transform().rotation();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

ColliderShape Collider::Scaled(const ColliderShape& local, const Vector3& worldScale) {
    Vector3 scale = glm::abs(worldScale);
    switch (local.kind) {
        case ColliderShape::Kind::Sphere:
            return {local.kind, Vector3(local.size.x * std::max({scale.x, scale.y, scale.z}), 0.0f, 0.0f), 1};
        case ColliderShape::Kind::Box:
            return {local.kind, local.size * scale, 1};
        case ColliderShape::Kind::Capsule: {
            int axis = local.direction;
            // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0. With
            // radius 0.5, height 2 and scale (3, 1, 1), the radius becomes 1.5 and the height is
            // raised from 2 to 3, which leaves a sphere.
            float cross = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float worldRadius = local.size.x * cross;
            float worldHeight = std::max(local.size.y * scale[axis], 2.0f * worldRadius);
            return {local.kind, Vector3(worldRadius, worldHeight, 0.0f), axis};
        }
    }
    return local;
}

ColliderShape SphereCollider::LocalShape() const {
    return {ColliderShape::Kind::Sphere, Vector3(std::fabs(radius), 0.0f, 0.0f), 1};
}

ColliderShape BoxCollider::LocalShape() const {
    return {ColliderShape::Kind::Box, glm::abs(size), 1};
}

ColliderShape CapsuleCollider::LocalShape() const {
    // Scaled indexes the scale vector with this direction, so it must stay within 0 to 2.
    return {ColliderShape::Kind::Capsule, Vector3(std::fabs(radius), std::fabs(height), 0.0f),
            std::clamp(direction, 0, 2)};
}

}  // namespace engine
