// The physics world's public face; its parts are listed in PhysicsWorldImpl.h.

#include "engine/physics/PhysicsWorld.h"

#include <cassert>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {
// Public calls pass from here into Impl, which holds the Bullet objects and the registry of
// colliders and bodies. Adding a component only files an unbuilt entry under its instance id; the
// Bullet side follows at a later sync. Removing runs the other way round: the Bullet objects are
// released first, then the entry is erased. The pointer below is set by the constructor and
// cleared by the destructor, so a second world may be made only once the first is gone.
PhysicsWorld* currentWorld = nullptr;  // the world the frame loop steps; one at a time
}  // namespace

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {
    assert(!currentWorld && "one physics world at a time");
    currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    impl.reset();
    if (currentWorld == this) currentWorld = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return currentWorld;
}

void PhysicsWorld::Step(float fixedDelta) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(fixedDelta > 0)) return;
    impl->Step(fixedDelta);
}

void PhysicsWorld::SyncTransforms() {
    impl->SyncForQuery();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    // Kept twice: gravity() answers from this copy, Bullet from its own. RebuildBody flags dynamic
    // bodies with BT_DISABLE_WORLD_GRAVITY, so Bullet does not apply its copy to them.
    gravityVector = gravity;
    impl->world.setGravity(ToBt(gravity));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, bool queryTriggers) {
    std::vector<RaycastHit> hits = impl->CastRay(origin, direction, maxDistance, layerMask, queryTriggers);
    if (hits.empty()) return false;
    // The list comes nearest first, so the front is the closest hit. On a miss the caller's hit
    // stays untouched.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask, bool queryTriggers) {
    return impl->CastRay(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   bool queryTriggers) {
    return impl->OverlapSphere(center, radius, layerMask, queryTriggers);
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
    // PairKey orders the two ids, so the arguments may come either way round.
    return impl->IsPair(PairKey(a.GetInstanceID(), b.GetInstanceID()));
}

size_t PhysicsWorld::TriggerPairCount() const {
    return impl->pairs.size();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    int id = collider.GetInstanceID();
    if (impl->colliders.count(id)) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->id = id;
    // Keeps colliderOrder sorted by id, which ForgetColliderOrder's binary search needs: with 3, 7
    // and 9 present, 8 goes in before 9.
    auto at = std::lower_bound(impl->colliderOrder.begin(), impl->colliderOrder.end(), id,
                               [](const ColliderEntry* e, int key) { return e->id < key; });
    // The raw pointer stays good after the move below, since only ownership of the heap entry
    // changes hands.
    impl->colliderOrder.insert(at, entry.get());
    impl->colliders.emplace(id, std::move(entry));  // built at the next sync
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto it = impl->colliders.find(collider.GetInstanceID());
    if (it == impl->colliders.end()) return;
    // Dropped without a leave callback, as when the collider is disabled.
    impl->DropPairsOf(it->first);
    impl->ReleaseCollider(*it->second);
    // The raw pointer has to leave colliderOrder before the erase frees the entry it points to.
    impl->ForgetColliderOrder(it->first);
    impl->colliders.erase(it);
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
    int id = body.GetInstanceID();
    if (impl->bodies.count(id)) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &body;
    entry->id = id;
    impl->bodies.emplace(id, std::move(entry));
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
    auto it = impl->bodies.find(body.GetInstanceID());
    if (it == impl->bodies.end()) return;
    impl->ReleaseBody(*it->second);
    impl->bodies.erase(it);
}

bool PhysicsWorld::Contains(const Collider& collider) const {
    return impl->colliders.count(collider.GetInstanceID()) > 0;
}

bool PhysicsWorld::Contains(const Rigidbody& body) const {
    return impl->bodies.count(body.GetInstanceID()) > 0;
}

}  // namespace engine
