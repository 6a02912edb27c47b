// Ray casts and sphere overlaps: layer masks, triggers, distances, scaled shapes, bodies.

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// Two boxes in line on the z axis, so a ray from the origin along forward meets front and then
// back. Only front changes layer; back stays on the default one.
class RaycastScene : public PhysicsScene {
protected:
    BoxCollider* front = nullptr;
    BoxCollider* back = nullptr;
    void SetUp() override {
        physics().layers().SetLayerName(8, "Front");
        front = Box("Front", Vector3(0, 0, 5), Vector3(1, 1, 1));  // near face at z = 4.5
        front->gameObject().layer = 8;
        back = Box("Back", Vector3(0, 0, 10), Vector3(2, 2, 2));  // near face at z = 9
    }
};

TEST_F(RaycastScene, MaskThatExcludesALayerSkipsItAndHitsTheColliderBehind) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit));
    EXPECT_EQ(hit.collider.Get(), front);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Inverting the mask keeps all layers but 8, so the ray passes through front and reaches back
    // at 10 - 1 = 9.
    uint32_t withoutFront = ~LayerMask::GetMask("Front");
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit, Physics::Infinity, withoutFront));
    EXPECT_EQ(hit.collider.Get(), back);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

    // Neither box is on that layer, so the cast reports no hit although both are in its path.
    EXPECT_FALSE(
        Physics::Raycast(Vec::Zero, Vec::Forward, hit, Physics::Infinity, LayerMask::GetMask("Water")));
}

TEST_F(RaycastScene, RaycastAllIsSortedAndMaxDistanceCuts) {
    Box("Side", Vector3(5, 0, 7), Vector3(1, 1, 1));  // off the ray
    std::vector<RaycastHit> hits =
        Physics::RaycastAll(Vec::Zero, Vec::Forward * 3.0f);  // length of direction ignored
    // One hit per collider, at the face where the ray enters; leaving it adds no second one.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.Get(), front);
    EXPECT_EQ(hits[1].collider.Get(), back);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The near faces are at 4.5 and 9, so each limit falls just before or just after one of them:
    // 4.6 reaches front only, and 8.9 still misses back.
    struct Case {
        float maxDistance;
        size_t hits;
    } cases[] = {{4.0f, 0}, {4.6f, 1}, {8.9f, 1}, {9.1f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Physics::RaycastAll(Vec::Zero, Vec::Forward, c.maxDistance).size(), c.hits)
            << c.maxDistance;
}

TEST_F(RaycastScene, TriggersAreHitOnlyWhenAsked) {
    Sphere("Zone", Vector3(0, 0, 2), 0.5f, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    // The final false leaves triggers out, so the ray goes through the zone to the solid box
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit, Physics::Infinity,
                                 Physics::DefaultRaycastLayers, false));
    EXPECT_EQ(hit.collider.Get(), front);
}

TEST_F(RaycastScene, IgnoreRaycastLayerIsSkippedByDefault) {
    front->gameObject().layer = LayerMask::NameToLayer("Ignore Raycast");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit));
    EXPECT_EQ(hit.collider.Get(), back);
    // The default mask leaves this layer out; AllLayers has to be passed to include it.
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider.Get(), front);
}

TEST_F(RaycastScene, RayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The origin is the centre of front. Its far face at 5.5 isn't reported either, so the first
    // hit is back.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vec::Forward, hit));
    EXPECT_EQ(hit.collider.Get(), back);
}

TEST_F(RaycastScene, CollidersMovedByCodeAreHitWhereTheyAreNow) {
    // No physics step runs between the move and the cast, so the query itself must pick up the new
    // place. The same goes for disabling the collider below.
    front->transform().SetPosition(Vector3(0, 0, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    front->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(Vec::Zero, Vec::Forward, hit));
    EXPECT_EQ(hit.collider.Get(), back);
}

// One row of the table below. Each kind reads only its own fields and the others hold fillers. The
// expected distance is 10 minus the shape's world extent along the ray.
struct ShapeCase {
    const char* name;
    int kind;  // 0 sphere, 1 box, 2 capsule
    float radius;
    Vector3 boxSize;
    // The full length with both round caps: 3 along the ray gives 10 - 1.5 = 8.5.
    float height;
    // The capsule's long axis: 0 is x, 1 is y, 2 is z.
    int direction;
    Vector3 scale;
    Vector3 rayDirection;  // from 10 units away towards the centre
    float expectedDistance;
};

class ScaledShapes : public PhysicsScene, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScaledShapes, WorldScaleScalesTheShape) {
    const ShapeCase& c = GetParam();
    GameObject* parent = Object("Parent", Vec::Zero);
    // The scale sits on the parent, so a shape that read only its own local scale would keep its
    // plain size and fail.
    parent->transform().SetLocalScale(c.scale);
    GameObject* object = Object("Shape", Vec::Zero, &parent->transform());
    if (c.kind == 0) {
        object->AddComponent<SphereCollider>()->radius = c.radius;
    } else if (c.kind == 1) {
        object->AddComponent<BoxCollider>()->size = c.boxSize;
    } else {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = c.radius;
        capsule->height = c.height;
        capsule->direction = c.direction;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(-c.rayDirection * 10.0f, c.rayDirection, hit));
    EXPECT_NEAR(hit.distance, c.expectedDistance, 2e-3f);
}

