// What the physics world keeps between steps (each collider's body, the trigger pairs)
// agrees with what a fresh look at the scene gives, when objects move, change parents and
// are destroyed within one step.

#include <functional>
#include <map>
#include <set>
#include <utility>

#include "PhysicsTestScene.h"
#include "engine/core/Random.h"

namespace physics_test {
namespace {

constexpr int kTriggerLayer = 8;
// SetUp leaves this layer meeting only kTriggerLayer, so fish pair neither with each other nor
// with the rocks on layer 0.
constexpr int kFishLayer = 9;
constexpr int kLoneLayer = 10;  // meets nothing

// Counts each pair's enters minus leaves as its trigger callbacks come.
class PairCounter : public Component {
public:
    // Keyed by (lower id, higher id): 1 while the pair touches, 0 after it parts. The map belongs
    // to the test, which must set this pointer before the first callback.
    std::map<std::pair<int, int>, int>* balance = nullptr;
    void OnTriggerEnter(Collider& other) override { Count(other, 1); }
    void OnTriggerExit(Collider& other) override { Count(other, -1); }

private:
    void Count(Collider& other, int delta) {
        // Only the side that owns the lower id counts, so each pair is counted once.
        for (Collider* mine : gameObject().GetComponents<Collider>()) {
            // With ids 4 and 9, the object of 4 counts {4, 9} and the object of 9 skips it. This
            // relies on one collider per object: a second one would be counted too, although it
            // touched nothing.
            if (mine->GetInstanceID() >= other.GetInstanceID()) continue;
            (*balance)[{mine->GetInstanceID(), other.GetInstanceID()}] += delta;
        }
    }
};

class PhysicsCache : public PhysicsScene {
protected:
    void SetUp() override {
        Layers& layers = physics().layers();
        for (int layer = 0; layer < Layers::Count; ++layer) {
            // The last argument is true for ignore, so this switches the fish layer off against
            // every layer except kTriggerLayer, itself included.
            layers.IgnoreLayerCollision(kFishLayer, layer, layer != kTriggerLayer);
            layers.IgnoreLayerCollision(kLoneLayer, layer, true);
        }
        // A fixed seed makes the random scene and its changes the same in each run, so a failing
        // step can be reproduced.
        Random::InitState(5);
    }

    std::vector<SphereCollider*> Spheres() {
        std::vector<SphereCollider*> found;
        // An object passed to Destroy stays in the scene until EndOfFrame, so those still waiting
        // to be freed are left out here.
        for (SphereCollider* sphere : scene().FindObjectsOfType<SphereCollider>())
            if (sphere->isActiveAndEnabled() && !sphere->IsDestroying()) found.push_back(sphere);
        return found;
    }

