// Making an Engine starts every piece of the engine's global state afresh, so neither a
// test nor the next game has to reset any of it by hand.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRoot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/Sprite.h"

using namespace engine;

TEST(EngineState, ANewEngineStartsWithFreshRenderCameraShaderPrefabSpriteLogAndSdkState) {
    {
        // The inner scope ends this engine before the second is made, so the two never live at
        // once.
        Engine first;
        RenderSettings::Active().fog = true;
        RenderSettings::Active().ambientIntensity = 0.25f;
        Shader::SetGlobalFloat("_Caustics", 3.0f);
        // The creator may return null because nothing is instantiated; only the registration
        // matters.
        Prefabs::Register("Prefabs/Test/Thing", [](Transform*) -> GameObject* { return nullptr; });
        Sprites::Register("Sprites/Test/Coin", ProceduralSprites::Coin(16));
        Log::WriteOnce(LogLevel::Warning, "the key", "said once");
        SceneRoot* root = SceneRoot::Create(first.scene(), "Sea", "SeaCamera");
        root->Activate();
        // These assertions prove the state really was changed; otherwise the checks on the second
        // engine could pass without any reset.
        ASSERT_EQ(SceneRoot::Active(), root);
        ASSERT_FALSE(Camera::allCameras().empty());
        sdk::Sdk::Configure(sdk::SdkSettings{}, {});
        ASSERT_TRUE(sdk::Sdk::IsConfigured());
    }
    Engine second;
    // Comparing with a newly built RenderSettings instead of literals keeps the test valid when a
    // default value changes.
    RenderSettings defaults;
    EXPECT_EQ(RenderSettings::Active().fog, defaults.fog);
    EXPECT_EQ(RenderSettings::Active().ambientIntensity, defaults.ambientIntensity);
    // A global that is not set reads as 0, so the 3 written earlier is gone.
    EXPECT_EQ(Shader::GetGlobalFloat("_Caustics"), 0.0f);
    EXPECT_FALSE(Prefabs::Exists("Prefabs/Test/Thing"));
    EXPECT_FALSE(Sprites::Exists("Sprites/Test/Coin"));
    // The count was raised by the first engine's warning; back at 0, the same key counts as not
    // yet said.
    EXPECT_EQ(Log::OnceCount("the key"), 0);
    EXPECT_EQ(SceneRoot::Active(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(sdk::Sdk::IsConfigured());
}
