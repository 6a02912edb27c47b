// The physics world's queries: ray casts and sphere overlaps.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

// One hit as Bullet reports it, not yet filtered. CastRay collects these first and only then turns
// object and childIndex into a collider entry through EntryOfHit.
struct RawRayHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;  // compound child for rigid bodies
    // Share of the cast segment covered at the hit, so it is a distance only after multiplying by
    // the length that was really cast.
    float fraction = 0.0f;
    btVector3 normal;
};

// Gathers hits from both the world's ray test and the single tests against triggers, so CastRay
// can filter and sort them in one list.
struct CollectRayHits final : btCollisionWorld::RayResultCallback {
    std::vector<RawRayHit> hits;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }  // filtered per collider
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RawRayHit hit;
        hit.object = result.m_collisionObject;
        // For a compound shape Bullet hands the child's index over in m_triangleIndex. Without
        // shape info the index is -1, which EntryOfHit refuses for a body.
        hit.childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hit.fraction = result.m_hitFraction;
        hit.normal = normalInWorldSpace
                         ? result.m_hitNormalLocal
                         : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;  // stays 1: keep every hit
    }
};

struct CollectProxies final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

}  // namespace

// An object's tag names either one collider or a body. For a body, the hit child's user pointer
// leads to the entry. Returns null when there is no tag or the index does not fit the compound,
// and CastRay skips such hits.
ColliderEntry* PhysicsWorld::Impl::EntryOfHit(const btCollisionObject* object, int childIndex) const {
    auto* tag = static_cast<const ProxyTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyEntry* body = tag->body;
    if (!body || !body->compound || childIndex < 0 || childIndex >= body->compound->getNumChildShapes())
        return nullptr;
    return static_cast<ColliderEntry*>(body->compound->getChildShape(childIndex)->getUserPointer());
}

// Returns every accepted hit, nearest first. The direction may have any length above the tiny
// limit, since it is normalized here and distances are in world units.
std::vector<RaycastHit> PhysicsWorld::Impl::CastRay(const Vector3& origin, const Vector3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    bool queryTriggers) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails them too and gives an empty result.
    if (!(length > 1e-12f) || !(maxDistance > 0)) return hits;
    // Must come before the bounds are read, or the ray could be cut to where things were before
    // the latest scene changes.
    SyncForQuery();
    Vector3 unit = direction / length;
    // An endless ray is cut where the world ends, to keep Bullet's precision on what is there.
    btVector3 low, high;
    broadphase.getBroadphaseAabb(low, high);
    // Triggers are not in the broadphase; their trees widen the world.
    bool anything = low != high;
    // The root volume of a tree encloses all its leaves, so merging the roots is enough. With an
    // empty broadphase the first trigger tree replaces the bounds instead of widening them, which
    // keeps a meaningless point out of the box.
    for (const btDbvt& tree : triggerTrees) {
        if (!tree.m_root) continue;
        if (!anything) {
            low = tree.m_root->volume.Mins(), high = tree.m_root->volume.Maxs();
            anything = true;
            continue;
        }
        low.setMin(tree.m_root->volume.Mins());
        high.setMax(tree.m_root->volume.Maxs());
    }
    // The point of a box farthest from the origin is always a corner. The bits of corner pick low
    // or high per axis: 5 is binary 101 and takes high x, low y, high z.
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                      (corner & 4) ? high.z() : low.z());
        farthest = std::max(farthest, glm::length(point - origin));
    }
    // With the farthest corner 5 away, a maximum of 1000 becomes a reach of 6, while a maximum of
    // 2 stays 2. The extra unit keeps the last surface off the very end of the ray.
    float reach = std::min(maxDistance, farthest + 1.0f);
    CollectRayHits collect;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * reach);
    world.rayTest(from, to, collect);
    if (queryTriggers) {
        // Triggers are not in the simulation: cast against each wanted layer's trigger tree.
        struct TriggerRay final : btDbvt::ICollide {
            btTransform from, to;
            CollectRayHits* collect = nullptr;
            // Called for leaves whose box the ray may cross. The box has a margin, so the exact
            // shape is still tested here.
            void Process(const btDbvtNode* leaf) override {
                auto* entry = static_cast<ColliderEntry*>(leaf->data);
                btCollisionObject* object = PosedObject(*entry);
                if (!object) return;
                btCollisionWorld::rayTestSingle(from, to, object, entry->shape.get(),
                                                object->getWorldTransform(), *collect);
            }
        } triggerRay;
        triggerRay.from = btTransform(btQuaternion::getIdentity(), from);
        triggerRay.to = btTransform(btQuaternion::getIdentity(), to);
        triggerRay.collect = &collect;
        for (int layer = 0; layer < Layers::Count; ++layer)
            if ((layerMask & (1u << layer)) && triggerTrees[layer].m_root)
                btDbvt::rayTest(triggerTrees[layer].m_root, from, to, triggerRay);
    }
    // The collector accepts everything, so the layer mask and the trigger switch are applied here,
    // per collider. The parts of one compound can differ in layer.
    for (const RawRayHit& raw : collect.hits) {
        ColliderEntry* entry = EntryOfHit(raw.object, raw.childIndex);
        if (!entry) continue;
        Collider* collider = entry->collider.Get();
        if (!collider) continue;
        if (!(layerMask & (1u << entry->layer))) continue;
        if (entry->role == ColliderRole::Trigger && !queryTriggers) continue;
        // The fraction refers to the shortened ray, not to maxDistance: with a reach of 6, a
        // fraction of 0.5 means 3 units.
        float distance = raw.fraction * reach;
        if (distance <= 0.0f || distance > maxDistance) continue;  // started inside
        RaycastHit hit;
        hit.point = origin + unit * distance;
        hit.normal = Vec::Normalized(FromBt(raw.normal));
        hit.distance = distance;
        hit.collider = collider;
        hits.push_back(hit);
    }
    // Stable, so hits at equal distance keep the order they were collected in, with those of the
    // world's ray test before those of the trigger trees.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Boxes give the candidates and Penetrating decides exactly. Each collider is returned once, in