    // Every pair that touches now, from the spheres' world centres and radii: those that
    // surely do, and those that may (within a millimetre of touching).
    void TouchingByHand(std::set<std::pair<int, int>>& sure, std::set<std::pair<int, int>>& possible) {
        std::vector<SphereCollider*> spheres = Spheres();
        for (SphereCollider* a : spheres)
            for (SphereCollider* b : spheres) {
                // The id order takes each pair once and drops a collider paired with itself. At
                // least one of the two must be a trigger, since two solid colliders make no
                // trigger pair.
                if (a->GetInstanceID() >= b->GetInstanceID() || (!a->isTrigger && !b->isTrigger)) continue;
                if (!physics().layers().Collide(a->gameObject().layer, b->gameObject().layer)) continue;
                Rigidbody* bodyA = a->FindAttachedRigidbody();
                Rigidbody* bodyB = b->FindAttachedRigidbody();
                // Colliders of one body never pair with each other; without bodies, the same holds
                // for colliders on one object.
                if (bodyA && bodyA == bodyB) continue;
                if (!bodyA && !bodyB && &a->gameObject() == &b->gameObject()) continue;
                // For a sphere, size.x is the world radius with scale applied. An unscaled radar
                // and fish reach 2.5 + 0.5 = 3, so they surely touch below 2.999 and may touch
                // below 3.001. The band between leaves room for rounding in the physics engine.
                float reach = a->WorldShape().size.x + b->WorldShape().size.x;
                float distance = glm::distance(a->WorldCenter(), b->WorldCenter());
                if (distance < reach - 1e-3f) sure.insert({a->GetInstanceID(), b->GetInstanceID()});
                if (distance < reach + 1e-3f) possible.insert({a->GetInstanceID(), b->GetInstanceID()});
            }
    }
};

TEST_F(PhysicsCache, EachCollidersKeptBodyIsTheOneTheHierarchyGivesNow) {
    GameObject* carrier = Object("Carrier", Vector3(0.0f));
    Rigidbody* carrierBody = carrier->AddComponent<Rigidbody>();
    carrierBody->isKinematic = true;
    GameObject* other = Object("Other", Vector3(5, 0, 0));
    Rigidbody* otherBody = other->AddComponent<Rigidbody>();
    otherBody->isKinematic = true;
    GameObject* middle = Object("Middle", Vector3(1, 0, 0), &carrier->transform());
    // The body sits two levels up, with Middle having none of its own, so the lookup has to climb
    // past the direct parent.
    auto* collider = Object("Part", Vector3(2, 0, 0), &middle->transform())->AddComponent<SphereCollider>();
    // Compares the kept body with a fresh walk up the hierarchy. Both could be wrong in the same
    // way, so the main steps also name the expected body.
    auto check = [&](const char* when) {
        EXPECT_EQ(collider->attachedRigidbody(), collider->FindAttachedRigidbody()) << when;
    };
    check("under the carrier");
    EXPECT_EQ(collider->attachedRigidbody(), carrierBody);
    // All within one step, asking after each change.
    middle->transform().SetParent(&other->transform(), true);
    check("moved under the other body");
    EXPECT_EQ(collider->attachedRigidbody(), otherBody);
    // A disabled body doesn't count, and since the move Carrier is no longer above the collider,
    // so nothing is left to attach to.
    otherBody->SetEnabled(false);
    check("its body disabled");
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The nearest enabled body wins, and Middle is closer to the collider than Other.
    Rigidbody* own = middle->AddComponent<Rigidbody>();
    check("a body added in between");
    EXPECT_EQ(collider->attachedRigidbody(), own);
    Destroy(own);
    check("that body destroyed");
    otherBody->SetEnabled(true);
    check("the other enabled again");
    middle->SetActive(false);
    middle->SetActive(true);
    check("deactivated and back");
    // Middle and Part hang below Other since the reparenting, so they go with it.
    Destroy(other);
    check("the other destroyed with everything below it");
    // The collider can still be asked up to this point. Afterwards its pointer dangles, so the
    // checks below go through the scene and Carrier instead.
    scene().EndOfFrame();
    EXPECT_EQ(Spheres().size(), 0u);
    EXPECT_EQ(carrierBody->gameObject().transform().childCount(), 0);
}

TEST_F(PhysicsCache, TriggerPairsMatchTheOverlapsThroughMovesReparentsAndDestroys) {
    std::map<std::pair<int, int>, int> balance;
    // Handles, not pointers: objects are destroyed at random during the run, and a handle to a
    // freed one gives null.
    std::vector<Handle<GameObject>> objects;
    // Bodies never get children, so every callback reaches exactly the objects of the two
    // colliders (see PairCounter); a collider below a body is the first test's case.
    std::set<int> bodyObjects;
    auto add = [&](const std::string& name, int layer, float radius, bool trigger, bool body) {
        GameObject* object = Object(name, Random::InsideUnitSphere() * 6.0f);
        object->layer = layer;
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        if (body) {
            object->AddComponent<Rigidbody>()->isKinematic = true;
            // Remembered so that the reparenting below never picks a body as the new parent.
            bodyObjects.insert(object->GetInstanceID());
        }
        object->AddComponent<PairCounter>()->balance = &balance;
        objects.emplace_back(object);
        return object;
    };
    for (int i = 0; i < 3; ++i) add("Radar" + std::to_string(i), kTriggerLayer, 2.5f, true, i == 0);
    for (int i = 0; i < 20; ++i) add("Fish" + std::to_string(i), kFishLayer, 0.5f, i % 2 == 0, false);
    for (int i = 0; i < 6; ++i) add("Rock" + std::to_string(i), 0, 1.0f, i % 3 == 0, i == 1);
    // With radius 3 it overlaps much of the scene, yet its layer meets nothing, so any pair it
    // reports counts as stale.
    add("Lone", kLoneLayer, 3.0f, true, false);

    // Skips freed objects and those destroyed earlier in the same step, which must not be changed
    // again.
    auto alive = [&] {
        std::vector<GameObject*> found;
        for (const auto& h : objects)
            if (GameObject* o = h.Get(); o && !o->IsDestroying()) found.push_back(o);
        return found;
    };
    for (int step = 0; step < 120; ++step) {
        // One step's worth of changes, all before the physics step.
        for (int change = 0; change < 6; ++change) {
            std::vector<GameObject*> live = alive();
            // Destroying an object takes its children along; this floor stops further changes once
            // fewer than six objects are left.
            if (live.size() < 6) break;
            GameObject* object = live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))];
            // The draw gives 0 to 5, so default stands for 5 alone. It destroys only on every
            // tenth step, which keeps enough objects alive for the 120 steps.
            switch (Random::Range(0, 6)) {
                case 0:
                case 1:
                    object->transform().SetPosition(Random::InsideUnitSphere() * 6.0f);
                    break;
                case 2: {
                    GameObject* parent =
                        live[static_cast<size_t>(Random::Range(0, static_cast<int>(live.size())))];
                    if (!bodyObjects.count(parent->GetInstanceID()))
                        object->transform().SetParent(&parent->transform(), Random::Value() < 0.5f);
                    break;
                }
                case 3:
                    object->transform().SetParent(nullptr, true);
                    break;
                case 4:
                    // The same factor on all axes. It reaches children as well: a fish of radius
                    // 0.5 below an unscaled parent set to 1.5 grows to 0.75.
                    object->transform().SetLocalScale(Vector3(Random::Range(0.5f, 1.5f)));
                    break;
                default:
                    if (step % 10 == 0) Destroy(object);
                    break;
            }
        }
        // Moving a parent carries its children.
        if (std::vector<GameObject*> live = alive(); !live.empty())
            live.front()->transform().Translate(Vector3(0.3f, 0.0f, 0.0f), Space::World);
        physics().Step(kStep);  // the step and its trigger callbacks
        scene().EndOfFrame();   // the destroyed are freed

