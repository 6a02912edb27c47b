// A scene root carries its camera and look: activating it shows it, hides the other
// roots and puts its look in force.

#include <gtest/gtest.h>

#include "engine/render/SceneRoot.h"
#include "engine/runtime/Engine.h"

using namespace engine;

TEST(SceneRoot, ActivatingARootHidesTheOthersAndPutsItsLookAndCameraInForce) {
    Engine engine;
    SceneRoot* sea = SceneRoot::Create(engine.scene(), "Sea", "SeaCamera");
    SceneRoot* tank = SceneRoot::Create(engine.scene(), "Tank", "TankCamera");
    // The two looks differ in both fog and skybox, so anything left over from the other root shows
    // up after a switch.
    sea->look.fog = false;
    sea->look.skybox = SkyMaterial::Create("Sky", Color(0, 0, 1, 1), Color(1, 1, 1, 1), Color(0, 0, 0.5f, 1));
    tank->look.fog = true;
    tank->look.fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    ASSERT_EQ(sea->camera()->gameObject().name(), "SeaCamera");
    ASSERT_TRUE(sea->camera()->transform().IsChildOf(&sea->transform()));

    tank->Activate();
    EXPECT_FALSE(sea->gameObject().activeSelf());
    EXPECT_TRUE(tank->gameObject().activeSelf());
    EXPECT_TRUE(RenderSettings::Active().fog);
    EXPECT_EQ(RenderSettings::Active().fogColor, tank->look.fogColor);
    // The tank never set a skybox, so null shows that the whole look is replaced, not merged over
    // the last one.
    EXPECT_EQ(RenderSettings::Active().skybox, nullptr);
    EXPECT_EQ(SceneRoot::Active(), tank);
    EXPECT_EQ(SceneRoot::ActiveCamera(), tank->camera());
    // Hiding a root also takes its camera off this list, which is why the sea's camera is missing
    // although it still exists.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{tank->camera()});

    // Switching back needs no set-up: the hidden root kept its look and camera.
    sea->Activate();
    EXPECT_FALSE(tank->gameObject().activeSelf());
    EXPECT_FALSE(RenderSettings::Active().fog);
    EXPECT_EQ(RenderSettings::Active().skybox, sea->look.skybox);
    EXPECT_EQ(SceneRoot::ActiveCamera(), sea->camera());
}

TEST(SceneRoot, WithoutAnActiveRootTheCameraIsTheEnginesMainCamera) {
    Engine engine;
    EXPECT_EQ(SceneRoot::ActiveCamera(), nullptr);
    Camera* plain = engine.scene().CreateGameObject("Camera")->AddComponent<Camera>();
    // With no active root, the lookup falls back to a camera that belongs to none.
    EXPECT_EQ(SceneRoot::ActiveCamera(), plain);
    SceneRoot* root = SceneRoot::Create(engine.scene(), "Sea", "SeaCamera");
    root->Activate();
    EXPECT_EQ(SceneRoot::ActiveCamera(), root->camera());
    root->gameObject().SetActive(false);  // hidden by hand: no longer the active root
    EXPECT_EQ(SceneRoot::Active(), nullptr);
    // Activating the root left the plain camera usable, since only other roots are hidden, so the
    // fallback finds it again.
    EXPECT_EQ(SceneRoot::ActiveCamera(), plain);
}
