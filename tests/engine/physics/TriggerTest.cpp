// Trigger pairs: enter and leave once per pair, exact overlap, layers, disabling and
// destroying inside a trigger, and destroying from inside the callbacks.

#include <cmath>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// The first three kinds carry a Rigidbody, the last two are bare colliders moved through their
// transform. All must produce the same events.
enum class MoverKind {
    KinematicByTransform,
    KinematicByMovePosition,
    DynamicByVelocity,
    StaticMovedByCode,
    TriggerMovedByCode
};

const char* Name(MoverKind kind) {
    switch (kind) {
        case MoverKind::KinematicByTransform:
            return "KinematicByTransform";
        case MoverKind::KinematicByMovePosition:
            return "KinematicByMovePosition";
        case MoverKind::DynamicByVelocity:
            return "DynamicByVelocity";
        case MoverKind::StaticMovedByCode:
            return "StaticMovedByCode";
        case MoverKind::TriggerMovedByCode:
            return "TriggerMovedByCode";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new kind is not handled.
    return "?";
}

class TriggerPassThrough : public PhysicsScene, public ::testing::WithParamInterface<MoverKind> {};

TEST_P(TriggerPassThrough, ReportsOneEnterAndOneLeaveExactlyWhileTheShapesOverlap) {
    MoverKind kind = GetParam();
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 1.0f, true);
    auto* zoneEvents = zone->gameObject().AddComponent<TriggerRecorder>();
    // Only the last kind makes the mover a trigger too, which covers a pair of two triggers; the
    // other kinds pair a trigger with a solid sphere.
    SphereCollider* mover = Sphere("Mover", Vector3(-4, 0, 0), 0.5f, kind == MoverKind::TriggerMovedByCode);
    auto* moverEvents = mover->gameObject().AddComponent<TriggerRecorder>();
    Rigidbody* body = nullptr;
    // From -4 in steps of 0.16, x is -1.6 after step 15 and -1.44 after step 16, then 1.44 after
    // step 34 and 1.6 after step 35. Another speed or start could land on 1.5, where rounding
    // decides the overlap.
    const float speed = 8.0f;  // 0.16 per step; never lands on the touching distance 1.5
    if (kind == MoverKind::KinematicByTransform || kind == MoverKind::KinematicByMovePosition ||
        kind == MoverKind::DynamicByVelocity) {
        body = mover->gameObject().AddComponent<Rigidbody>();
        body->isKinematic = kind != MoverKind::DynamicByVelocity;
        body->useGravity = false;
        if (!body->isKinematic) body->SetVelocity(Vector3(speed, 0, 0));
    }
    Transform& moverTransform = mover->transform();
    int touchingSteps = 0;
    for (int step = 1; step <= 50; ++step) {
        // Computed from the step number, so rounding does not add up. For the dynamic kind it is
        // not applied but serves as the expected position.
        Vector3 next = Vector3(-4.0f + speed * kStep * step, 0, 0);
        if (kind == MoverKind::KinematicByMovePosition)
            body->MovePosition(next);
        else if (kind != MoverKind::DynamicByVelocity)
            moverTransform.SetPosition(next);
        // Stepped one at a time, so the touching state can be compared after every single move.
        physics().Step(kStep);
        float x = moverTransform.position().x;
        EXPECT_NEAR(x, next.x, 1e-3f) << "step " << step;
        bool overlapping = std::fabs(x) < 1.5f;
        // Checked in both directions: a pair reported a step early or late fails just as a missing
        // one does.
        EXPECT_EQ(physics().IsTouching(*zone, *mover), overlapping) << "step " << step << " x " << x;
        touchingSteps += overlapping;
    }
    // Steps 16 to 34 overlap, 19 in all. The check makes sure the sweep really spent time inside
    // the zone.
    EXPECT_GT(touchingSteps, 10);
    // An ASSERT, since the lines below index both events and would read past the end of a shorter
    // list.
    ASSERT_EQ(zoneEvents->events.size(), 2u);
    EXPECT_TRUE(zoneEvents->events[0].enter);
    EXPECT_EQ(zoneEvents->events[0].other, "Mover");
    EXPECT_FALSE(zoneEvents->events[1].enter);
    EXPECT_EQ(zoneEvents->events[1].other, "Mover");
    // Both objects of the pair hear of it, each being given the other's collider.
    ASSERT_EQ(moverEvents->events.size(), 2u);
    EXPECT_EQ(moverEvents->Enters(), 1);
    EXPECT_EQ(moverEvents->events[0].other, "Zone");
    EXPECT_EQ(moverEvents->Exits(), 1);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassThrough,
                         ::testing::Values(MoverKind::KinematicByTransform,
                                           MoverKind::KinematicByMovePosition, MoverKind::DynamicByVelocity,
                                           MoverKind::StaticMovedByCode, MoverKind::TriggerMovedByCode),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_F(PhysicsScene, OverlappingBoundingBoxesAloneDoNotEnter) {
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 1.0f, true);
    auto* events = zone->gameObject().AddComponent<TriggerRecorder>();
    // Boxes around the spheres overlap, the spheres are 2.26 apart (radii sum 2).
    SphereCollider* other = Sphere("Other", Vector3(1.6f, 1.6f, 0), 1.0f);
    // The bounding boxes share the range 0.6 to 1 on X and on Y, so a broad phase alone would
    // report this pair; the exact sphere test must reject it.
    Steps(3);
    EXPECT_TRUE(events->events.empty());
    // Neither object has a Rigidbody, so this also needs static colliders to be tested again after
    // a move.
    other->transform().SetPosition(Vector3(1.3f, 1.3f, 0));  // 1.84 apart
    Steps(1);
    EXPECT_EQ(events->Enters(), 1);
}

