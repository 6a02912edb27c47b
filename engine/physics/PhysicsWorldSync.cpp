// The physics world, scene -> simulation: what changed in the scene reaches Bullet before a
// step or a query.

#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

using namespace physics_internal;

// Colliders are synced before bodies, so SyncBody finds the entries' shape, role and layer up to
// date. With forStep false only structure, filters and poses are carried over, and pending moves
// and forces wait for the next step.
void PhysicsWorld::Impl::SyncScene(bool forStep, float fixedDelta) {
    // A changed layer table makes every entry renew its filter in this one pass. The revision is
    // stored at once, so the next pass does not repeat it.
    bool refilter = seenLayerRevision != owner.layerTable.Revision();
    seenLayerRevision = owner.layerTable.Revision();
    // The index advances only past a kept entry. After a removal, slot i holds another entry that
    // still needs its turn.
    for (size_t i = 0; i < colliderOrder.size();) {
        ColliderEntry& entry = *colliderOrder[i];
        Collider* collider = entry.collider.Get();
        if (!collider) {  // freed without its hooks; should not happen, but never keep a dangling entry
            int id = entry.id;
            DropPairsOf(id);
            ReleaseCollider(entry);
            ForgetColliderOrder(id);
            colliders.erase(id);
            continue;
        }
        SyncCollider(entry, *collider, refilter);
        ++i;
    }
    for (auto it = bodies.begin(); it != bodies.end();) {
        BodyEntry& entry = *it->second;
        Rigidbody* rigidbody = entry.rigidbody.Get();
        if (!rigidbody) {
            ReleaseBody(entry);
            it = bodies.erase(it);
            continue;
        }
        SyncBody(entry, *rigidbody, refilter, forStep, fixedDelta);
        ++it;
    }
}

// Compares the collider with what its entry was built from and does the least that is needed: a
// rebuild for a new role, body or shape, a new filter for a new layer, and a new pose if it moved.
void PhysicsWorld::Impl::SyncCollider(ColliderEntry& entry, Collider& collider, bool refilter) {
    ColliderRole role = ColliderRole::Static;
    int bodyId = 0;
    // The trigger flag wins over an attached rigidbody, so a trigger on a body never becomes part
    // of its compound and keeps bodyId 0. A rigidbody missing from bodies leaves the collider
    // Static.
    if (collider.isTrigger) {
        role = ColliderRole::Trigger;
    } else if (Rigidbody* rigidbody = collider.attachedRigidbody();
               rigidbody && bodies.count(rigidbody->GetInstanceID())) {
        role = ColliderRole::Part;
        bodyId = rigidbody->GetInstanceID();
    }
    // The fields are read every step (code sets them directly); the transform only says
    // whether it changed, and is read only when it did.
    const Transform& transform = collider.transform();
    // Has to be worked out before NoteSeen overwrites the remembered values. A transform that is
    // not cacheable counts as moved every time.
    bool moved = !entry.seen || !transform.IsCacheable() ||
                 transform.WorldChangeCount() != entry.seenWorldChanges ||
                 collider.center != entry.seenCenter;
    ColliderShape local = collider.LocalShape();
    // Starts as the built shape, so if neither scale nor local shape changed, the comparison below
    // finds no difference and lossyScale is not read.
    ColliderShape shape = entry.builtShape;
    bool scaled =
        !entry.seen || !transform.IsCacheable() || transform.ScaleChangeCount() != entry.seenScaleChanges;
    if (scaled || !(local == entry.localShape)) {
        shape = Collider::Scaled(local, transform.lossyScale());
        entry.seenScaleChanges = transform.ScaleChangeCount();
    }
    entry.localShape = local;
    int layer = LayerOf(collider.gameObject());
    if (role != entry.role || bodyId != entry.bodyId || !(shape == entry.builtShape) || !entry.shape) {
        ReleaseCollider(entry);
        BuildCollider(entry, collider, role, bodyId, shape, layer);
    } else if (layer != entry.layer || refilter) {
        entry.layer = layer;
        // Bullet takes group and mask when an object is added, so a static one is removed and
        // added again. Parts get their filter through their body in SyncBody.
        if (entry.object && entry.role == ColliderRole::Static) {
            world.removeCollisionObject(entry.object.get());
            world.addCollisionObject(entry.object.get(), GroupBit(layer),
                                     static_cast<int>(owner.layerTable.CollisionMask(layer)));
        }
        // PlaceLeaf sees that the leaf's layer differs from the entry's and moves it to the tree
        // of the new layer.
        if (entry.object) PlaceObjectLeaf(entry);
    }
    if (!moved) return;
    NoteSeen(entry, collider);
    if (entry.object) PoseObject(entry, collider);
}

