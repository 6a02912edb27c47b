/*
 * Checks how large a sphere appears on screen and which mesh a renderer should draw at that size.
 * The computed share is compared with one measured by projecting two points through the camera,
 * for both projections and for spheres on and off the axis. The choice of mesh is then tested by
 * share alone, without a camera.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/render/TiltedCamera.h"

using namespace engine;

namespace {

// The slow way: the pixel rows between the projections of the sphere's top and bottom
// (seen from the camera), over the screen's height.
float ProjectedShare(const Camera& camera, const Vector3& center, float radius) {
    // The camera's own up axis is used, not the world's, because the camera is tilted and the
    // height is measured in screen rows.
    Vector3 up = camera.transform().up() * radius;
    float top = camera.WorldToScreenPoint(center + up).y, bottom = camera.WorldToScreenPoint(center - up).y;
    return (top - bottom) / static_cast<float>(camera.pixelHeight());
}

}  // namespace

TEST(LevelOfDetail, TheScreenShareIsTheHeightTheSphereIsProjectedTo) {
    for (bool orthographic : {false, true}) {
        Engine engine;
        Camera* camera = render_tests::MakeTiltedCamera(engine, orthographic);
        const Vector3 eye = camera->transform().position(), ahead = camera->transform().forward();
        const Vector3 right = camera->transform().right(), up = camera->transform().up();
        struct Case {
            float along, across, above, radius;
        };
        for (Case c : {Case{10, 0, 0, 0.5f}, Case{40, 0, 0, 0.5f}, Case{10, 3, -2, 1.0f},
                       Case{25, -6, 4, 2.0f}, Case{3, 0.5f, 0.5f, 0.2f}}) {
            Vector3 center = eye + ahead * c.along + right * c.across + up * c.above;
            SCOPED_TRACE(::testing::Message() << (orthographic ? "orthographic" : "perspective") << " at "
                                              << c.along << ", " << c.across << ", " << c.above);
            float expected = ProjectedShare(*camera, center, c.radius);
            // The tolerance is a thousandth of the expected share, so small distant spheres are
            // checked as strictly as large ones.
            EXPECT_NEAR(LevelOfDetail::ScreenShare(*camera, center, c.radius), expected, expected * 1e-3f);
        }
    }
}

TEST(LevelOfDetail, ASphereBehindTheEyeFillsTheView) {
    Engine engine;
    Camera* camera = render_tests::MakeTiltedCamera(engine, false);
    Vector3 behind = camera->transform().position() - camera->transform().forward() * 2.0f;
    // There is no meaningful projection behind the eye. A share above 1 exceeds every threshold
    // used in these tests, so full detail would be kept.
    EXPECT_GT(LevelOfDetail::ScreenShare(*camera, behind, 0.1f), 1.0f);
}

TEST(LevelOfDetail, TheLevelWithTheSmallestThresholdAboveTheShareIsDrawn) {
    MeshRenderer renderer(MeshBuilder::Box(), nullptr);
    auto coarse = MeshBuilder::Box(), coarser = MeshBuilder::Box();
    // Listed out of order: the choice does not depend on it.
    renderer.detailLevels = {{coarser, 0.05f}, {coarse, 0.25f}};
    struct Case {
        float share;
        const std::shared_ptr<Mesh>* expected;
    };
    // A level applies only strictly below its threshold: 0.25 keeps the full mesh and 0.2499 takes
    // the coarse one. At 0.049 both levels qualify, and the smaller threshold wins.
    for (Case c :
         {Case{1.0f, &renderer.mesh}, Case{0.25f, &renderer.mesh}, Case{0.2499f, &coarse},
          Case{0.06f, &coarse}, Case{0.05f, &coarse}, Case{0.049f, &coarser}, Case{0.0f, &coarser}}) {
        SCOPED_TRACE(c.share);
        EXPECT_EQ(LevelOfDetail::MeshFor(renderer, c.share), *c.expected);
    }
    renderer.detailLevels = {{nullptr, 0.5f}};  // a level without a mesh never applies
    EXPECT_EQ(LevelOfDetail::MeshFor(renderer, 0.1f), renderer.mesh);
}