TEST_F(PhysicsScene, FramesOfTheEngineStepPhysicsAndReportTriggers) {
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 1.0f, true);
    auto* events = zone->gameObject().AddComponent<TriggerRecorder>();
    Sphere("Resting", Vector3(0.5f, 0, 0), 0.25f);
    // A frame lasts about 0.0167 s, less than the fixed step of 0.02 s. The second frame brings
    // the total to 0.033 s, enough for exactly one step.
    engine.RunFrame();  // 1/60 s: no fixed step is due yet
    EXPECT_TRUE(events->events.empty());
    engine.RunFrame();
    EXPECT_EQ(events->Enters(), 1);
    // About 50 more fixed steps run here, and none of them may repeat the enter.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(events->events.size(), 1u);  // staying inside reports nothing more
}

// The radar has no Rigidbody of its own, so its collider belongs to the body on the parent. The
// callback goes to the collider's object and to the body's object.
TEST_F(PhysicsScene, ColliderOnAChildOfABodyNotifiesItsObjectAndTheBodysObject) {
    GameObject* player = Object("Player", Vec::Zero);
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* playerEvents = player->AddComponent<TriggerRecorder>();
    GameObject* radar = Object("Radar", Vec::Zero, &player->transform());
    auto* radarTrigger = radar->AddComponent<SphereCollider>();
    radarTrigger->radius = 3.0f;
    radarTrigger->isTrigger = true;
    auto* radarEvents = radar->AddComponent<TriggerRecorder>();
    auto* hull = Object("Hull", Vec::Zero, &player->transform())->AddComponent<BoxCollider>();
    hull->size = Vector3(1, 1, 2);
    // The fish spans x from 2.3 to 2.7: inside the radar's radius of 3 but clear of the hull,
    // which ends at 0.5. Only the radar can cause the events below.
    SphereCollider* fish = Sphere("Fish", Vector3(2.5f, 0, 0), 0.2f, true);
    auto* fishEvents = fish->gameObject().AddComponent<TriggerRecorder>();

    Steps(2);
    ASSERT_EQ(radarEvents->events.size(), 1u);
    EXPECT_EQ(radarEvents->events[0].other, "Fish");
    // The player has no collider; it hears of the fish only because its Rigidbody owns the radar.
    ASSERT_EQ(playerEvents->events.size(), 1u);
    EXPECT_EQ(playerEvents->events[0].other, "Fish");
    ASSERT_EQ(fishEvents->events.size(), 1u);
    // The fish is told once, and with the radar's collider, not once more for the player.
    EXPECT_EQ(fishEvents->events[0].other, "Radar");
    // The hull inside the radar belongs to the same body: no pair.
    EXPECT_EQ(physics().TriggerPairCount(), 1u);
    // The hull finds its body on the parent object, which is what rules out a pair with the radar.
    EXPECT_EQ(hull->attachedRigidbody(), body);
}

