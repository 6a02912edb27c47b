// The physics world: construction and tear-down, and building and releasing the Bullet
// objects behind colliders and bodies.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

// Creates and frees the Bullet objects behind each entry. A static collider or a trigger gets a
// collision object of its own, while a part only lends its shape to its body's compound.
// BuildCollider therefore just marks the body dirty, and RebuildBody assembles compound, mass and
// filter from the parts. Release unlinks before it frees: objects leave the world, and shapes
// their compound, before their memory goes. An entry whose shape was released returns to role None
// and can be built again.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.size.x);
        case ColliderShape::Kind::Box: {
            // Bullet wants half extents: a size of 2, 1, 4 becomes 1, 0.5, 2.
            btVector3 half = ToBt(shape.size * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin sits inside the box; keep it small against thin boxes so corners stay sharp.
            float smallest = std::min({half.x(), half.y(), half.z()});
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upward the 0.04 cap
            // holds.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            return box;
        }
        case ColliderShape::Kind::Capsule: {
            float radius = shape.size.x;
            // The size's y is the full height with both caps. Radius 0.5 and height 2 leave 1
            // between the centres; height 0.8 would give -0.2 and is clamped to 0, which makes a
            // sphere.
            float between = std::max(0.0f, shape.size.y - 2.0f * radius);  // distance of the cap centres
            if (shape.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
            if (shape.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
            return std::make_unique<btCapsuleShape>(radius, between);
        }
    }
    return std::make_unique<btSphereShape>(shape.size.x);
}

// Contacts are computed only between solid objects; trigger overlaps are tested exactly
// by the trigger pass (and triggers are not in the simulation at all).
void SolidContactsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                       const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A body without child shapes carries CF_NO_CONTACT_RESPONSE (see RebuildBody), so its pairs
    // end here.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both directions must agree: each side's group has to appear in the other's mask.
    bool layersMeet = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (!layersMeet) return false;
    auto* tagA = static_cast<const ProxyTag*>(
        static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    auto* tagB = static_cast<const ProxyTag*>(
        static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    // An object without a tag is judged by its layers alone.
    if (!tagA || !tagB) return true;
    if (tagA->trigger || tagB->trigger) return true;
    // Static and kinematic objects both have dynamic false, so pairs made only of them are
    // dropped.
    return tagA->dynamic || tagB->dynamic;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& worldOwner) : owner(worldOwner) {
    // This is a Bullet global, so the value applies to every btDbvtBroadphase in the process, not
    // just this one.
    gDbvtMargin = kBroadphaseMargin;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&SolidContactsOnly);
    world.setGravity(ToBt(owner.gravityVector));
    seenLayerRevision = owner.layerTable.Revision();
}

PhysicsWorld::Impl::~Impl() {
    // Everything leaves the Bullet world before any Bullet object is freed.
    pairs.clear();
    // Bodies go first: ReleaseBody frees each compound before its child shapes and sets the parts
    // to None, so ReleaseCollider has no body to look up afterwards.
    for (auto& [id, entry] : bodies) ReleaseBody(*entry);
    bodies.clear();
    for (auto& [id, entry] : colliders) ReleaseCollider(*entry);
    colliderOrder.clear();
    colliders.clear();
}

void PhysicsWorld::Impl::BuildCollider(ColliderEntry& entry, const Collider& collider, ColliderRole role,
                                       int bodyId, const ColliderShape& shape, int layer) {
    entry.role = role;
    entry.bodyId = bodyId;
    entry.builtShape = shape;
    entry.layer = layer;
    entry.shape = MakeShape(shape);
    // A body's tag names only the body, so this pointer is what leads from a compound's child
    // shape back to its collider.
    entry.shape->setUserPointer(&entry);
    entry.tag = ProxyTag{&entry, nullptr, role == ColliderRole::Trigger, false};
    if (role == ColliderRole::Part) {
        // The body entry must already be registered, since at() throws on an unknown id.
        BodyEntry& body = *bodies.at(bodyId);
        body.parts.insert(entry.id);
        // The shape joins the compound only in RebuildBody, which works out its pose; a part gets
        // no object or leaf here.
        body.structureDirty = true;
        return;
    }
    if (role == ColliderRole::Trigger) {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionFlags(entry.object->getCollisionFlags() |
                                        btCollisionObject::CF_STATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionFlags(entry.object->getCollisionFlags() |
                                        btCollisionObject::CF_STATIC_OBJECT);
    }
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry.tag);
    entry.object->setActivationState(DISABLE_DEACTIVATION);
    entry.object->setFriction(kFriction);
    // The current pose is written to the object just below, so PosedObject has nothing to catch up
    // on.
    entry.objectPoseBehind = false;
    entry.posedPosition = collider.WorldCenter();
    entry.posedRotation = collider.WorldRotation();
    entry.object->setWorldTransform(MakePose(entry.posedPosition, entry.posedRotation));
    // Triggers live in the overlap trees only; nothing in the simulation reacts to them.
    if (role == ColliderRole::Static)
        world.addCollisionObject(entry.object.get(), GroupBit(layer),
                                 static_cast<int>(owner.layerTable.CollisionMask(layer)));
    PlaceObjectLeaf(entry);
}

// Undoes BuildCollider but leaves the entry registered. It copes with an entry that was never
// built or was already reset by ReleaseBody.
void PhysicsWorld::Impl::ReleaseCollider(ColliderEntry& entry) {
    if (entry.role == ColliderRole::Part) {
        auto it = bodies.find(entry.bodyId);
        if (it != bodies.end()) {
            BodyEntry& body = *it->second;
            // The compound must let go of the shape before the shape is freed.
            if (body.compound && entry.shape) body.compound->removeChildShape(entry.shape.get());
            body.parts.erase(entry.id);
            // The body's inertia and filter still count the lost part until RebuildBody runs.
            body.structureDirty = true;
        }
    }
    RemoveLeaf(entry);
    if (entry.object) {
        // Only static objects were added to the world; a trigger's object is simply freed.
        if (entry.role == ColliderRole::Static) world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    // Freed after the object, which holds a plain pointer to it.
    entry.shape.reset();
    entry.role = ColliderRole::None;
    entry.bodyId = 0;
}

// A body has one proxy for all its parts, so their bits are merged: parts on layers 0 and 3 give
// group 1 + 8 = 9, and a mask that admits whatever either layer collides with.
void PhysicsWorld::Impl::ComputeBodyFilter(const BodyEntry& entry, const Rigidbody& rigidbody, int& group,
                                           int& mask) const {
    uint32_t groupBits = 0;
    uint32_t maskBits = 0;
    for (int id : entry.parts) {
        int layer = colliders.at(id)->layer;
        groupBits |= 1u << layer;
        maskBits |= owner.layerTable.CollisionMask(layer);
    }
    // With no parts to ask, the layer of the Rigidbody's own object decides.
    if (entry.parts.empty()) {
        int layer = LayerOf(rigidbody.gameObject());
        groupBits = 1u << layer;
        maskBits = owner.layerTable.CollisionMask(layer);
    }
    group = static_cast<int>(groupBits);
    mask = static_cast<int>(maskBits);
}

// Replaces the Bullet body outright instead of editing it, taking pose, velocities, mass and
// kinematic state from the component. Every part must still have its entry in colliders.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& entry, Rigidbody& rigidbody) {
    if (entry.body) {
        // The old body must be gone before the compound it points to is replaced below.
        world.removeRigidBody(entry.body.get());
        entry.body.reset();
    }
    // False leaves out Bullet's internal bounding tree over the children.
    entry.compound = std::make_unique<btCompoundShape>(false);
    Vector3 bodyPosition = rigidbody.transform().position();
    Quaternion bodyRotation = rigidbody.transform().rotation();
    Quaternion inverseRotation = Quat::Inverse(bodyRotation);
    for (int id : entry.parts) {
        ColliderEntry& part = *colliders.at(id);
        Collider* collider = part.collider.Get();
        if (!collider || !part.shape) continue;
        // World pose to body space: for an unrotated body at (10, 0, 0), a collider centred at
        // (12, 1, 0) sits at (2, 1, 0).
        part.partPosition = inverseRotation * (collider->WorldCenter() - bodyPosition);
        part.partRotation = Quat::Normalize(inverseRotation * collider->WorldRotation());
        entry.compound->addChildShape(MakePose(part.partPosition, part.partRotation), part.shape.get());
    }
    entry.kinematic = rigidbody.isKinematic;
    // Bullet takes mass 0 to mean immovable, so a dynamic body set to 0 gets 0.0001 instead.
    entry.mass = std::max(rigidbody.mass, kMinimumMass);
    bool hasShapes = entry.compound->getNumChildShapes() > 0;
    btVector3 inertia(0, 0, 0);
    if (!entry.kinematic) {
        if (hasShapes) entry.compound->calculateLocalInertia(entry.mass, inertia);
        // A body with only triggers still falls and turns like a small ball.
        if (!hasShapes || inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * entry.mass);
    }
    // The null is the motion state: Bullet reports poses to nobody, and they have to be read from
    // the body after a step.
    btRigidBody::btRigidBodyConstructionInfo info(entry.kinematic ? 0.0f : entry.mass, nullptr,
                                                  entry.compound.get(), inertia);
    info.m_startWorldTransform = MakePose(bodyPosition, bodyRotation);
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    entry.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *entry.body;
    int flags = body.getCollisionFlags();
    if (entry.kinematic) {
        // Mass 0 made Bullet flag the body as static, so that flag is exchanged for the kinematic
        // one.
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Has to be set before addRigidBody, which otherwise gives the body the world's gravity.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    if (!hasShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // No move is longer than infinity, so kinematic and shapeless bodies are never swept.
    entry.sweepThreshold = Infinity();
    if (!entry.kinematic && hasShapes) {
        // Moves longer than a quarter of the body's thinnest side are swept (see SweepMotion).
        btVector3 low, high;
        entry.compound->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        // Bounds of 2 by 1 by 4 have a smallest half extent of 0.5, which gives a threshold of
        // 0.125.
        entry.sweepThreshold = 0.25f * std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
    }
    // Filled in before the body enters the world, because PairFilter reads it to tell dynamic
    // bodies from the rest.
    entry.tag = ProxyTag{nullptr, &entry, false, !entry.kinematic};
    body.setUserPointer(&entry.tag);
    body.setLinearVelocity(ToBt(rigidbody.linearVelocity));
    body.setAngularVelocity(ToBt(rigidbody.spin));
    ComputeBodyFilter(entry, rigidbody, entry.group, entry.mask);
    world.addRigidBody(entry.body.get(), entry.group, entry.mask);
    // Transform and simulation agree on this pose as of now.
    entry.writtenPosition = bodyPosition;
    entry.writtenRotation = bodyRotation;
    entry.structureDirty = false;
}

void PhysicsWorld::Impl::ReleaseBody(BodyEntry& entry) {
    if (entry.body) {
        world.removeRigidBody(entry.body.get());
        entry.body.reset();
    }
    // Goes after the body that uses it and before the child shapes it points to, which are freed
    // in the loop.
    entry.compound.reset();
    // Its colliders become static (or join another body) at the next sync.
    for (int id : entry.parts) {
        auto it = colliders.find(id);
        if (it == colliders.end()) continue;
        ColliderEntry& part = *it->second;
        RemoveLeaf(part);
        part.shape.reset();
        // With the role cleared, a later ReleaseCollider no longer looks for this body.
        part.role = ColliderRole::None;
        part.bodyId = 0;
    }
    entry.parts.clear();
}

void PhysicsWorld::Impl::ForgetColliderOrder(int id) {
    auto it = std::lower_bound(colliderOrder.begin(), colliderOrder.end(), id,
                               [](const ColliderEntry* entry, int key) { return entry->id < key; });
    // For an absent id the search stops at the next larger one (5 among 3 and 7 finds 7), hence
    // the equality check before erasing.
    if (it != colliderOrder.end() && (*it)->id == id) colliderOrder.erase(it);
}

// PairKey puts the smaller id in the upper 32 bits, so both halves are compared: the pair of 3 and
// 8 goes when either is dropped. The remaining pairs keep their order, so the list stays sorted by
// key.
void PhysicsWorld::Impl::DropPairsOf(int colliderId) {
    std::erase_if(pairs, [colliderId](const TriggerPair& pair) {
        uint32_t low = static_cast<uint32_t>(pair.key >> 32);
        uint32_t high = static_cast<uint32_t>(pair.key & 0xFFFFFFFFu);
        return low == static_cast<uint32_t>(colliderId) || high == static_cast<uint32_t>(colliderId);
    });
}

}  // namespace engine