        std::set<std::pair<int, int>> sure, possible;
        // Nothing moves between the step and this look, so both judge the same positions.
        TouchingByHand(sure, possible);
        std::set<std::pair<int, int>> reported;
        for (const auto& [pair, count] : balance) {
            // Callbacks must alternate for a pair, so its balance is 0 or 1 after each step.
            ASSERT_GE(count, 0) << "a leave without its enter, step " << step;
            ASSERT_LE(count, 1) << "two enters for one pair, step " << step;
            if (count == 1) reported.insert(pair);
        }
        // A pair dropped by a destroy reports no leave: forget the pairs of freed colliders.
        std::set<int> ids;
        for (SphereCollider* sphere : Spheres()) ids.insert(sphere->GetInstanceID());
        std::erase_if(reported,
                      [&](const auto& pair) { return !ids.count(pair.first) || !ids.count(pair.second); });
        // Without this, a pair whose collider was freed while touching would keep its count of 1
        // and stay in the map for the rest of the run.
        std::erase_if(balance, [&](const auto& entry) {
            return !ids.count(entry.first.first) || !ids.count(entry.first.second);
        });
        // The reported pairs must lie between the two sets: all the sure ones, and none outside
        // the possible ones.
        for (const auto& pair : sure) EXPECT_TRUE(reported.count(pair)) << "missed enter, step " << step;
        for (const auto& pair : reported) EXPECT_TRUE(possible.count(pair)) << "stale pair, step " << step;
        // The world must also have dropped the pairs of freed colliders, though no leave was
        // reported for them.
        EXPECT_EQ(physics().TriggerPairCount(), reported.size()) << "step " << step;
        for (const auto& [a, b] : reported) {
            Collider* first = nullptr;
            Collider* second = nullptr;
            for (SphereCollider* sphere : Spheres()) {
                if (sphere->GetInstanceID() == a) first = sphere;
                if (sphere->GetInstanceID() == b) second = sphere;
            }
            ASSERT_TRUE(first && second);
            EXPECT_TRUE(physics().IsTouching(*first, *second));
        }
        // The first test's check again, now for each live collider after random moves, reparents
        // and destroys.
        for (GameObject* object : alive())
            for (Collider* collider : object->GetComponents<Collider>())
                ASSERT_EQ(collider->attachedRigidbody(), collider->FindAttachedRigidbody());
    }
}

