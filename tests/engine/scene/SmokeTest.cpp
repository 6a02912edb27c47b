/*
 * Checks that a scene works without an Engine around it.
 */
#include <gtest/gtest.h>
#include "engine/scene/Scene.h"
TEST(Smoke, SceneCreates) {
    engine::Scene scene;
    auto* go = scene.CreateGameObject("a");
    EXPECT_EQ(go->name(), "a");
}
