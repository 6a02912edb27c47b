#pragma once
// What the physics world keeps behind its public face: the Bullet objects behind each
// collider and rigid body, and PhysicsWorld::Impl, whose parts live in one file each:
//   PhysicsWorldEntries.cpp       construction and tear-down, building and releasing entries
//   PhysicsWorldSync.cpp          scene -> simulation, before a step or a query
//   PhysicsWorldStep.cpp          simulate, copy dynamic poses back
//   PhysicsWorldOverlapTrees.cpp  where trigger pairs are looked for
//   PhysicsWorldTriggers.cpp      exact overlaps, enter / leave, delivery
//   PhysicsWorldQueries.cpp       ray casts and sphere overlaps
//   PhysicsWorld.cpp              the public face
// Only these files include this header.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace physics_internal {

// The common default surface: some friction, no bounce.
inline constexpr float kFriction = 0.6f;
// Leaves of the overlap trees are this much larger than their shapes on every side, so a
// collider that moves a little stays inside its leaf and the tree is not touched.
inline constexpr float kOverlapLeafMargin = 1.0f;
// The broadphase of the solid world keeps its boxes this much larger, for the same reason.
inline constexpr float kBroadphaseMargin = 0.5f;
// Mass below this reads as this, so a dynamic body never has infinite inverse mass.
inline constexpr float kMinimumMass = 1e-4f;
constexpr float Infinity() {
    return std::numeric_limits<float>::infinity();
}

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakePose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

inline int GroupBit(int layer) {
    return static_cast<int>(1u << layer);
}
inline int LayerOf(const GameObject& object) {
    return Layers::Clamp(object.layer);
}

inline uint64_t PairKey(int a, int b) {
    uint32_t low = static_cast<uint32_t>(std::min(a, b));
    uint32_t high = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(low) << 32) | high;
}

// ---------------------------------------------------------------------------------------
// Entries

struct ColliderEntry;
struct BodyEntry;

// What a Bullet object stands for; its user pointer.
struct ProxyTag {
    ColliderEntry* collider = nullptr;  // static colliders and triggers
    BodyEntry* body = nullptr;          // rigid bodies (their colliders are compound children)
    bool trigger = false;
    bool dynamic = false;
};

// Broadphase filter on top of groups and masks: triggers see everything their layers
// allow; solid pairs need a dynamic body, since nothing else reacts to contact.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

enum class ColliderRole {
    None,     // registered, not built yet (or waiting for a rebuild)
    Static,   // own btCollisionObject, posed from its transform
    Trigger,  // own object, posed from its transform, in the overlap trees only
    Part,     // a child shape of a rigid body's compound
};

// What each step reads comes first (the first two cache lines hold what a moved fish
// needs), so a step touches as few lines of an entry as it can.
struct alignas(64) ColliderEntry {
    Handle<Collider> collider;
    ColliderRole role = ColliderRole::None;
    int layer = 0;
    int bodyId = 0;  // the body this is a part of
    // What the last sync saw of the collider's transform and fields (SyncCollider): an
    // unchanged collider is not posed again and its world shape is kept.
    uint32_t seenWorldChanges = 0;
    uint32_t seenScaleChanges = 0;
    bool seen = false;
    // The pose `object` stands at (below). A trigger's object, which the simulation never
    // sees, takes it only when a test or query reads it (PosedObject), so a fish that swims
    // costs no write into a Bullet object a step.
    bool objectPoseBehind = false;
    bool leafTrigger = false;
    // Overlap tree leaf (see the overlap trees of Impl), written by PlaceLeaf / RemoveLeaf.
    btDbvtVolume leafBox;  // a copy of the leaf's box, tested here without touching the tree
    Vector3 seenCenter{0.0f};
    ColliderShape localShape;
    ColliderShape builtShape;
    Vector3 posedPosition{0.0f};
    Quaternion posedRotation = Quat::Identity;
    btDbvtNode* leaf = nullptr;
    int leafLayer = 0;
    int id = 0;
    // Declared before `object`, which refers to it, so it is freed after.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static object or trigger
    ProxyTag tag;
    Vector3 partPosition{0.0f};  // pose in the body's space, last given to the compound
    Quaternion partRotation = Quat::Identity;
    int partIndex = -1;  // child of the body's compound, written when the body's leaves are placed
};

// The entry's own object at the entry's pose (static colliders and triggers).
inline btCollisionObject* PosedObject(ColliderEntry& entry) {
    if (entry.objectPoseBehind && entry.object) {
        entry.object->setWorldTransform(MakePose(entry.posedPosition, entry.posedRotation));
        entry.objectPoseBehind = false;
    }
    return entry.object.get();
}

struct BodyEntry {
    Handle<Rigidbody> rigidbody;
    int id = 0;
    ProxyTag tag;
    std::set<int> parts;  // collider ids, creation order
    bool structureDirty = true;
    bool kinematic = false;
    float mass = 1.0f;
    int group = 0;
    int mask = 0;
    std::unique_ptr<btCompoundShape> compound;  // before `body`, which refers to it
    std::unique_ptr<btRigidBody> body;
    Vector3 writtenPosition{0.0f};  // transform pose the simulation last agreed with
    Quaternion writtenRotation = Quat::Identity;
    Vector3 preStepPosition{0.0f};
    Quaternion preStepRotation = Quat::Identity;
    bool moveToWrite = false;     // a kinematic MovePosition / MoveRotation lands after this step
    float sweepThreshold = 0.0f;  // a step's move longer than this is swept against solid colliders
};

