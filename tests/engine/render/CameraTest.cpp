/*
 * Checks that a camera's conversions between world, viewport and screen space undo each other, and
 * that its rays, pixel size, layer mask and the choice of main camera keep their rules. The
 * conversion tests take a bool and run once per projection, on a tilted camera with a view of 720
 * by 1280 pixels. Screen and viewport points count from the bottom left and carry the distance
 * along the view in z, which is what lets a point be turned back into the world.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/render/TiltedCamera.h"

using namespace engine;

namespace {

// Compares each axis on its own. Callers pass a wider tolerance for pixel positions, where values
// in the hundreds magnify float rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The parameter is true for the orthographic camera and false for the perspective one.
class CameraConversions : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(CameraConversions, WorldToScreenAndBackReturnsThePoint) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, GetParam());
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(5, 1, 3), Vector3(-4, -2, 10), Vector3(1, 6, -5)}) {
        Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        Vector3 viewport = camera->WorldToViewportPoint(world);
        ExpectNear(camera->ViewportToWorldPoint(viewport), world);
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
        ExpectNear(camera->ScreenToViewportPoint(screen), viewport);
    }
}

TEST_P(CameraConversions, ScreenZIsTheDistanceAlongTheView) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, GetParam());
    // The sideways step of 2 must not count. The straight-line distance would be the root of 7.5²
    // + 2², about 7.76, not 7.5.
    Vector3 ahead = camera->transform().position() + camera->transform().forward() * 7.5f +
                    camera->transform().right() * 2.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint(ahead).z, 7.5f, 1e-3f);
}

TEST_P(CameraConversions, APointStraightAheadMapsToTheScreenCentre) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, GetParam());
    Vector3 ahead = camera->transform().position() + camera->transform().forward() * 20.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), {360.0f, 640.0f, 20.0f}, 1e-2f);
}

TEST_P(CameraConversions, TheRayThroughTheCentreIsTheForwardAxis) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, GetParam());
    Ray ray = camera->ScreenPointToRay({360.0f, 640.0f, 0.0f});
    ExpectNear(ray.direction, camera->transform().forward());
    // The ray starts on the near plane, on the camera's axis.
    ExpectNear(ray.origin,
               camera->transform().position() + camera->transform().forward() * camera->nearClipPlane);
    Ray viewportRay = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    ExpectNear(viewportRay.direction, ray.direction);
}

TEST_P(CameraConversions, ARayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, GetParam());
    Vector3 world(4.0f, 0.0f, 6.0f);
    Vector3 screen = camera->WorldToScreenPoint(world);
    Ray ray = camera->ScreenPointToRay(screen);
    // With a unit direction this is how far along the ray its nearest point to the target lies. If
    // the ray missed, that nearest point would differ from the target below.
    float along = glm::dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), world, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(PerspectiveAndOrthographic, CameraConversions, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(Camera, ViewportOriginIsTheBottomLeftScreenPixel) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, false);
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 5}), {0, 0, 5});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 5}), {720, 1280, 5});
    // A world point low on the screen is in the lower half: the camera looks down, so a
    // point nearer the camera along the ground appears lower.
    Vector3 nearGround = camera->WorldToViewportPoint({3.0f, 0.0f, -2.0f});
    Vector3 farGround = camera->WorldToViewportPoint({3.0f, 0.0f, 20.0f});
    EXPECT_LT(nearGround.y, farGround.y);
    // Right of the camera is right on the screen.
    Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10.0f;
    EXPECT_GT(camera->WorldToViewportPoint(ahead + camera->transform().right()).x, 0.5f);
}

TEST(Camera, PixelSizeFollowsTheScreenUnlessSet) {
    Engine engine;  // headless: the null renderer sets the screen size
    Camera* camera = engine.scene().CreateGameObject("cam")->AddComponent<Camera>();
    EXPECT_EQ(camera->pixelWidth(), engine.screenWidth());
    EXPECT_EQ(camera->pixelHeight(), engine.screenHeight());
    // The camera has no size of its own yet, so it takes on the new width at once.
    engine.renderer().Resize(400, 300);
    EXPECT_EQ(camera->pixelWidth(), 400);
    camera->SetPixelSize(64, 32);
    EXPECT_EQ(camera->pixelWidth(), 64);
    // 64 / 32 = 2: the aspect follows the size set by hand, not the 400 by 300 screen.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetPixelSize();
    EXPECT_EQ(camera->pixelHeight(), 300);
}

TEST(Camera, MainIsTheMainNamedEnabledCameraElseTheFirstEnabled) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first on purpose: the named camera has to win by its name, not by its place in the
    // scene.
    Camera* first = engine.scene().CreateGameObject("UICamera")->AddComponent<Camera>();
    Camera* named = engine.scene().CreateGameObject("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), named);
    named->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    named->SetEnabled(true);
    // The component stays enabled here. An inactive object is enough to rule its camera out.
    named->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    engine.scene().Destroy(&first->gameObject());
    // One camera is destroyed and the other inactive, so none is left to choose.
    EXPECT_EQ(Camera::main(), nullptr);
    named->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), named);
}

TEST(Camera, CullingMaskSelectsLayers) {
    Camera camera;
    // Each layer owns one bit, and this clears only bit 5.
    camera.cullingMask = ~(1u << 5);
    EXPECT_TRUE(camera.IsLayerVisible(0));
    EXPECT_FALSE(camera.IsLayerVisible(5));
    EXPECT_TRUE(camera.IsLayerVisible(31));
    // Layer 32 has no bit in a 32-bit mask, and shifting by the full width is undefined in C++, so
    // it has to be answered without a shift.
    EXPECT_FALSE(camera.IsLayerVisible(32));
}
