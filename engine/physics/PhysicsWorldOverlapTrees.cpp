// The physics world's overlap trees: per layer, its triggers and everything else, where
// trigger pairs are looked for.

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_internal;

void PhysicsWorld::Impl::PlaceLeaf(ColliderEntry& entry, const btVector3& low, const btVector3& high) {
    btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    bool trigger = entry.role == ColliderRole::Trigger;
    if (entry.leaf && (entry.leafLayer != entry.layer || entry.leafTrigger != trigger)) RemoveLeaf(entry);
    btDbvt& tree = trigger ? triggerTrees[entry.layer] : solidTrees[entry.layer];
    if (!entry.leaf) {
        volume.Expand(btVector3(kOverlapLeafMargin, kOverlapLeafMargin, kOverlapLeafMargin));
        entry.leaf = tree.insert(volume, &entry);
        entry.leafBox = entry.leaf->volume;
        entry.leafLayer = entry.layer;
        entry.leafTrigger = trigger;
        if (trigger) ++triggerCount[entry.layer];
        return;
    }
    if (entry.leafBox.Contain(volume)) return;  // inside its margin: the tree is not touched
    // Out of its box: the new box reaches further the way the shape went, as a swimming
    // fish goes on the same way for a while.
    btVector3 drift = volume.Center() - entry.leafBox.Center();
    btScalar reach = drift.length();
    if (reach > 2.0f * kOverlapLeafMargin) drift *= 2.0f * kOverlapLeafMargin / reach;
    tree.update(entry.leaf, volume, drift, kOverlapLeafMargin);
    entry.leafBox = entry.leaf->volume;
}

void PhysicsWorld::Impl::PlaceObjectLeaf(ColliderEntry& entry) {
    if (!entry.object) return;
    btVector3 low, high;
    if (entry.builtShape.kind == ColliderShape::Kind::Sphere) {
        // The box btSphereShape::getAabb gives, from the entry's own pose and size.
        btVector3 origin = ToBt(entry.posedPosition);
        float radius = entry.builtShape.size.x;
        btVector3 extent(radius, radius, radius);
        low = origin - extent;
        high = origin + extent;
    } else {
        entry.shape->getAabb(PosedObject(entry)->getWorldTransform(), low, high);
    }
    PlaceLeaf(entry, low, high);
}

void PhysicsWorld::Impl::PlaceBodyLeaves(BodyEntry& entry) {
    if (!entry.compound || !entry.body) return;
    const btTransform& pose = entry.body->getWorldTransform();
    for (int i = 0; i < entry.compound->getNumChildShapes(); ++i) {
        auto* part = static_cast<ColliderEntry*>(entry.compound->getChildShape(i)->getUserPointer());
        if (!part) continue;
        part->partIndex = i;
        btVector3 low, high;
        entry.compound->getChildShape(i)->getAabb(pose * entry.compound->getChildTransform(i), low, high);
        PlaceLeaf(*part, low, high);
    }
}

void PhysicsWorld::Impl::RemoveLeaf(ColliderEntry& entry) {
    if (!entry.leaf) return;
    if (entry.leafTrigger) {
        triggerTrees[entry.leafLayer].remove(entry.leaf);
        --triggerCount[entry.leafLayer];
    } else {
        solidTrees[entry.leafLayer].remove(entry.leaf);
    }
    entry.leaf = nullptr;
}

btCollisionObject* PhysicsWorld::Impl::ObjectOf(ColliderEntry& entry) {
    if (entry.role != ColliderRole::Part) return PosedObject(entry);
    auto it = bodies.find(entry.bodyId);
    if (it == bodies.end() || !it->second->compound || entry.partIndex < 0 ||
        entry.partIndex >= it->second->compound->getNumChildShapes())
        return nullptr;
    return ProbePart(probeB, *it->second, entry.partIndex);
}

}  // namespace engine
