// Rigid bodies: walls stop dynamic bodies, gravity and frozen axes, drag, teleports,
// kinematic moves, bodies added and removed at run time, sleep.

#include <cmath>

#include "PhysicsTestScene.h"

namespace physics_test {
namespace {

// Drives its body along +X every fixed step, the way the player boat is steered.
class DriveForward : public Component {
public:
    float speed = 5.0f;
    // Each fixed step overwrites the whole velocity, so whatever a contact did to it in the step
    // before is lost and the body is driven into the wall anew. Y and Z are set to zero as well.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(Vector3(speed, 0, 0)); }
};

class BoatAgainstWall : public PhysicsScene, public ::testing::WithParamInterface<float> {};

TEST_P(BoatAgainstWall, IsStoppedByAStaticWallAndKeepsItsFrozenAxes) {
    float speed = GetParam();
    Box("Wall", Vector3(10, 0, 0), Vector3(0.5f, 4, 20));  // near face at x = 9.75
    GameObject* boat = Object("Boat", Vector3(0, 0, 0));
    // Turning 90 degrees about Y points the local Z axis, the hull's long side, along world X.
    // Without the turn the bow would be 0.5 ahead of the centre and the 8.75 limit below would be
    // wrong.
    boat->transform().SetEulerAngles(Vector3(0, 90, 0));  // heading +X
    Quaternion heading = boat->transform().rotation();
    auto* hull = boat->AddComponent<BoxCollider>();
    hull->size = Vector3(1, 1, 2);  // 2 long along its heading: the bow is 1 ahead of the centre
    auto* body = boat->AddComponent<Rigidbody>();
    // Gravity stays on here, so the Y freeze is what keeps the boat level while it is pressed
    // against the wall.
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    boat->AddComponent<DriveForward>()->speed = speed;

    float farthest = 0;
    // 180 frames of 1/60 s are 3 seconds. The slowest boat, at 5 units per second, needs 1.75 of
    // them to cover the 8.75 to contact.
    for (int frame = 0; frame < 180; ++frame) {
        engine.RunFrame();
        // The largest x is kept because a boat that sank into the wall and was pushed back out
        // would look correct at its final position.
        farthest = std::max(farthest, boat->transform().position().x);
    }
    Vector3 position = boat->transform().position();
    // The wall's near face at 9.75 minus the bow's 1 gives a resting centre of 8.75; the extra
    // 0.06 is the overlap tolerated during contact.
    EXPECT_LE(farthest, 8.75f + 0.06f);  // never through the wall
    EXPECT_GT(position.x, 8.6f);         // and it did reach it
    // Compared exactly: a frozen axis may not pick up even a rounding error, while z, which is
    // free, gets a tolerance.
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
    EXPECT_LT(Quat::Angle(boat->transform().rotation(), heading), 1e-3f);
}

// With a fixed step of 0.02 s, speed 5 moves 0.1 per step, but speed 80 moves 1.6, more than three
// times the wall's thickness of 0.5.
INSTANTIATE_TEST_SUITE_P(Speeds, BoatAgainstWall, ::testing::Values(5.0f, 20.0f, 30.0f, 80.0f),
                         [](const auto& info) {
                             // The cast to int drops the decimals, since googletest does not
                             // accept a dot in a test name. Two speeds that differ only after the
                             // point would get the same name, which is not allowed either.
                             return "Speed" + std::to_string(static_cast<int>(info.param));
                         });

class DriveDiagonally : public Component {
public:
    float speed = 5.0f;
    // Equal parts along X and Z steer at 45 degrees into the wall. Both are set again each step,
    // so a contact must cancel the X part every time without eating the Z part.
    void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(Vector3(speed, 0, speed)); }
};

class BoatGlancingOffWall : public PhysicsScene, public ::testing::WithParamInterface<float> {};

TEST_P(BoatGlancingOffWall, SlidesAlongTheWallInsteadOfStickingOrCrossing) {
    float speed = GetParam();
    Box("Wall", Vector3(10, 0, 0), Vector3(0.5f, 4, 80));
    // The sphere touches the wall with its centre at 9.75 - 0.5 = 9.25, so it has 2.25 to go: 0.45
    // s at speed 5 and 0.09 s at speed 25. The rest of the second is spent sliding.
    GameObject* boat = Object("Boat", Vector3(7, 0, 0));
    boat->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = boat->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    boat->AddComponent<DriveDiagonally>()->speed = speed;
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one second: stays within the wall's length
        engine.RunFrame();
        farthest = std::max(farthest, boat->transform().position().x);
    }
    EXPECT_LE(farthest, 9.25f + 0.06f);
    // A second of free travel would be `speed` along Z; along the wall it keeps most of it.
    EXPECT_GT(boat->transform().position().z, 0.6f * speed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BoatGlancingOffWall, ::testing::Values(5.0f, 25.0f), [](const auto& info) {
    return "Speed" + std::to_string(static_cast<int>(info.param));
});

// The two flags say on which axes movement is expected under these constraints; they must agree
// with the constraints by hand, as nothing derives them.
struct FallCase {
    RigidbodyConstraints constraints;
    bool xMoves;
    bool yMoves;
    const char* name;
};

class FallingBody : public PhysicsScene, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallingBody, FallsUnderGravityExceptOnFrozenAxes) {
    const FallCase& c = GetParam();
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    body->constraints = c.constraints;
    // Set even when X is frozen, so that case proves that the constraint holds back an existing
    // velocity and not just a body at rest.
    body->SetVelocity(Vector3(1, 0, 0));
    Steps(50);
    Vector3 p = ball->transform().position();
    // Semi-implicit Euler: after n steps y = -g dt^2 n (n + 1) / 2.
    float expectedY = -9.81f * kStep * kStep * 50 * 51 / 2;
    // With 0.02 s steps expectedY is about -5.003, whereas the continuous formula gives -4.905.
    // The tolerance of 0.01 is tight enough to tell the two apart, so changing the integration
    // order fails here.
    if (c.yMoves)
        EXPECT_NEAR(p.y, expectedY, 0.01f);
    else
        EXPECT_EQ(p.y, 0.0f);
    if (c.xMoves)
        EXPECT_NEAR(p.x, 1.0f, 1e-3f);
    else
        EXPECT_EQ(p.x, 0.0f);
    // A frozen axis must not store up speed either, or the body would shoot off once the
    // constraint is lifted.
    EXPECT_NEAR(body->velocity().y, c.yMoves ? -9.81f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FallingBody,
    ::testing::Values(FallCase{RigidbodyConstraints::None, true, true, "None"},
                      FallCase{RigidbodyConstraints::FreezePositionY, true, false, "FreezePositionY"},
                      FallCase{RigidbodyConstraints::FreezePositionX, false, true, "FreezePositionX"},
                      FallCase{RigidbodyConstraints::FreezeAll, false, false, "FreezeAll"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, GravityOffBodyKeepsItsHeight) {
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    ball->gameObject().AddComponent<Rigidbody>()->useGravity = false;
    Steps(50);
    EXPECT_EQ(ball->transform().position().y, 0.0f);
}

TEST_F(PhysicsScene, DragTakesItsShareOfTheSpeedEachStep) {
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    body->useGravity = false;
    body->drag = 2.0f;
    body->SetVelocity(Vector3(0, 0, 10));
    Steps(50);
    // Each step divides the speed by 1 + drag * dt = 1.04, which leaves about 1.407 after 50
    // steps. Multiplying by 0.96 instead would leave about 1.299 and fail.
    EXPECT_NEAR(body->velocity().z, 10.0f * std::pow(1.0f / (1.0f + 2.0f * kStep), 50.0f), 1e-3f);
}

TEST_F(PhysicsScene, SettingTheTransformOfADynamicBodyTeleportsIt) {
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity(Vector3(1, 0, 0));
    Steps(10);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-4f);
    ball->transform().SetPosition(Vector3(100, 0, 5));
    // One step moves on from the written position by 1 * 0.02, giving 100.02. Had the body kept
    // its own old pose, x would be back near 0.22.
    Steps(1);
    EXPECT_NEAR(ball->transform().position().x, 100.02f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsScene, KinematicMovePositionLandsAfterTheStepAndPushesDynamicBodies) {
    BoxCollider* pusher = Box("Pusher", Vector3(-2, 0, 0), Vector3(1, 1, 1));
    auto* pusherBody = pusher->gameObject().AddComponent<Rigidbody>();
    pusherBody->isKinematic = true;
    SphereCollider* ball = Sphere("Ball", Vector3(0, 0, 0), 0.5f);
    ball->gameObject().AddComponent<Rigidbody>()->useGravity = false;
    for (int i = 1; i <= 50; ++i) {
        pusherBody->MovePosition(Vector3(-2 + 0.05f * i, 0, 0));
        // The request alone moves nothing: before the step the transform still shows the previous
        // target, here i - 1.
        EXPECT_NEAR(pusher->transform().position().x, -2 + 0.05f * (i - 1), 1e-5f);
        Steps(1);
        EXPECT_NEAR(pusher->transform().position().x, -2 + 0.05f * i, 1e-5f);
    }
    // The pusher ends at 0.5; the ball was pushed ahead of it instead of being passed through.
    EXPECT_GT(ball->transform().position().x, 0.9f);
}

// The same collider goes from static to dynamic and back, without being created again.
TEST_F(PhysicsScene, BodyAddedAtRunTimeTakesOverItsCollidersAndLeavesThemStaticWhenRemoved) {
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    Steps(5);
    EXPECT_EQ(ball->transform().position().y, 0.0f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    Steps(10);
    float fallen = ball->transform().position().y;
    EXPECT_LT(fallen, -0.1f);
    // Removed at once, so the steps that follow already run without the body.
    scene().DestroyImmediate(body);
    Steps(10);
    EXPECT_EQ(ball->transform().position().y, fallen);
    RaycastHit hit;
    // The ray shows that the collider outlived its body and is found where it stopped falling: the
    // sphere's top is its centre plus the radius 0.5.
    ASSERT_TRUE(physics().Raycast(Vector3(0, 10, 0), Vec::Down, hit));
    EXPECT_NEAR(hit.point.y, fallen + 0.5f, 1e-3f);
    EXPECT_EQ(hit.collider.Get(), ball);
}

TEST_F(PhysicsScene, SleepingBodyStaysUntilWokenUp) {
    SphereCollider* ball = Sphere("Ball", Vec::Zero, 0.5f);
    auto* body = ball->gameObject().AddComponent<Rigidbody>();
    // One step under gravity gives the body a downward speed, so sleeping has real motion to stop.
    Steps(1);
    body->Sleep();
    Steps(20);
    EXPECT_TRUE(body->IsSleeping());
    float slept = ball->transform().position().y;
    Steps(20);
    EXPECT_EQ(ball->transform().position().y, slept);
    body->WakeUp();
    Steps(10);
    EXPECT_FALSE(body->IsSleeping());
    // Ten steps from rest already fall 9.81 * 0.0004 * 55, about 0.216, so 0.1 leaves a wide
    // margin.
    EXPECT_LT(ball->transform().position().y, slept - 0.1f);
}

TEST_F(PhysicsScene, ConstraintFlagsCombine) {
    RigidbodyConstraints c = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    EXPECT_TRUE(HasAny(c, RigidbodyConstraints::FreezeRotationX));
    EXPECT_TRUE(HasAny(c, RigidbodyConstraints::FreezePositionY));
    EXPECT_FALSE(HasAny(c, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ));
    EXPECT_EQ(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotation,
              RigidbodyConstraints::FreezeAll);
    // Holds only if the complement stays within the defined flags; a plain bitwise NOT that also
    // set unused high bits would not compare equal.
    EXPECT_EQ(~RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezePosition);
}

}  // namespace
}  // namespace physics_test
