#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, UnrotatedObjectFacesPlusZWithRightPlusX) {
    Engine engine;
    Transform& t = engine.scene().CreateGameObject("boat")->transform();
    ExpectNear(t.forward(), Vector3(0, 0, 1));
    ExpectNear(t.right(), Vector3(1, 0, 0));
    ExpectNear(t.up(), Vector3(0, 1, 0));
}

TEST(Transform, StickPushedRightTurnsForwardToPlusX) {
    // The player controller turns the boat about the downward axis by the stick's
    // counter-clockwise angle from (0, 1); a stick pushed right is -90 degrees there.
    Engine engine;
    Transform& t = engine.scene().CreateGameObject("boat")->transform();
    float stickAngle = Vec::SignedAngle(Vector2(0, 1), Vector2(1, 0));
    t.SetRotation(Quat::AngleAxis(stickAngle, Vec::Down));
    ExpectNear(t.forward(), Vector3(1, 0, 0));
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenAsked) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& parent = scene.CreateGameObject("parent")->transform();
    parent.SetPosition(Vector3(10, 0, 0));
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2, 2, 2));
    Transform& child = scene.CreateGameObject("child")->transform();
    child.SetPosition(Vector3(0, 0, 5));

    child.SetParent(&parent, true);  // world pose stays
    ExpectNear(child.position(), Vector3(0, 0, 5));
    ExpectNear(child.lossyScale(), Vector3(1, 1, 1));

    child.SetParent(nullptr, true);
    child.SetLocalPosition(Vector3(0, 0, 1));
    child.SetParent(&parent, false);  // local pose stays
    // Parent turned +Z to +X and scales by 2: local (0,0,1) lies 2 along +X from the parent.
    ExpectNear(child.position(), Vector3(12, 0, 0));
    ExpectNear(parent.InverseTransformPoint(child.position()), Vector3(0, 0, 1));

    parent.SetPosition(Vector3(0, 0, 0));
    ExpectNear(child.position(), Vector3(2, 0, 0));
    EXPECT_EQ(parent.Find("child"), &child);
    EXPECT_EQ(child.GetSiblingIndex(), 0);
}

TEST(Transform, AWorldRotationSetUnderATiltedParentReadsBackTheSame) {
    // A parent turned about X (not only Y) does not commute with the rotation asked for.
    Engine engine;
    Scene& scene = engine.scene();
    Transform& parent = scene.CreateGameObject("parent")->transform();
    parent.SetRotation(Quat::Euler(30, 0, 0));
    Transform& child = scene.CreateGameObject("child", &parent)->transform();
    for (const Vector3& euler : {Vector3(0, 90, 0), Vector3(10, 45, 20), Vector3(-60, 200, 5)}) {
        const Quaternion wanted = Quat::Euler(euler.x, euler.y, euler.z);
        child.SetRotation(wanted);
        EXPECT_LT(Quat::Angle(child.rotation(), wanted), 0.05f)
            << euler.x << " " << euler.y << " " << euler.z;
        ExpectNear(child.forward(), wanted * Vec::Forward);
        ExpectNear(child.up(), wanted * Vec::Up);
    }
}

TEST(RectTransform, AnchorsAndPivotPlaceTheRectangle) {
    Engine engine;
    Scene& scene = engine.scene();
    auto& root = static_cast<RectTransform&>(scene.CreateUIObject("canvas")->transform());
    root.sizeDelta = Vector2(720, 1280);
    auto& top = static_cast<RectTransform&>(scene.CreateUIObject("top", &root)->transform());
    top.anchorMin = Vector2(0, 1);
    top.anchorMax = Vector2(1, 1);
    top.pivot = Vector2(0.5f, 1);
    top.sizeDelta = Vector2(-20, 100);
    top.anchoredPosition = Vector2(0, -10);
    EXPECT_NEAR(top.rect().width, 700, 1e-3f);
    EXPECT_NEAR(top.rect().height, 100, 1e-3f);
    // Root pivot is its centre: the top edge is at y = 640, the bar hangs 10 below it.
    ExpectNear(top.localPosition(), Vector3(0, 630, 0));
    top.SetLocalPosition(Vector3(5, 600, 0));
    EXPECT_NEAR(top.anchoredPosition.x, 5, 1e-4f);
    EXPECT_NEAR(top.anchoredPosition.y, -40, 1e-4f);
}