TEST_F(PhysicsScene, IgnoredLayerPairsReportNothingUntilTheyCollideAgain) {
    Layers& layers = physics().layers();
    layers.SetLayerName(8, "Boat");
    layers.SetLayerName(9, "Fish");
    layers.SetLayerName(10, "Item");
    // Only layers 8 and 9 ignore each other; 8 and 10 still touch, so the item serves as the
    // control.
    Physics::IgnoreLayerCollision(8, 9);
    SphereCollider* radar = Sphere("Radar", Vec::Zero, 2.0f, true);
    radar->gameObject().layer = LayerMask::NameToLayer("Boat");
    auto* events = radar->gameObject().AddComponent<TriggerRecorder>();
    SphereCollider* fish = Sphere("Fish", Vector3(1, 0, 0), 0.5f);
    fish->gameObject().layer = 9;
    SphereCollider* item = Sphere("Item", Vector3(-1, 0, 0), 0.5f, true);
    item->gameObject().layer = 10;

    Steps(3);
    // Fish and item both lie 1 from the centre and well inside the radar, so the layer is what
    // separates them.
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].other, "Item");

    // Moving the item into an ignored layer ends its pair; allowing the pair again starts the fish's.
    item->gameObject().layer = 9;
    Steps(1);
    // Unlike disabling or destroying a collider, a layer change that forbids a pair does send the
    // leave.
    ASSERT_EQ(events->events.size(), 2u);
    EXPECT_FALSE(events->events[1].enter);
    EXPECT_EQ(events->events[1].other, "Item");
    Physics::IgnoreLayerCollision(8, 9, false);
    Steps(1);
    // The count is a running total: the item's first enter, then one for the fish and a second one
    // for the item, which is now on layer 9 too.
    EXPECT_EQ(events->Enters(), 3);
    EXPECT_TRUE(physics().IsTouching(*radar, *fish));
    EXPECT_TRUE(physics().IsTouching(*radar, *item));
}

TEST_F(PhysicsScene, ABodyWithPartsOnTwoLayersEntersOnlyThroughThePartAllowedToTouch) {
    Layers& layers = physics().layers();
    layers.SetLayerName(8, "Hull");
    layers.SetLayerName(9, "Net");
    layers.SetLayerName(10, "Zone");
    Physics::IgnoreLayerCollision(8, 10);
    GameObject* boat = Object("Boat", Vector3(0, 0, -10));
    // One body carries both parts, so the layer must be judged per collider. Judging the whole
    // body by one layer would let the hull in or keep the net out.
    auto* body = boat->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    GameObject* hull = Object("Hull", Vector3(0, 0, -10), &boat->transform());
    hull->layer = 8;
    hull->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
    // The net sits 4 behind the boat. With the boat at z = 0 it is at -4, outside the zone that
    // spans -1 to 1; with the boat at 4 it is at 0 and the hull has left.
    GameObject* net = Object("Net", Vector3(0, 0, -14), &boat->transform());
    net->layer = 9;
    net->AddComponent<SphereCollider>()->radius = 0.5f;
    BoxCollider* zone = Box("Zone", Vec::Zero, Vector3(2, 2, 2), true);
    zone->gameObject().layer = 10;
    auto* events = zone->gameObject().AddComponent<TriggerRecorder>();

    // Only the hull inside the zone: its layer may not touch the zone's.
    boat->transform().SetPosition(Vector3(0, 0, 0));
    Steps(3);
    EXPECT_EQ(events->Enters(), 0);
    // The net inside, the hull out in front.
    boat->transform().SetPosition(Vector3(0, 0, 4));
    Steps(3);
    ASSERT_EQ(events->Enters(), 1);
    EXPECT_EQ(events->events[0].other, "Net");
    EXPECT_EQ(physics().TriggerPairCount(), 1u);
}