// Step calls this too, for triggers carried along by dynamic bodies, so the next sync does not
// take that motion for a new change.
void PhysicsWorld::Impl::NoteSeen(ColliderEntry& entry, const Collider& collider) {
    const Transform& transform = collider.transform();
    entry.seen = true;
    entry.seenWorldChanges = transform.WorldChangeCount();
    entry.seenCenter = collider.center;
    // Read, so the transform's next change moves its count (Transform::WorldChangeCount).
    (void)transform.position();
}

void PhysicsWorld::Impl::PoseObject(ColliderEntry& entry, const Collider& collider) {
    Vector3 position = collider.WorldCenter();
    Quaternion rotation = collider.WorldRotation();
    bool turned = rotation != entry.posedRotation;
    // A change count can move although the resulting pose is the same; then neither the object nor
    // the tree is touched.
    if (position == entry.posedPosition && !turned) return;
    if (entry.role == ColliderRole::Trigger) {
        // A trigger's object is only marked as out of date. A sphere's leaf is placed from the
        // stored position alone, so moving one does not need its object here.
        entry.objectPoseBehind = true;
    } else if (turned) {
        PosedObject(entry);
        entry.object->setWorldTransform(MakePose(position, rotation));
    } else {  // the basis the same rotation gave last time stays
        PosedObject(entry);
        btTransform pose = entry.object->getWorldTransform();
        pose.setOrigin(ToBt(position));
        entry.object->setWorldTransform(pose);
    }
    // Stored before PlaceObjectLeaf, which reads it: a sphere of radius 0.5 at x = 2 gets a box
    // from 1.5 to 2.5.
    entry.posedPosition = position;
    entry.posedRotation = rotation;
    PlaceObjectLeaf(entry);
}

