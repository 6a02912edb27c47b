/*
 * Checks the math, random, colour and curve helpers against values worked out by hand, with small
 * tolerances where floating point rounds. The damping tests carry a velocity variable from call to
 * call, so each result depends on the calls before it. The random test draws from one shared
 * generator, which it seeds before use and seeds again to compare two runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Mathf, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},   {3.5f, 4},    {-0.5f, 0},
                 {-1.5f, -2}, {12.5f, 12}, {13.5f, 14}, {2.4999f, 2}, {2.5001f, 3}};
    // Only exact ties go to the even side: 12.5 gives 12 and 13.5 gives 14, while 2.4999 and
    // 2.5001 round to the nearest integer as usual.
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // The call updates velocity, which must outlive the loop body: restarting it at zero would
        // lose the motion built up so far. 300 steps of 1/60 s make 5 s, many times the 0.3 s
        // smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);  // monotone towards the target
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Vec, SmoothDampReachesAMovingTargetAndCarriesVelocity) {
    Vector3 velocity(0.0f);
    Vector3 position(0.0f);
    for (int i = 0; i < 120; ++i)
        position = Vec::SmoothDamp(position, Vector3(5, 0, -5), velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_NEAR(Vec::Distance(position, Vector3(5, 0, -5)), 0.0f, 1e-2f);
    EXPECT_LT(Vec::Magnitude(velocity), 0.1f);
}

TEST(Vec, SignedAngleIsCounterClockwisePositive) {
    EXPECT_NEAR(Vec::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec::SignedAngle(Vector2(0, 1), Vector2(1, 0)), -90.0f, 1e-4f);
    // Opposite vectors are a half turn apart either way round, so the sign is left open.
    EXPECT_NEAR(std::fabs(Vec::SignedAngle(Vector2(1, 0), Vector2(-1, 0))), 180.0f, 1e-4f);
}

TEST(Quat, EulerAppliesZThenXThenY) {
    // Pitch 90 then yaw 90: forward first points down (X), then yaw does not move a vertical vector.
    Vector3 f = Quat::Euler(90, 90, 0) * Vec::Forward;
    EXPECT_NEAR(f.y, -1.0f, 1e-5f);
    // Roll 90 then yaw 90: right first becomes up (Z roll), yaw keeps it up.
    Vector3 r = Quat::Euler(0, 90, 90) * Vec::Right;
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
    // Round trip through EulerAngles.
    Vector3 e = Quat::EulerAngles(Quat::Euler(20, 130, 40));
    EXPECT_NEAR(e.x, 20, 1e-3f);
    EXPECT_NEAR(e.y, 130, 1e-3f);
    EXPECT_NEAR(e.z, 40, 1e-3f);
}

TEST(Quat, LookRotationAndRotateTowards) {
    Quaternion q = Quat::LookRotation(Vector3(1, 0, 0));
    Vector3 f = q * Vec::Forward;
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    Quaternion step = Quat::RotateTowards(Quat::Identity, q, 30.0f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity, step), 30.0f, 1e-2f);
    // The two rotations are 90 degrees apart, so a limit of 200 must stop at the target instead of
    // turning past it.
    EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(Quat::Identity, q, 200.0f), q), 0.0f, 1e-2f);
}

TEST(Random, RangesFollowTheEngineRules) {
    Random::InitState(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the upper end of an int range is excluded
        // The bounds above would also pass if 0 never came up; this shows that the lower end is
        // included.
        sawLow |= v == 0;
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        Vector2 c = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-5f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawLow);
    // An empty int range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    float a = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(Random::Value(), a);  // seeded runs repeat
}

TEST(Color, ParsesHexAndRejectsJunk) {
    Color c;
    ASSERT_TRUE(Color::TryParseHex("#00CD69", c));
    // CD is 12 * 16 + 13 = 205. Six digits carry no alpha, which then defaults to 1.
    EXPECT_NEAR(c.g, 205.0f / 255.0f, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_FALSE(Color::TryParseHex("00CD69", c));
    EXPECT_FALSE(Color::TryParseHex("#00CZ69", c));
}

#include "engine/core/AnimationCurve.h"

TEST(AnimationCurve, LinearEaseAndClampedEnds) {
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_NEAR(linear.Evaluate(0.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(-3.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(7.0f), 1.0f, 1e-6f);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // An arc: up and back down, like a leap.
    AnimationCurve arc({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    EXPECT_NEAR(arc.Evaluate(0.5f), 1.0f, 1e-5f);
    // A straight line between the keys would give exactly 0.5 here, so the arc must use the first
    // key's outgoing slope of 4.
    EXPECT_GT(arc.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}