// The first three switch off the mover's side, the last two the trigger's side.
enum class Removal {
    DisableMoverCollider,
    DeactivateMoverObject,
    DeactivateMoverParent,
    DisableTrigger,
    DeactivateTriggerObject
};

struct RemovalCase {
    Removal removal;
    const char* name;
};

class DisabledInsideTrigger : public PhysicsScene, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(DisabledInsideTrigger, DropsThePairWithoutLeaveAndEntersAgainWhenEnabled) {
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 1.0f, true);
    auto* zoneEvents = zone->gameObject().AddComponent<TriggerRecorder>();
    // Exists so that the mover can be deactivated through a parent, without touching the mover
    // itself.
    GameObject* holder = Object("Holder", Vec::Zero);
    GameObject* moverObject = Object("Mover", Vector3(0.5f, 0, 0), &holder->transform());
    auto* mover = moverObject->AddComponent<SphereCollider>();
    auto* body = moverObject->AddComponent<Rigidbody>();
    // Kinematic, so the mover stays at 0.5 while steps run and nothing but the switch can end the
    // overlap.
    body->isKinematic = true;
    auto* moverEvents = moverObject->AddComponent<TriggerRecorder>();
    Steps(1);
    ASSERT_EQ(zoneEvents->Enters(), 1);

    // The same way is used to switch off and on again, so each case is undone exactly as it was
    // done.
    auto set = [&](bool on) {
        switch (GetParam().removal) {
            case Removal::DisableMoverCollider:
                mover->SetEnabled(on);
                break;
            case Removal::DeactivateMoverObject:
                moverObject->SetActive(on);
                break;
            case Removal::DeactivateMoverParent:
                holder->SetActive(on);
                break;
            case Removal::DisableTrigger:
                zone->SetEnabled(on);
                break;
            case Removal::DeactivateTriggerObject:
                zone->gameObject().SetActive(on);
                break;
        }
    };
    set(false);
    // No step has run since the switch: the pair must be gone at once, not at the next step.
    EXPECT_FALSE(physics().IsTouching(*zone, *mover));
    Steps(5);
    EXPECT_EQ(zoneEvents->Exits(), 0);
    EXPECT_EQ(moverEvents->Exits(), 0);
    set(true);
    Steps(1);
    // Two enters with no leave between them. A component that counts what is inside by enters
    // minus leaves would end one too high, so such code has to handle disabling itself.
    EXPECT_EQ(zoneEvents->Enters(), 2);
    EXPECT_EQ(moverEvents->Enters(), 2);
    EXPECT_EQ(zoneEvents->Exits(), 0);
    EXPECT_TRUE(physics().IsTouching(*zone, *mover));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DisabledInsideTrigger,
    ::testing::Values(RemovalCase{Removal::DisableMoverCollider, "DisableMoverCollider"},
                      RemovalCase{Removal::DeactivateMoverObject, "DeactivateMoverObject"},
                      RemovalCase{Removal::DeactivateMoverParent, "DeactivateMoverParent"},
                      RemovalCase{Removal::DisableTrigger, "DisableTrigger"},
                      RemovalCase{Removal::DeactivateTriggerObject, "DeactivateTriggerObject"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, DestroyedInsideTriggerLeavesWithoutCallback) {
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 1.0f, true);
    auto* zoneEvents = zone->gameObject().AddComponent<TriggerRecorder>();
    SphereCollider* mover = Sphere("Mover", Vector3(0.5f, 0, 0), 0.5f);
    Steps(1);
    ASSERT_EQ(zoneEvents->Enters(), 1);
    Destroy(&mover->gameObject());
    // Whole frames are run instead of bare physics steps, as the deferred Destroy takes effect
    // with the engine's frame.
    engine.RunFrames(10);
    EXPECT_EQ(zoneEvents->Exits(), 0);
    // The pair must be dropped from the table as well, not just kept silent, or it would refer to
    // a destroyed collider.
    EXPECT_EQ(physics().TriggerPairCount(), 0u);
}