// Brings structure and filter up to date first, then the pose, and only for a step the velocities,
// forces and sleep state. CopyBack is the way back after the simulation.
void PhysicsWorld::Impl::SyncBody(BodyEntry& entry, Rigidbody& rigidbody, bool refilter, bool forStep,
                                  float fixedDelta) {
    float mass = std::max(rigidbody.mass, kMinimumMass);
    if (entry.structureDirty || !entry.body || rigidbody.isKinematic != entry.kinematic ||
        mass != entry.mass) {
        RebuildBody(entry, rigidbody);
    } else {
        int group = 0, mask = 0;
        ComputeBodyFilter(entry, rigidbody, group, mask);
        // As with static objects, new filter values take effect only by adding the body again.
        if (group != entry.group || mask != entry.mask || refilter) {
            entry.group = group;
            entry.mask = mask;
            world.removeRigidBody(entry.body.get());
            world.addRigidBody(entry.body.get(), group, mask);
        }
        UpdatePartPoses(entry, rigidbody);
    }
    btRigidBody& body = *entry.body;
    RigidbodyConstraints frozen = rigidbody.constraints;
    // One factor per axis, 0 for frozen and 1 for free. With X frozen, a velocity of (3, 2, 0)
    // goes in as (0, 2, 0).
    btVector3 linearFactor(HasAny(frozen, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                           HasAny(frozen, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                           HasAny(frozen, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    btVector3 angularFactor(HasAny(frozen, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                            HasAny(frozen, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                            HasAny(frozen, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);

    Vector3 position = rigidbody.transform().position();
    Quaternion rotation = rigidbody.transform().rotation();
    // CopyBack records the pose it wrote, so a difference here means that something other than the
    // simulation moved the transform. Exact comparison works because the recorded values were read
    // back from the transform itself.
    bool codeMovedIt = position != entry.writtenPosition || rotation != entry.writtenRotation;
    Rigidbody::Pending& pending = rigidbody.pending;

    if (entry.kinematic) {
        if (codeMovedIt) {
            // Set through the transform: a teleport, no sweep velocity.
            btTransform pose = MakePose(position, rotation);
            body.setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the way between its interpolation
            // pose and its world pose. Setting both makes that way zero.
            body.setInterpolationWorldTransform(pose);
            entry.writtenPosition = position;
            entry.writtenRotation = rotation;
        }
        if (forStep && (pending.hasMovePosition || pending.hasMoveRotation)) {
            // Through MovePosition: the body sweeps there during the step and pushes what it meets.
            Vector3 target = pending.hasMovePosition ? pending.movePosition : position;
            Quaternion targetRotation = pending.hasMoveRotation ? pending.moveRotation : rotation;
            // The interpolation pose is left behind on purpose, since the gap gives the velocity:
            // 0.1 units in a step of 0.02 s is 5 units per second. CopyBack sees moveToWrite,
            // writes the target to the transform and clears the pending flags.
            body.setWorldTransform(MakePose(target, targetRotation));
            entry.moveToWrite = true;
        }
        if (forStep) {
            // Forces have no effect on a kinematic body. They are dropped so they do not pile up
            // and act all at once if it turns dynamic.
            pending.force = pending.velocityChange = Vec::Zero;
            pending.wake = pending.sleep = false;
        }
        return;
    }

    if (codeMovedIt) {
        btTransform pose = MakePose(position, rotation);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        // Bullet does not move a sleeping body, so one placed in mid-air would hang there without
        // this.
        body.activate(true);
        entry.writtenPosition = position;
        entry.writtenRotation = rotation;
    }
    if (!forStep) return;

    // For a dynamic body this is a jump, not a sweep. The flags are cleared here because CopyBack
    // clears them only for kinematic bodies.
    if (pending.hasMovePosition || pending.hasMoveRotation) {
        btTransform pose = MakePose(pending.hasMovePosition ? pending.movePosition : position,
                                    pending.hasMoveRotation ? pending.moveRotation : rotation);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        pending.hasMovePosition = pending.hasMoveRotation = false;
        pending.wake = true;
    }
    body.setLinearFactor(linearFactor);
    body.setAngularFactor(angularFactor);
    // Comes after any adding above, because Bullet's addRigidBody can replace a body's gravity
    // with the world's.
    body.setGravity(rigidbody.useGravity ? ToBt(owner.gravityVector) : btVector3(0, 0, 0));
    // Bullet scales speed by (1 - d)^dt; choose d so a step keeps 1 / (1 + drag * dt) of it.
    auto damping = [fixedDelta](float drag) {
        if (drag <= 0) return 0.0f;
        // With drag 2 and a step of 0.5 s, 1 / (1 + 1) = 0.5 should remain; d = 1 - 0.5^2 = 0.75,
        // and Bullet's 0.25^0.5 gives 0.5 again. The zero step of a query never gets here.
        return 1.0f - std::pow(1.0f / (1.0f + drag * fixedDelta), 1.0f / fixedDelta);
    };
    body.setDamping(damping(rigidbody.drag), damping(rigidbody.angularDrag));
    // The rigidbody's own velocity overwrites Bullet's each step, so values set by code take
    // effect. A velocity change is added whole, whereas a force acts through the mass over the
    // step.
    Vector3 velocity = rigidbody.linearVelocity + pending.velocityChange;
    body.setLinearVelocity(ToBt(velocity) * linearFactor);
    body.setAngularVelocity(ToBt(rigidbody.spin) * angularFactor);
    body.clearForces();
    if (pending.force != Vec::Zero) body.applyCentralForce(ToBt(pending.force));
    // Sleep wins if both were asked for, and it cancels the velocities set just above.
    if (pending.sleep) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    } else if (pending.wake) {
        body.activate(true);
    }
    pending.force = pending.velocityChange = Vec::Zero;
    pending.wake = pending.sleep = false;
    // Read after every move above, so it is the true start of the step. SweepMotion measures the
    // motion from here, and CopyBack restores frozen axes to it.
    btTransform pose = body.getWorldTransform();
    entry.preStepPosition = FromBt(pose.getOrigin());
    entry.preStepRotation = FromBt(pose.getRotation());
}

// Keeps each part's pose relative to the body: with an unrotated body at (10, 0, 0), a collider
// centred at (12, 1, 0) sits at (2, 1, 0).
void PhysicsWorld::Impl::UpdatePartPoses(BodyEntry& entry, const Rigidbody& rigidbody) {
    if (!entry.compound) return;
    Vector3 bodyPosition = rigidbody.transform().position();
    Quaternion inverseRotation = Quat::Inverse(rigidbody.transform().rotation());
    bool changed = false;
    for (int i = 0; i < entry.compound->getNumChildShapes(); ++i) {
        auto* part = static_cast<ColliderEntry*>(entry.compound->getChildShape(i)->getUserPointer());
        Collider* collider = part ? part->collider.Get() : nullptr;
        if (!collider) continue;
        Vector3 position = inverseRotation * (collider->WorldCenter() - bodyPosition);
        Quaternion rotation = Quat::Normalize(inverseRotation * collider->WorldRotation());
        if (position == part->partPosition && rotation == part->partRotation) continue;
        part->partPosition = position;
        part->partRotation = rotation;
        // Passing false puts off the compound's bounding box, which is then recalculated once
        // after the loop instead of for each part.
        entry.compound->updateChildTransform(i, MakePose(position, rotation), false);
        changed = true;
    }
    if (changed) entry.compound->recalculateLocalAabb();
}

// Posing an object does not refresh its box in the broadphase, so the boxes are updated after the
// sync; ray casts and overlaps pick their candidates by them.
void PhysicsWorld::Impl::SyncForQuery() {
    SyncScene(false, 0.0f);
    world.updateAabbs();
}

}  // namespace engine