// ascending id. probeA carries the sphere and probeB stands in for compound parts.
std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const Vector3& center, float radius,
                                                         uint32_t layerMask, bool queryTriggers) {
    std::vector<Collider*> found;
    if (!(radius > 0)) return found;
    SyncForQuery();
    btSphereShape sphere(radius);
    // The probe only borrows this local shape, so the pointer has to be cleared again before the
    // function returns.
    probeA.setCollisionShape(&sphere);
    probeA.setWorldTransform(MakePose(center, Quat::Identity));
    CollectProxies candidates;
    broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), candidates);
    std::map<int, Collider*> hits;  // by instance id: creation order, once each
    // The cheap checks run before the exact one, and a collider already found is not tested again.
    auto test = [&](ColliderEntry& entry, btCollisionObject* object) {
        Collider* collider = entry.collider.Get();
        if (!collider || hits.count(entry.id)) return;
        if (!(layerMask & (1u << entry.layer))) return;
        if (entry.role == ColliderRole::Trigger && !queryTriggers) return;
        if (Penetrating(&probeA, object)) hits.emplace(entry.id, collider);
    };
    if (queryTriggers) {
        // Triggers are not in the simulation: ask each wanted layer's trigger tree.
        struct TriggerBox final : btDbvt::ICollide {
            std::vector<btCollisionObject*>* objects = nullptr;
            // Triggers join the broadphase candidates in the same list. Their objects carry tags
            // as well, so the loop below treats both kinds alike.
            void Process(const btDbvtNode* leaf) override {
                auto* entry = static_cast<ColliderEntry*>(leaf->data);
                if (btCollisionObject* object = PosedObject(*entry)) objects->push_back(object);
            }
        } triggerBox;
        triggerBox.objects = &candidates.objects;
        btDbvtVolume box =
            btDbvtVolume::FromMM(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)));
        for (int layer = 0; layer < Layers::Count; ++layer)
            if ((layerMask & (1u << layer)) && triggerTrees[layer].m_root)
                triggerTrees[layer].collideTV(triggerTrees[layer].m_root, box, triggerBox);
    }
    for (btCollisionObject* object : candidates.objects) {
        auto* tag = static_cast<ProxyTag*>(object->getUserPointer());
        if (!tag) continue;
        if (tag->collider) {
            test(*tag->collider, object);
        } else if (tag->body && tag->body->compound) {
            // A body is a single broadphase object, so its parts are tested one by one. probeB is
            // reused for each part, which works because test finishes with it before the next
            // ProbePart call.
            for (int i = 0; i < tag->body->compound->getNumChildShapes(); ++i)
                if (auto* part =
                        static_cast<ColliderEntry*>(tag->body->compound->getChildShape(i)->getUserPointer()))
                    test(*part, ProbePart(probeB, *tag->body, i));
        }
    }
    probeA.setCollisionShape(nullptr);
    for (const auto& [id, collider] : hits) found.push_back(collider);
    return found;
}

}  // namespace engine