// The sphere grows by its largest axis: 0.5 * 4 = 2, so 10 - 2 = 8. The box takes each axis alone:
// 0.5 * 3 = 1.5 along z gives 8.5. The scaled capsule has half its height doubled, 1 * 2 = 2,
// giving 8. The short one, with height 0.5 below its diameter of 2, acts as a sphere of radius 1,
// giving 9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledShapes,
    ::testing::Values(
        ShapeCase{"SphereByLargestAxis", 0, 0.5f, {}, 0, 1, Vector3(1, 4, 2), Vec::Right, 8.0f},
        ShapeCase{"BoxPerAxis", 1, 0, Vector3(1, 1, 1), 0, 1, Vector3(1, 1, 3), Vec::Forward, 8.5f},
        ShapeCase{"CapsuleAlongItsAxis", 2, 0.5f, {}, 3.0f, 2, Vector3(1, 1, 1), Vec::Forward, 8.5f},
        ShapeCase{"CapsuleAcrossItsAxis", 2, 0.5f, {}, 3.0f, 2, Vector3(1, 1, 1), Vec::Right, 9.5f},
        ShapeCase{"CapsuleScaledAlongItsAxis", 2, 0.5f, {}, 2.0f, 0, Vector3(2, 1, 1), Vec::Right, 8.0f},
        ShapeCase{"ShortCapsuleIsASphere", 2, 1.0f, {}, 0.5f, 1, Vector3(1, 1, 1), Vec::Up, 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, RayHitsTheChildColliderOfABody) {
    GameObject* boat = Object("Boat", Vec::Zero);
    boat->AddComponent<Rigidbody>()->isKinematic = true;
    auto* bow = Object("Bow", Vector3(0, 0, 2), &boat->transform())->AddComponent<SphereCollider>();
    auto* stern = Object("Stern", Vector3(0, 0, -2), &boat->transform())->AddComponent<SphereCollider>();
    RaycastHit hit;
    // Both spheres belong to one body, so the hit must name the child collider that was struck,
    // not just the body.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 2), Vec::Down, hit));
    EXPECT_EQ(hit.collider.Get(), bow);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, -2), Vec::Down, hit));
    EXPECT_EQ(hit.collider.Get(), stern);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The body turned half round: the stern is now in front.
    boat->transform().SetEulerAngles(Vector3(0, 180, 0));
    // The half turn takes the stern from z = -2 to z = 2, and the cast sees it without a step in
    // between.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 2), Vec::Down, hit));
    EXPECT_EQ(hit.collider.Get(), stern);
}

TEST_F(PhysicsScene, OverlapSphereFindsShapesThatReachIntoItByMask) {
    physics().layers().SetLayerName(9, "Fish");
    SphereCollider* nearFish = Sphere("Near", Vector3(2, 0, 0), 0.5f, true);
    nearFish->gameObject().layer = 9;
    SphereCollider* farFish = Sphere("Far", Vector3(3.6f, 0, 0), 0.5f, true);  // 0.1 beyond the edge
    farFish->gameObject().layer = 9;
    BoxCollider* rock = Box("Rock", Vector3(0, 0, 3.2f), Vector3(1, 1, 1));  // face at 2.7
    GameObject* boat = Object("Boat", Vector3(-2, 0, 0));
    boat->AddComponent<Rigidbody>()->isKinematic = true;
    auto* hull = boat->AddComponent<SphereCollider>();

    std::vector<Collider*> all = Physics::OverlapSphere(Vec::Zero, 3.0f);
    // Comparing vectors also fixes the order, which here is the order of creation. Near begins at
    // x = 1.5 and the hull reaches to x = -1.5, so both lie partly inside the sphere of radius 3.
    EXPECT_EQ(all, (std::vector<Collider*>{nearFish, rock, hull}));
    EXPECT_EQ(Physics::OverlapSphere(Vec::Zero, 3.0f, LayerMask::GetMask("Fish")),
              (std::vector<Collider*>{nearFish}));
    // The final false drops the trigger nearFish and keeps the two solid shapes.
    EXPECT_EQ(Physics::OverlapSphere(Vec::Zero, 3.0f, Physics::AllLayers, false),
              (std::vector<Collider*>{rock, hull}));
    // Far begins at 3.6 - 0.5 = 3.1, so radius 3.2 reaches it and the count rises from three to
    // four.
    EXPECT_EQ(Physics::OverlapSphere(Vec::Zero, 3.2f).size(), 4u);
}

}  // namespace
}  // namespace physics_test
