// The physics world's trigger pairs: candidates from the overlap trees, exact overlaps,
// enter and leave, delivery to the components of both sides.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

struct PenetrationTest final : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < 0) found = true;
        return 0;
    }
};

struct CollectLeafPairs final : btDbvt::ICollide {
    std::vector<std::pair<ColliderEntry*, ColliderEntry*>>* found = nullptr;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        found->emplace_back(static_cast<ColliderEntry*>(a->data), static_cast<ColliderEntry*>(b->data));
    }
};

}  // namespace

bool PhysicsWorld::Impl::Penetrating(btCollisionObject* a, btCollisionObject* b) {
    const btCollisionShape* shapeA = a->getCollisionShape();
    const btCollisionShape* shapeB = b->getCollisionShape();
    if (shapeA->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        shapeB->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // What Bullet's sphere-sphere algorithm reports as the depth of their one contact,
        // without a manifold to make and free for it.
        btScalar distance =
            (a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin()).length();
        btScalar radii = static_cast<const btSphereShape*>(shapeA)->getRadius() +
                         static_cast<const btSphereShape*>(shapeB)->getRadius();
        return distance - radii < 0;
    }
    PenetrationTest test;
    test.m_closestDistanceThreshold = 0;
    world.contactPairTest(a, b, test);
    return test.found;
}

btCollisionObject* PhysicsWorld::Impl::ProbePart(btCollisionObject& probe, const BodyEntry& body,
                                                 int childIndex) {
    probe.setCollisionShape(body.compound->getChildShape(childIndex));
    probe.setWorldTransform(body.body->getWorldTransform() * body.compound->getChildTransform(childIndex));
    return &probe;
}

// Candidates are the leaf pairs of the overlap trees whose boxes meet: every layer's
// triggers against the triggers and the solids of each layer it collides with (each pair of
// trigger trees once). Each candidate is then tested exactly (TestPair).
void PhysicsWorld::Impl::UpdateTriggerPairs() {
    for (auto& [id, entry] : bodies) PlaceBodyLeaves(*entry);
    candidates.clear();
    CollectLeafPairs collect;
    collect.found = &candidates;
    for (int a = 0; a < Layers::Count; ++a) {
        if (triggerCount[a] == 0) continue;
        for (int b = 0; b < Layers::Count; ++b) {
            if (!owner.layerTable.Collide(a, b)) continue;
            if (solidTrees[b].m_root)
                triggerTrees[a].collideTTpersistentStack(triggerTrees[a].m_root, solidTrees[b].m_root,
                                                         collect);
            if (b >= a && triggerCount[b] > 0)
                triggerTrees[a].collideTTpersistentStack(triggerTrees[a].m_root, triggerTrees[b].m_root,
                                                         collect);
        }
    }
    touchingNow.clear();
    for (auto [first, second] : candidates) {
        if (first->role == ColliderRole::Trigger)
            TestPair(*first, *second, ObjectOf(*second));
        else
            TestPair(*second, *first, ObjectOf(*first));
    }
    std::sort(touchingNow.begin(), touchingNow.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end(),
                                  [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
                      touchingNow.end());
    // Leaves first, then enters, each in key order (both lists are sorted by key).
    events.clear();
    for (size_t before = 0, now = 0; before < pairs.size(); ++before) {
        while (now < touchingNow.size() && touchingNow[now].key < pairs[before].key) ++now;
        if (now == touchingNow.size() || touchingNow[now].key != pairs[before].key)
            events.push_back(
                TriggerEvent{false, pairs[before].key, pairs[before].first, pairs[before].second});
    }
    for (size_t now = 0, before = 0; now < touchingNow.size(); ++now) {
        while (before < pairs.size() && pairs[before].key < touchingNow[now].key) ++before;
        if (before == pairs.size() || pairs[before].key != touchingNow[now].key)
            events.push_back(
                TriggerEvent{true, touchingNow[now].key, touchingNow[now].first, touchingNow[now].second});
    }
    pairs.swap(touchingNow);
    // Callbacks may destroy, disable or add colliders (which changes `pairs`, never
    // `events`): each event is checked as its turn comes.
    for (const TriggerEvent& event : events) Deliver(event);
}

void PhysicsWorld::Impl::TestPair(ColliderEntry& trigger, ColliderEntry& other,
                                  btCollisionObject* otherObject) {
    if (other.id == trigger.id || !otherObject) return;
    if (!owner.layerTable.Collide(trigger.layer, other.layer)) return;
    uint64_t key = PairKey(trigger.id, other.id);
    Collider* a = trigger.collider.Get();
    Collider* b = other.collider.Get();
    if (!a || !b) return;
    Rigidbody* bodyA = a->attachedRigidbody();
    Rigidbody* bodyB = b->attachedRigidbody();
    if (bodyA && bodyA == bodyB) return;
    if (!bodyA && !bodyB && &a->gameObject() == &b->gameObject()) return;
    if (!Penetrating(PosedObject(trigger), otherObject)) return;
    if (trigger.id < other.id)
        touchingNow.push_back(TriggerPair{key, a, b});
    else
        touchingNow.push_back(TriggerPair{key, b, a});
}

bool PhysicsWorld::Impl::IsPair(uint64_t key) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, KeyLess);
    return it != pairs.end() && it->key == key;
}

bool PhysicsWorld::Impl::EventStillValid(const TriggerEvent& event) const {
    Collider* a = event.first.Get();
    Collider* b = event.second.Get();
    if (!a || !b) return false;
    if (event.enter) return IsPair(event.key);  // a disabled collider dropped the pair
    return colliders.count(a->GetInstanceID()) && colliders.count(b->GetInstanceID());
}

void PhysicsWorld::Impl::Deliver(const TriggerEvent& event) {
    // Checked once per event: an event that has begun reaches both sides, so the other
    // object still hears of a pair whose first side disabled or destroyed itself.
    if (!EventStillValid(event)) return;
    NotifySide(event.first, event.second, event);
    NotifySide(event.second, event.first, event);
}

void PhysicsWorld::Impl::NotifySide(const Handle<Collider>& self, const Handle<Collider>& other,
                                    const TriggerEvent& event) {
    Collider* collider = self.Get();
    if (!collider) return;
    std::vector<Handle<Component>> recipients;
    for (const auto& component : collider->gameObject().Components())
        recipients.emplace_back(component.get());
    if (Rigidbody* body = collider->attachedRigidbody();
        body && &body->gameObject() != &collider->gameObject())
        for (const auto& component : body->gameObject().Components())
            recipients.emplace_back(component.get());
    for (const Handle<Component>& handle : recipients) {
        Collider* otherCollider = other.Get();
        if (!otherCollider || !self.Get()) return;  // freed by an earlier callback
        Component* component = handle.Get();
        if (!component || component->IsDestroying()) continue;
        if (event.enter)
            component->OnTriggerEnter(*otherCollider);
        else
            component->OnTriggerExit(*otherCollider);
    }
}

}  // namespace engine
