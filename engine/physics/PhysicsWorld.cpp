// The physics world on Bullet.
//
// Sections:
//   conversions and small helpers
//   entries: the Bullet objects behind each collider and rigid body
//   Impl: construction and tear-down, building and releasing entries
//   sync: scene -> simulation, before a step or a query
//   step: simulate, copy dynamic poses back
//   overlap trees: where trigger pairs are looked for
//   trigger pairs: exact overlaps, enter / leave, delivery
//   queries: ray casts and sphere overlaps
//   PhysicsWorld: the public face

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

PhysicsWorld* currentWorld = nullptr;  // the world the frame loop steps; one at a time

// The common default surface: some friction, no bounce.
constexpr float kFriction = 0.6f;
// Leaves of the overlap trees are this much larger than their shapes on every side, so a
// collider that moves a little stays inside its leaf and the tree is not touched.
constexpr float kOverlapLeafMargin = 1.0f;
// The broadphase of the solid world keeps its boxes this much larger, for the same reason.
constexpr float kBroadphaseMargin = 0.5f;
// Mass below this reads as this, so a dynamic body never has infinite inverse mass.
constexpr float kMinimumMass = 1e-4f;
constexpr float Infinity() {
    return std::numeric_limits<float>::infinity();
}

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform MakePose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

int GroupBit(int layer) {
    return static_cast<int>(1u << layer);
}
int LayerOf(const GameObject& object) {
    return Layers::Clamp(object.layer);
}

uint64_t PairKey(int a, int b) {
    uint32_t low = static_cast<uint32_t>(std::min(a, b));
    uint32_t high = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(low) << 32) | high;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.size.x);
        case ColliderShape::Kind::Box: {
            btVector3 half = ToBt(shape.size * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin sits inside the box; keep it small against thin boxes so corners stay sharp.
            float smallest = std::min({half.x(), half.y(), half.z()});
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            return box;
        }
        case ColliderShape::Kind::Capsule: {
            float radius = shape.size.x;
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
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct PenetrationTest final : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < 0) found = true;
        return 0;
    }
};

struct RawRayHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;  // compound child for rigid bodies
    float fraction = 0.0f;
    btVector3 normal;
};

struct CollectRayHits final : btCollisionWorld::RayResultCallback {
    std::vector<RawRayHit> hits;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }  // filtered per collider
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        RawRayHit hit;
        hit.object = result.m_collisionObject;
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