// A collider that keeps its transform still but changes what it is (its size, its offset,
// whether it is a trigger, its layer), or whose parent turns or shrinks while nobody reads
// its own pose, is seen anew at the next step.
TEST_F(PhysicsCache, ChangesThatLeaveTheTransformAloneTakeEffectAtTheNextStep) {
    using Change = std::function<void(SphereCollider & sphere, GameObject & holder, GameObject & parent)>;
    struct Case {
        const char* name;
        Change change;
        bool startsSolid = false;
        int startLayer = kFishLayer;
        Vector3 parentAt{0.5f, 0, 0};  // the sphere sits at parentAt + localAt, 3 units from the radar
        Vector3 localAt{2.5f, 0, 0};
    };
    const std::vector<Case> cases = {
        {"the radius grows", [](SphereCollider& s, GameObject&, GameObject&) { s.radius = 2.5f; }},
        {"the offset reaches",
         [](SphereCollider& s, GameObject&, GameObject&) { s.center = Vector3(-2.5f, 0, 0); }},
        {"a solid becomes a trigger",
         [](SphereCollider& s, GameObject&, GameObject&) {
             s.isTrigger = true;
             s.radius = 2.5f;
         },
         true},
        {"the layer comes to meet",
         [](SphereCollider& s, GameObject& holder, GameObject&) {
             s.radius = 2.5f;
             holder.layer = kFishLayer;
         },
         false, kLoneLayer},
        {"the parent shrinks", [](SphereCollider&, GameObject&,
                                  GameObject& parent) { parent.transform().SetLocalScale(Vector3(0.2f)); }},
        {"the parent turns",
         [](SphereCollider&, GameObject&, GameObject& parent) {
             parent.transform().SetLocalEulerAngles(Vector3(0, 180, 0));
         },
         false, kFishLayer, Vector3(1, 0, 0), Vector3(2, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A radar trigger (radius 1) at the origin; a sphere (radius 0.5) out of its reach.
        SphereCollider* radar = Sphere("Radar", Vector3(0.0f), 1.0f, true);
        radar->gameObject().layer = kTriggerLayer;
        auto* recorder = radar->gameObject().AddComponent<TriggerRecorder>();
        GameObject* parent = Object("Parent", c.parentAt);
        GameObject* holder = Object("Holder", Vector3(0.0f), &parent->transform());
        holder->transform().SetLocalPosition(c.localAt);
        holder->layer = c.startLayer;
        auto* sphere = holder->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = !c.startsSolid;
        Steps(3);
        ASSERT_EQ(recorder->Enters(), 0);
        c.change(*sphere, *holder, *parent);
        Steps(1);
        EXPECT_EQ(recorder->Enters(), 1);
        EXPECT_TRUE(physics().IsTouching(*radar, *sphere));
        Destroy(&radar->gameObject());
        Destroy(parent);
        scene().EndOfFrame();
    }
}

// Ray casts and sphere overlaps find a trigger where code last put it, also between steps.
TEST_F(PhysicsCache, QueriesFindAMovedTriggerAtItsNewPlace) {
    SphereCollider* trigger = Sphere("Buoy", Vector3(0.0f), 1.0f, true);
    Steps(2);
    for (const Vector3& place : {Vector3(10, 0, 0), Vector3(10, 0, 10), Vector3(-4, 2, 0)}) {
        SCOPED_TRACE(place.x + place.z);
        trigger->transform().SetPosition(place);
        RaycastHit hit;
        ASSERT_TRUE(physics().Raycast(place + Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
        EXPECT_NEAR(hit.point.y, place.y + 1.0f, 1e-4f);
        EXPECT_EQ(physics().OverlapSphere(place, 0.1f).size(), 1u);
        EXPECT_TRUE(physics().OverlapSphere(Vector3(0.0f), 0.1f).empty());
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