// Destroys what touches it, the way a sea-bottom kill zone would.
class DestroyOtherOnEnter : public Component {
public:
    bool immediate = false;
    // The immediate form removes the object while the step is still handing out its callbacks; the
    // deferred one leaves it in place until later. Both must give the same events.
    void OnTriggerEnter(Collider& other) override {
        if (immediate)
            scene().DestroyImmediate(&other.gameObject());
        else
            Destroy(&other.gameObject());
    }
    Scene& scene() { return gameObject().scene(); }
};

class DestroySelfOnEnter : public Component {
public:
    void OnTriggerEnter(Collider&) override { Destroy(&gameObject()); }
};

class DestroyDuringCallback : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyDuringCallback, DestroyingTheOtherObjectsIsSafeAndEndsTheirPairs) {
    bool immediate = GetParam();
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 2.0f, true);
    auto* zoneEvents = zone->gameObject().AddComponent<TriggerRecorder>();
    zone->gameObject().AddComponent<DestroyOtherOnEnter>()->immediate = immediate;
    // Handles instead of raw pointers, since the objects are destroyed during the run and must
    // still be asked about afterwards.
    std::vector<Handle<GameObject>> fish;
    // Centres at 0, 0.7 and 1.4 with radius 0.3 keep the fish apart from each other yet all inside
    // radius 2, so the first step has three pairs to report and each callback destroys part of
    // one.
    for (int i = 0; i < 3; ++i) {
        SphereCollider* f = Sphere("Fish" + std::to_string(i), Vector3(0.7f * i, 0, 0), 0.3f, true);
        f->gameObject().AddComponent<TriggerRecorder>();
        auto* body = f->gameObject().AddComponent<Rigidbody>();
        body->isKinematic = true;
        fish.emplace_back(&f->gameObject());
    }
    engine.RunFrames(3);  // the first fixed step falls into the second frame
    // Each fish entered, was destroyed by the first callback, and told no one else.
    EXPECT_EQ(zoneEvents->Enters(), 3);
    for (const auto& f : fish) EXPECT_FALSE(f.Get());
    EXPECT_EQ(physics().TriggerPairCount(), 0u);
    engine.RunFrames(5);
    // The total is still 3, so the later steps added neither a leave nor a second enter.
    EXPECT_EQ(zoneEvents->events.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(DeferredAndImmediate, DestroyDuringCallback, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Immediate" : "Deferred"); });

TEST_F(PhysicsScene, TriggerDestroyingItselfStopsReportingForTheRestOfTheStep) {
    SphereCollider* zone = Sphere("Zone", Vec::Zero, 2.0f, true);
    auto* zoneEvents = zone->gameObject().AddComponent<TriggerRecorder>();
    zone->gameObject().AddComponent<DestroySelfOnEnter>();
    // Raw pointers are enough here because the fish survive; only the zone goes.
    std::vector<TriggerRecorder*> fishEvents;
    for (int i = 0; i < 3; ++i)
        fishEvents.push_back(Sphere("Fish" + std::to_string(i), Vector3(0.7f * i, 0, 0), 0.3f)
                                 ->gameObject()
                                 .AddComponent<TriggerRecorder>());
    Handle<GameObject> zoneHandle(&zone->gameObject());
    Steps(1);
    // Read before the frames below run, because the recorder belongs to the zone and is destroyed
    // with it.
    EXPECT_EQ(zoneEvents->Enters(), 1);
    int told = 0;
    for (auto* r : fishEvents) told += r->Enters();
    EXPECT_EQ(told, 1);  // the fish of the first pair still hears of it; the others never pair
    engine.RunFrames(3);
    EXPECT_FALSE(zoneHandle.Get());
    for (auto* r : fishEvents) EXPECT_EQ(r->Exits(), 0);
}

}  // namespace
}  // namespace physics_test
