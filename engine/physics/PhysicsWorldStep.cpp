// The physics world's step: simulate, then copy the poses of dynamic bodies back.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

// Closest solid hit of a body's shape along its motion, ignoring the body itself and
// surfaces it moves along or away from (so a boat sliding on a wall is not caught by it).
struct SweepHit final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 motion;
    SweepHit(const btCollisionObject* body, const btVector3& from, const btVector3& to, int group, int mask)
        : ClosestConvexResultCallback(from, to), self(body), motion(to - from) {
        m_collisionFilterGroup = group;
        m_collisionFilterMask = mask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || !object->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        if (normal.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

}  // namespace

void PhysicsWorld::Impl::Step(float fixedDelta) {
    SyncScene(true, fixedDelta);
    world.stepSimulation(fixedDelta, 1, fixedDelta);
    bool moved = CopyBack();
    // Triggers riding on dynamic bodies moved with them.
    if (moved)
        for (ColliderEntry* entry : colliderOrder)
            if (entry->role == ColliderRole::Trigger)
                if (Collider* collider = entry->collider.Get())
                    if (collider->transform().WorldChangeCount() != entry->seenWorldChanges) {
                        NoteSeen(*entry, *collider);
                        PoseObject(*entry, *collider);
                    }
    UpdateTriggerPairs();
}

bool PhysicsWorld::Impl::CopyBack() {
    bool moved = false;
    for (auto& [id, entryPtr] : bodies) {
        BodyEntry& entry = *entryPtr;
        Rigidbody* rigidbody = entry.rigidbody.Get();
        if (!rigidbody || !entry.body) continue;
        Transform& transform = rigidbody->transform();
        if (entry.kinematic) {
            if (!entry.moveToWrite) continue;
            Rigidbody::Pending& pending = rigidbody->pending;
            if (pending.hasMovePosition) transform.SetPosition(pending.movePosition);
            if (pending.hasMoveRotation) transform.SetRotation(pending.moveRotation);
            pending.hasMovePosition = pending.hasMoveRotation = false;
            entry.moveToWrite = false;
        } else {
            btRigidBody& body = *entry.body;
            rigidbody->sleeping = !body.isActive();
            if (rigidbody->sleeping) {
                rigidbody->linearVelocity = rigidbody->spin = Vec::Zero;
                continue;
            }
            btTransform pose = body.getWorldTransform();
            SweepMotion(entry, pose);
            Vector3 position = FromBt(pose.getOrigin());
            Quaternion rotation = Quat::Normalize(FromBt(pose.getRotation()));
            // Frozen axes stay exactly where they were (the solver's position correction may nudge them).
            RigidbodyConstraints frozen = rigidbody->constraints;
            if (HasAny(frozen, RigidbodyConstraints::FreezePositionX)) position.x = entry.preStepPosition.x;
            if (HasAny(frozen, RigidbodyConstraints::FreezePositionY)) position.y = entry.preStepPosition.y;
            if (HasAny(frozen, RigidbodyConstraints::FreezePositionZ)) position.z = entry.preStepPosition.z;
            if ((frozen & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation)
                rotation = entry.preStepRotation;
            body.setWorldTransform(MakePose(position, rotation));
            transform.SetPositionAndRotation(position, rotation);
            moved = true;
            rigidbody->linearVelocity = FromBt(body.getLinearVelocity());
            rigidbody->spin = FromBt(body.getAngularVelocity());
        }
        entry.writtenPosition = transform.position();
        entry.writtenRotation = transform.rotation();
    }
    return moved;
}

// Contacts are found at the start of a step, so a body that covers more than a fraction
// of its own size in one step can end up deep inside (or past) a thin wall. Such a move is
// swept with the body's real shapes; at the first surface it stops, and the rest of the
// move slides along that surface.
void PhysicsWorld::Impl::SweepMotion(BodyEntry& entry, btTransform& pose) {
    btVector3 from = ToBt(entry.preStepPosition);
    btVector3 motion = pose.getOrigin() - from;
    float length = motion.length();
    if (!(length > entry.sweepThreshold)) return;
    float nearest = 1.0f;
    btVector3 normal(0, 0, 0);
    for (int i = 0; i < entry.compound->getNumChildShapes(); ++i) {
        btCollisionShape* shape = entry.compound->getChildShape(i);
        if (!shape->isConvex()) continue;
        btTransform childTo = pose * entry.compound->getChildTransform(i);
        btTransform childFrom = childTo;
        childFrom.setOrigin(childTo.getOrigin() - motion);
        SweepHit hit(entry.body.get(), childFrom.getOrigin(), childTo.getOrigin(), entry.group, entry.mask);
        world.convexSweepTest(static_cast<btConvexShape*>(shape), childFrom, childTo, hit);
        if (hit.hasHit() && hit.m_closestHitFraction < nearest) {
            nearest = hit.m_closestHitFraction;
            normal = hit.m_hitNormalWorld.normalized();
        }
    }
    if (nearest >= 1.0f) return;
    float stop = std::max(0.0f, nearest - 0.01f / length);  // a centimetre short of the surface
    btVector3 rest = motion * (1.0f - stop);
    rest -= normal * std::min(0.0f, rest.dot(normal));
    rest *= entry.body->getLinearFactor();
    pose.setOrigin(from + motion * stop + rest);
    btVector3 velocity = entry.body->getLinearVelocity();
    if (velocity.dot(normal) < 0) entry.body->setLinearVelocity(velocity - normal * velocity.dot(normal));
}

}  // namespace engine