struct CollectProxies final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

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

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    bool layersMeet = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                      (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    if (!layersMeet) return false;
    auto* tagA = static_cast<const ProxyTag*>(
        static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    auto* tagB = static_cast<const ProxyTag*>(
        static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    if (!tagA || !tagB) return true;
    if (tagA->trigger || tagB->trigger) return true;
    return tagA->dynamic || tagB->dynamic;
}

enum class ColliderRole {
    None,     // registered, not built yet (or waiting for a rebuild)
    Static,   // own btCollisionObject, posed from its transform
    Trigger,  // own object, posed from its transform, in the overlap trees only
    Part,     // a child shape of a rigid body's compound
};

struct ColliderEntry {
    Handle<Collider> collider;
    int id = 0;
    ProxyTag tag;
    ColliderRole role = ColliderRole::None;
    int bodyId = 0;  // the body this is a part of
    ColliderShape builtShape;
    int layer = 0;
    // Declared before `object`, which refers to it, so it is freed after.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static object or trigger
    Vector3 posedPosition{0.0f};                // pose last pushed to `object`
    Quaternion posedRotation = Quat::Identity;
    Vector3 partPosition{0.0f};  // pose in the body's space, last given to the compound
    Quaternion partRotation = Quat::Identity;
    // Overlap tree leaf (see the overlap trees of Impl), written by PlaceLeaf / RemoveLeaf.
    btDbvtNode* leaf = nullptr;
    int leafLayer = 0;
    bool leafTrigger = false;
    int partIndex = -1;  // child of the body's compound, written when the body's leaves are placed
};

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

bool KeyLess(const TriggerPair& pair, uint64_t key) {
    return pair.key < key;
}

struct TriggerEvent {
    bool enter = false;
    uint64_t key = 0;
    Handle<Collider> first;
    Handle<Collider> second;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// Impl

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

PhysicsWorld::Impl::Impl(PhysicsWorld& worldOwner) : owner(worldOwner) {
    gDbvtMargin = kBroadphaseMargin;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&SolidContactsOnly);
    world.setGravity(ToBt(owner.gravityVector));
    seenLayerRevision = owner.layerTable.Revision();
}

PhysicsWorld::Impl::~Impl() {
    // Everything leaves the Bullet world before any Bullet object is freed.
    pairs.clear();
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
    entry.shape->setUserPointer(&entry);
    entry.tag = ProxyTag{&entry, nullptr, role == ColliderRole::Trigger, false};
    if (role == ColliderRole::Part) {
        BodyEntry& body = *bodies.at(bodyId);
        body.parts.insert(entry.id);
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
    entry.posedPosition = collider.WorldCenter();
    entry.posedRotation = collider.WorldRotation();
    entry.object->setWorldTransform(MakePose(entry.posedPosition, entry.posedRotation));
    // Triggers live in the overlap trees only; nothing in the simulation reacts to them.
    if (role == ColliderRole::Static)
        world.addCollisionObject(entry.object.get(), GroupBit(layer),
                                 static_cast<int>(owner.layerTable.CollisionMask(layer)));
    PlaceObjectLeaf(entry);
}

void PhysicsWorld::Impl::ReleaseCollider(ColliderEntry& entry) {
    if (entry.role == ColliderRole::Part) {
        auto it = bodies.find(entry.bodyId);
        if (it != bodies.end()) {
            BodyEntry& body = *it->second;
            // The compound must let go of the shape before the shape is freed.
            if (body.compound && entry.shape) body.compound->removeChildShape(entry.shape.get());
            body.parts.erase(entry.id);
            body.structureDirty = true;
        }
    }
    RemoveLeaf(entry);
    if (entry.object) {
        if (entry.role == ColliderRole::Static) world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    entry.shape.reset();
    entry.role = ColliderRole::None;
    entry.bodyId = 0;
}

void PhysicsWorld::Impl::ComputeBodyFilter(const BodyEntry& entry, const Rigidbody& rigidbody, int& group,
                                           int& mask) const {
    uint32_t groupBits = 0;
    uint32_t maskBits = 0;
    for (int id : entry.parts) {
        int layer = colliders.at(id)->layer;
        groupBits |= 1u << layer;
        maskBits |= owner.layerTable.CollisionMask(layer);
    }
    if (entry.parts.empty()) {
        int layer = LayerOf(rigidbody.gameObject());
        groupBits = 1u << layer;
        maskBits = owner.layerTable.CollisionMask(layer);
    }
    group = static_cast<int>(groupBits);
    mask = static_cast<int>(maskBits);
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& entry, Rigidbody& rigidbody) {
    if (entry.body) {
        world.removeRigidBody(entry.body.get());
        entry.body.reset();
    }
    entry.compound = std::make_unique<btCompoundShape>(false);
    Vector3 bodyPosition = rigidbody.transform().position();
    Quaternion bodyRotation = rigidbody.transform().rotation();
    Quaternion inverseRotation = Quat::Inverse(bodyRotation);
    for (int id : entry.parts) {
        ColliderEntry& part = *colliders.at(id);
        Collider* collider = part.collider.Get();
        if (!collider || !part.shape) continue;
        part.partPosition = inverseRotation * (collider->WorldCenter() - bodyPosition);
        part.partRotation = Quat::Normalize(inverseRotation * collider->WorldRotation());
        entry.compound->addChildShape(MakePose(part.partPosition, part.partRotation), part.shape.get());
    }
    entry.kinematic = rigidbody.isKinematic;
    entry.mass = std::max(rigidbody.mass, kMinimumMass);
    bool hasShapes = entry.compound->getNumChildShapes() > 0;
    btVector3 inertia(0, 0, 0);
    if (!entry.kinematic) {
        if (hasShapes) entry.compound->calculateLocalInertia(entry.mass, inertia);
        // A body with only triggers still falls and turns like a small ball.
        if (!hasShapes || inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * entry.mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(entry.kinematic ? 0.0f : entry.mass, nullptr,
                                                  entry.compound.get(), inertia);
    info.m_startWorldTransform = MakePose(bodyPosition, bodyRotation);
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    entry.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *entry.body;
    int flags = body.getCollisionFlags();
    if (entry.kinematic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    if (!hasShapes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    entry.sweepThreshold = Infinity();
    if (!entry.kinematic && hasShapes) {
        // Moves longer than a quarter of the body's thinnest side are swept (see SweepMotion).
        btVector3 low, high;
        entry.compound->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        entry.sweepThreshold = 0.25f * std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
    }
    entry.tag = ProxyTag{nullptr, &entry, false, !entry.kinematic};
    body.setUserPointer(&entry.tag);
    body.setLinearVelocity(ToBt(rigidbody.linearVelocity));
    body.setAngularVelocity(ToBt(rigidbody.spin));
    ComputeBodyFilter(entry, rigidbody, entry.group, entry.mask);
    world.addRigidBody(entry.body.get(), entry.group, entry.mask);
    entry.writtenPosition = bodyPosition;
    entry.writtenRotation = bodyRotation;
    entry.structureDirty = false;
}

void PhysicsWorld::Impl::ReleaseBody(BodyEntry& entry) {
    if (entry.body) {
        world.removeRigidBody(entry.body.get());
        entry.body.reset();
    }
    entry.compound.reset();
    // Its colliders become static (or join another body) at the next sync.
    for (int id : entry.parts) {
        auto it = colliders.find(id);
        if (it == colliders.end()) continue;
        ColliderEntry& part = *it->second;
        RemoveLeaf(part);
        part.shape.reset();
        part.role = ColliderRole::None;
        part.bodyId = 0;
    }
    entry.parts.clear();
}

void PhysicsWorld::Impl::ForgetColliderOrder(int id) {
    auto it = std::lower_bound(colliderOrder.begin(), colliderOrder.end(), id,
                               [](const ColliderEntry* entry, int key) { return entry->id < key; });
    if (it != colliderOrder.end() && (*it)->id == id) colliderOrder.erase(it);
}

void PhysicsWorld::Impl::DropPairsOf(int colliderId) {
    std::erase_if(pairs, [colliderId](const TriggerPair& pair) {
        uint32_t low = static_cast<uint32_t>(pair.key >> 32);
        uint32_t high = static_cast<uint32_t>(pair.key & 0xFFFFFFFFu);
        return low == static_cast<uint32_t>(colliderId) || high == static_cast<uint32_t>(colliderId);
    });
}

// ---------------------------------------------------------------------------------------
// Sync

void PhysicsWorld::Impl::SyncScene(bool forStep, float fixedDelta) {
    bool refilter = seenLayerRevision != owner.layerTable.Revision();
    seenLayerRevision = owner.layerTable.Revision();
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

void PhysicsWorld::Impl::SyncCollider(ColliderEntry& entry, Collider& collider, bool refilter) {
    ColliderRole role = ColliderRole::Static;
    int bodyId = 0;
    if (collider.isTrigger) {
        role = ColliderRole::Trigger;
    } else if (Rigidbody* rigidbody = collider.attachedRigidbody();
               rigidbody && bodies.count(rigidbody->GetInstanceID())) {
        role = ColliderRole::Part;
        bodyId = rigidbody->GetInstanceID();
    }
    ColliderShape shape = collider.WorldShape();
    int layer = LayerOf(collider.gameObject());
    if (role != entry.role || bodyId != entry.bodyId || !(shape == entry.builtShape) || !entry.shape) {
        ReleaseCollider(entry);
        BuildCollider(entry, collider, role, bodyId, shape, layer);
    } else if (layer != entry.layer || refilter) {
        entry.layer = layer;
        if (entry.object && entry.role == ColliderRole::Static) {
            world.removeCollisionObject(entry.object.get());
            world.addCollisionObject(entry.object.get(), GroupBit(layer),
                                     static_cast<int>(owner.layerTable.CollisionMask(layer)));
        }
        if (entry.object) PlaceObjectLeaf(entry);
    }
    if (entry.object) PoseObject(entry, collider);
}

void PhysicsWorld::Impl::PoseObject(ColliderEntry& entry, const Collider& collider) {
    Vector3 position = collider.WorldCenter();
    Quaternion rotation = collider.WorldRotation();
    bool turned = rotation != entry.posedRotation;
    if (position == entry.posedPosition && !turned) return;
    if (turned) {
        entry.object->setWorldTransform(MakePose(position, rotation));
    } else {  // the basis the same rotation gave last time stays
        btTransform pose = entry.object->getWorldTransform();
        pose.setOrigin(ToBt(position));
        entry.object->setWorldTransform(pose);
    }
    entry.posedPosition = position;
    entry.posedRotation = rotation;
    PlaceObjectLeaf(entry);
}

void PhysicsWorld::Impl::SyncBody(BodyEntry& entry, Rigidbody& rigidbody, bool refilter, bool forStep,
                                  float fixedDelta) {
    float mass = std::max(rigidbody.mass, kMinimumMass);
    if (entry.structureDirty || !entry.body || rigidbody.isKinematic != entry.kinematic ||
        mass != entry.mass) {
        RebuildBody(entry, rigidbody);
    } else {
        int group = 0, mask = 0;
        ComputeBodyFilter(entry, rigidbody, group, mask);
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
    btVector3 linearFactor(HasAny(frozen, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                           HasAny(frozen, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                           HasAny(frozen, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    btVector3 angularFactor(HasAny(frozen, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                            HasAny(frozen, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                            HasAny(frozen, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);

    Vector3 position = rigidbody.transform().position();
    Quaternion rotation = rigidbody.transform().rotation();
    bool codeMovedIt = position != entry.writtenPosition || rotation != entry.writtenRotation;
    Rigidbody::Pending& pending = rigidbody.pending;

    if (entry.kinematic) {
        if (codeMovedIt) {
            // Set through the transform: a teleport, no sweep velocity.
            btTransform pose = MakePose(position, rotation);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            entry.writtenPosition = position;
            entry.writtenRotation = rotation;
        }
        if (forStep && (pending.hasMovePosition || pending.hasMoveRotation)) {
            // Through MovePosition: the body sweeps there during the step and pushes what it meets.
            Vector3 target = pending.hasMovePosition ? pending.movePosition : position;
            Quaternion targetRotation = pending.hasMoveRotation ? pending.moveRotation : rotation;
            body.setWorldTransform(MakePose(target, targetRotation));
            entry.moveToWrite = true;
        }
        if (forStep) {
            pending.force = pending.velocityChange = Vec::Zero;
            pending.wake = pending.sleep = false;
        }
        return;
    }

    if (codeMovedIt) {
        btTransform pose = MakePose(position, rotation);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
        entry.writtenPosition = position;
        entry.writtenRotation = rotation;
    }
    if (!forStep) return;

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
    body.setGravity(rigidbody.useGravity ? ToBt(owner.gravityVector) : btVector3(0, 0, 0));
    // Bullet scales speed by (1 - d)^dt; choose d so a step keeps 1 / (1 + drag * dt) of it.
    auto damping = [fixedDelta](float drag) {
        if (drag <= 0) return 0.0f;
        return 1.0f - std::pow(1.0f / (1.0f + drag * fixedDelta), 1.0f / fixedDelta);
    };
    body.setDamping(damping(rigidbody.drag), damping(rigidbody.angularDrag));
    Vector3 velocity = rigidbody.linearVelocity + pending.velocityChange;
    body.setLinearVelocity(ToBt(velocity) * linearFactor);
    body.setAngularVelocity(ToBt(rigidbody.spin) * angularFactor);
    body.clearForces();
    if (pending.force != Vec::Zero) body.applyCentralForce(ToBt(pending.force));
    if (pending.sleep) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    } else if (pending.wake) {
        body.activate(true);
    }
    pending.force = pending.velocityChange = Vec::Zero;
    pending.wake = pending.sleep = false;
    btTransform pose = body.getWorldTransform();
    entry.preStepPosition = FromBt(pose.getOrigin());
    entry.preStepRotation = FromBt(pose.getRotation());
}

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
        entry.compound->updateChildTransform(i, MakePose(position, rotation), false);
        changed = true;
    }
    if (changed) entry.compound->recalculateLocalAabb();
}

void PhysicsWorld::Impl::SyncForQuery() {
    SyncScene(false, 0.0f);
    world.updateAabbs();
}

// ---------------------------------------------------------------------------------------
// Step

void PhysicsWorld::Impl::Step(float fixedDelta) {
    SyncScene(true, fixedDelta);
    world.stepSimulation(fixedDelta, 1, fixedDelta);
    bool moved = CopyBack();
    // Triggers riding on dynamic bodies moved with them.
    if (moved)
        for (ColliderEntry* entry : colliderOrder)
            if (entry->role == ColliderRole::Trigger)
                if (Collider* collider = entry->collider.Get()) PoseObject(*entry, *collider);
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

// ---------------------------------------------------------------------------------------
// Overlap trees

void PhysicsWorld::Impl::PlaceLeaf(ColliderEntry& entry, const btVector3& low, const btVector3& high) {
    btDbvtVolume volume = btDbvtVolume::FromMM(low, high);
    bool trigger = entry.role == ColliderRole::Trigger;
    if (entry.leaf && (entry.leafLayer != entry.layer || entry.leafTrigger != trigger)) RemoveLeaf(entry);
    btDbvt& tree = trigger ? triggerTrees[entry.layer] : solidTrees[entry.layer];
    if (!entry.leaf) {
        volume.Expand(btVector3(kOverlapLeafMargin, kOverlapLeafMargin, kOverlapLeafMargin));
        entry.leaf = tree.insert(volume, &entry);
        entry.leafLayer = entry.layer;
        entry.leafTrigger = trigger;
        if (trigger) ++triggerCount[entry.layer];
        return;
    }
    tree.update(entry.leaf, volume, kOverlapLeafMargin);  // untouched while the shape stays inside
}

void PhysicsWorld::Impl::PlaceObjectLeaf(ColliderEntry& entry) {
    if (!entry.object) return;
    btVector3 low, high;
    const btVector3& origin = entry.object->getWorldTransform().getOrigin();
    if (entry.builtShape.kind == ColliderShape::Kind::Sphere) {
        // The box btSphereShape::getAabb gives, without its virtual calls.
        float radius = static_cast<const btSphereShape&>(*entry.shape).getRadius();
        btVector3 extent(radius, radius, radius);
        low = origin - extent;
        high = origin + extent;
    } else {
        entry.shape->getAabb(entry.object->getWorldTransform(), low, high);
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
    if (entry.role != ColliderRole::Part) return entry.object.get();
    auto it = bodies.find(entry.bodyId);
    if (it == bodies.end() || !it->second->compound || entry.partIndex < 0 ||
        entry.partIndex >= it->second->compound->getNumChildShapes())
        return nullptr;
    return ProbePart(probeB, *it->second, entry.partIndex);
}

// ---------------------------------------------------------------------------------------
// Trigger pairs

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

namespace {
struct CollectLeafPairs final : btDbvt::ICollide {
    std::vector<std::pair<ColliderEntry*, ColliderEntry*>>* found = nullptr;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        found->emplace_back(static_cast<ColliderEntry*>(a->data), static_cast<ColliderEntry*>(b->data));
    }
};
}  // namespace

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
    if (!Penetrating(trigger.object.get(), otherObject)) return;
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

// ---------------------------------------------------------------------------------------
// Queries

ColliderEntry* PhysicsWorld::Impl::EntryOfHit(const btCollisionObject* object, int childIndex) const {
    auto* tag = static_cast<const ProxyTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    const BodyEntry* body = tag->body;
    if (!body || !body->compound || childIndex < 0 || childIndex >= body->compound->getNumChildShapes())
        return nullptr;
    return static_cast<ColliderEntry*>(body->compound->getChildShape(childIndex)->getUserPointer());
}

std::vector<RaycastHit> PhysicsWorld::Impl::CastRay(const Vector3& origin, const Vector3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    bool queryTriggers) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0)) return hits;
    SyncForQuery();
    Vector3 unit = direction / length;
    // An endless ray is cut where the world ends, to keep Bullet's precision on what is there.
    btVector3 low, high;
    broadphase.getBroadphaseAabb(low, high);
    // Triggers are not in the broadphase; their trees widen the world.
    bool anything = low != high;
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
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                      (corner & 4) ? high.z() : low.z());
        farthest = std::max(farthest, glm::length(point - origin));
    }
    float reach = std::min(maxDistance, farthest + 1.0f);
    CollectRayHits collect;
    btVector3 from = ToBt(origin), to = ToBt(origin + unit * reach);
    world.rayTest(from, to, collect);
    if (queryTriggers) {
        // Triggers are not in the simulation: cast against each wanted layer's trigger tree.
        struct TriggerRay final : btDbvt::ICollide {
            btTransform from, to;
            CollectRayHits* collect = nullptr;
            void Process(const btDbvtNode* leaf) override {
                auto* entry = static_cast<ColliderEntry*>(leaf->data);
                if (!entry->object) return;
                btCollisionWorld::rayTestSingle(from, to, entry->object.get(), entry->shape.get(),
                                                entry->object->getWorldTransform(), *collect);
            }
        } triggerRay;
        triggerRay.from = btTransform(btQuaternion::getIdentity(), from);
        triggerRay.to = btTransform(btQuaternion::getIdentity(), to);
        triggerRay.collect = &collect;
        for (int layer = 0; layer < Layers::Count; ++layer)
            if ((layerMask & (1u << layer)) && triggerTrees[layer].m_root)
                btDbvt::rayTest(triggerTrees[layer].m_root, from, to, triggerRay);
    }
    for (const RawRayHit& raw : collect.hits) {
        ColliderEntry* entry = EntryOfHit(raw.object, raw.childIndex);
        if (!entry) continue;
        Collider* collider = entry->collider.Get();
        if (!collider) continue;
        if (!(layerMask & (1u << entry->layer))) continue;
        if (entry->role == ColliderRole::Trigger && !queryTriggers) continue;
        float distance = raw.fraction * reach;
        if (distance <= 0.0f || distance > maxDistance) continue;  // started inside
        RaycastHit hit;
        hit.point = origin + unit * distance;
        hit.normal = Vec::Normalized(FromBt(raw.normal));
        hit.distance = distance;
        hit.collider = collider;
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::Impl::OverlapSphere(const Vector3& center, float radius,
                                                         uint32_t layerMask, bool queryTriggers) {
    std::vector<Collider*> found;
    if (!(radius > 0)) return found;
    SyncForQuery();
    btSphereShape sphere(radius);
    probeA.setCollisionShape(&sphere);
    probeA.setWorldTransform(MakePose(center, Quat::Identity));
    CollectProxies candidates;
    broadphase.aabbTest(ToBt(center - Vector3(radius)), ToBt(center + Vector3(radius)), candidates);
    std::map<int, Collider*> hits;  // by instance id: creation order, once each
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
            void Process(const btDbvtNode* leaf) override {
                auto* entry = static_cast<ColliderEntry*>(leaf->data);
                if (entry->object) objects->push_back(entry->object.get());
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

// ---------------------------------------------------------------------------------------
// PhysicsWorld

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
    if (!(fixedDelta > 0)) return;
    impl->Step(fixedDelta);
}

void PhysicsWorld::SyncTransforms() {
    impl->SyncForQuery();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravityVector = gravity;
    impl->world.setGravity(ToBt(gravity));
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, bool queryTriggers) {
    std::vector<RaycastHit> hits = impl->CastRay(origin, direction, maxDistance, layerMask, queryTriggers);
    if (hits.empty()) return false;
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
    auto at = std::lower_bound(impl->colliderOrder.begin(), impl->colliderOrder.end(), id,
                               [](const ColliderEntry* e, int key) { return e->id < key; });
    impl->colliderOrder.insert(at, entry.get());
    impl->colliders.emplace(id, std::move(entry));  // built at the next sync
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto it = impl->colliders.find(collider.GetInstanceID());
    if (it == impl->colliders.end()) return;
    // Dropped without a leave callback, as when the collider is disabled.
    impl->DropPairsOf(it->first);
    impl->ReleaseCollider(*it->second);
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