struct TriggerPair {
    uint64_t key = 0;
    Handle<Collider> first;  // lower instance id
    Handle<Collider> second;
};

inline bool KeyLess(const TriggerPair& pair, uint64_t key) {
    return pair.key < key;
}

struct TriggerEvent {
    bool enter = false;
    uint64_t key = 0;
    Handle<Collider> first;
    Handle<Collider> second;
};

}  // namespace physics_internal

using physics_internal::BodyEntry;
using physics_internal::ColliderEntry;
using physics_internal::ColliderRole;
using physics_internal::PairFilter;
using physics_internal::TriggerEvent;
using physics_internal::TriggerPair;

struct PhysicsWorld::Impl {
    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4 MB
    // written through at start-up; a stage has far fewer touching bodies (triggers pair in
    // their own overlap trees), and pairs past the pools are allocated one by one.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // Callbacks first: the broadphase and world below refer to them until they are gone.
    PairFilter pairFilter;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::map<int, std::unique_ptr<ColliderEntry>> colliders;  // by instance id: creation order
    std::vector<ColliderEntry*> colliderOrder;  // the same entries in the same order, for the walks per step
    void ForgetColliderOrder(int id);
    std::map<int, std::unique_ptr<BodyEntry>> bodies;
    // Touching pairs sorted by key; the trigger pass builds the next list in `touchingNow`
    // and swaps, so neither list allocates once it has grown.
    std::vector<TriggerPair> pairs;
    std::vector<TriggerPair> touchingNow;
    std::vector<TriggerEvent> events;
    std::vector<std::pair<ColliderEntry*, ColliderEntry*>> candidates;
    uint64_t seenLayerRevision = 0;
    // Stand-ins for one shape at one pose in exact overlap tests (compound children, query spheres).
    btCollisionObject probeA;
    btCollisionObject probeB;

    // Building and releasing.
    void BuildCollider(ColliderEntry& entry, const Collider& collider, ColliderRole role, int bodyId,
                       const ColliderShape& shape, int layer);
    void ReleaseCollider(ColliderEntry& entry);
    void RebuildBody(BodyEntry& entry, Rigidbody& rigidbody);
    void ReleaseBody(BodyEntry& entry);
    void DropPairsOf(int colliderId);
    void ComputeBodyFilter(const BodyEntry& entry, const Rigidbody& rigidbody, int& group, int& mask) const;

    // Sync.
    void SyncScene(bool forStep, float fixedDelta);
    void SyncCollider(ColliderEntry& entry, Collider& collider, bool refilter);
    void PoseObject(ColliderEntry& entry, const Collider& collider);
    // Notes what the collider's transform reports now (see ColliderEntry::seen).
    static void NoteSeen(ColliderEntry& entry, const Collider& collider);
    void SyncBody(BodyEntry& entry, Rigidbody& rigidbody, bool refilter, bool forStep, float fixedDelta);
    void UpdatePartPoses(BodyEntry& entry, const Rigidbody& rigidbody);
    void SyncForQuery();

    // Step.
    void Step(float fixedDelta);
    bool CopyBack();  // true when a dynamic body moved
    void SweepMotion(BodyEntry& entry, btTransform& pose);

    // Overlap trees: one pair of trees per layer, its triggers and everything else, so a
    // trigger meets only the layers it collides with and moving triggers never search the
    // solid world (see UpdateTriggerPairs).
    std::array<btDbvt, Layers::Count> triggerTrees;
    std::array<btDbvt, Layers::Count> solidTrees;
    std::array<int, Layers::Count> triggerCount{};
    void PlaceLeaf(ColliderEntry& entry, const btVector3& low, const btVector3& high);
    void PlaceObjectLeaf(ColliderEntry& entry);
    void PlaceBodyLeaves(BodyEntry& entry);
    void RemoveLeaf(ColliderEntry& entry);
    btCollisionObject* ObjectOf(ColliderEntry& entry);

    // Triggers.
    void UpdateTriggerPairs();
    void TestPair(ColliderEntry& trigger, ColliderEntry& other, btCollisionObject* otherObject);
    bool IsPair(uint64_t key) const;
    bool Penetrating(btCollisionObject* a, btCollisionObject* b);
    btCollisionObject* ProbePart(btCollisionObject& probe, const BodyEntry& body, int childIndex);
    bool EventStillValid(const TriggerEvent& event) const;
    void Deliver(const TriggerEvent& event);
    void NotifySide(const Handle<Collider>& self, const Handle<Collider>& other, const TriggerEvent& event);

    // Queries.
    ColliderEntry* EntryOfHit(const btCollisionObject* object, int childIndex) const;
    std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    uint32_t layerMask, bool queryTriggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                         bool queryTriggers);
};

}  // namespace engine
