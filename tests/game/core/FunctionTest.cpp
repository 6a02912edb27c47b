/*
 * Checks the helpers of Function and the enum tables they parse against, by fixed inputs and
 * expected results. The arithmetic, text and enum tests need no engine. The tests that map world
 * points or change UI elements each build their own CanvasScene, which holds an engine with one
 * camera and one canvas, so nothing in a scene carries over from test to test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/Function.h"

using engine::Vector2;
using engine::Vector3;

// The first power is divided by the second: 5 / 2 = 2.5. A second power of zero or less gives the
// floor of 0.1, not an infinite or negative time.
TEST(Function, CatchTimeIsPowerOverPowerWithATenthOfASecondFloor) {
    EXPECT_FLOAT_EQ(Function::CalulateFishTime(5, 2), 2.5f);
    EXPECT_FLOAT_EQ(Function::CalulateFishTime(5, 0), 0.1f);
    EXPECT_FLOAT_EQ(Function::CalulateFishTime(5, -1), 0.1f);  // the over-power boost
}

// The two forms turn opposite ways. The form taking x and y measures clockwise from up, so (1, 0)
// is 90, while the Vector2 form gives 270 for the turn from up to right. Swapping one for the
// other mirrors left and right.
TEST(Function, AnglesMapIntoZeroTo360) {
    struct Case {
        float x, y, degrees;
    } compass[] = {{1, 0, 90}, {0, 1, 0}, {-1, 0, 270}, {0, -1, 180}, {1, 1, 45}};
    for (const Case& c : compass)
        EXPECT_NEAR(Function::GetAngle(c.x, c.y), c.degrees, 1e-3f) << c.x << "," << c.y;
    // 2D form: counter-clockwise from `from`; clockwise turns come out above 180.
    EXPECT_NEAR(Function::GetAngle(Vector2(0, 1), Vector2(-1, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Function::GetAngle(Vector2(0, 1), Vector2(1, 0)), 270.0f, 1e-3f);
}

// The stick gives 270 counter-clockwise. Turning 270 about Down equals turning 90 about Up, which
// brings Forward round to +x. The angle form and the axis belong together: changing just one
// steers the boat the wrong way.
TEST(Function, StickAngleTurnsTheBoatRightForAStickPushedRight) {
    float angle = Function::GetAngle(Vector2(0, 1), Vector2(1, 0));
    Vector3 heading = engine::Quat::AngleAxis(angle, engine::Vec::Down) * engine::Vec::Forward;
    EXPECT_NEAR(heading.x, 1.0f, 1e-4f);
    EXPECT_NEAR(heading.z, 0.0f, 1e-4f);
}

// The minus sign is not a digit when groups are counted: -100 stays "-100" and does not become
// "-,100".
TEST(Function, AmountsCarryACommaBetweenGroupsOfThreeDigits) {
    struct Case {
        long long amount;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},   {1000, "1,000"},      {150000, "150,000"}, {1234567, "1,234,567"},
        {-1000, "-1,000"}, {-100, "-100"}, {-123456, "-123,456"}};
    for (const Case& c : cases) EXPECT_EQ(Function::GroupDigits(c.amount), c.text) << c.amount;
}

// Case and spaces both matter, and an unknown name throws instead of falling back to a default
// value.
TEST(Function, GetEnumTypeParsesExactNamesOnly) {
    EXPECT_EQ(Function::GetEnumType<PriceType>("Money"), PriceType::Money);
    EXPECT_EQ(Function::GetEnumType<FishAbilityType>("FishingPowerUp"), FishAbilityType::FishingPowerUp);
    EXPECT_EQ(Function::GetEnumType<ExplainType>("Mission_CatchFish"), ExplainType::Mission_CatchFish);
    EXPECT_THROW(Function::GetEnumType<PriceType>("money"), EnumParseError);
    EXPECT_THROW(Function::GetEnumType<PriceType>(" Money"), EnumParseError);
    EXPECT_THROW(Function::GetEnumType<FishType>("Fish_31"), EnumParseError);
}

// Names and values do not run in step: Fish_30 is 29, OldFish_01 is 70 and Old_Sponge is 1072.
// Code must not work out one from the other.
TEST(Enums, NamesAndValuesFollowTheFixedTables) {
    EXPECT_EQ(ToInt(FishType::Fish_30), 29);
    EXPECT_EQ(ToInt(FishType::OldFish_01), 70);
    EXPECT_EQ(ToInt(FishType::OldFish_08), 77);
    EXPECT_EQ(ToInt(FishType::Old_Sponge), 1072);
    EXPECT_EQ(EnumName(FishType::Fish_07), "Fish_07");
    EXPECT_EQ(EnumName(BoatType::Boat_08), "Boat_08");
    EXPECT_EQ(ToInt(PopupType::None), -1);
    EXPECT_EQ(ToInt(PopupType::Review), 11);
    // Unique fish are recognised by value, whatever the name.
    EXPECT_FALSE(IsUniqueFish(static_cast<FishType>(999)));
    EXPECT_TRUE(IsUniqueFish(FishType::Mermaid));
    EXPECT_TRUE(IsUniqueFish(static_cast<FishType>(1500)));
    // Each name must parse back to its own value, which also fails if two entries share a name.
    for (const auto& [value, name] : EnumNames<FishType>::Entries())
        EXPECT_EQ(TryParseEnum<FishType>(name), value) << name;
}

namespace {
// The engine owns the scene objects, so camera and canvas are plain pointers that hold only as
// long as this struct lives.
struct CanvasScene {
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    CanvasScene() {
        engine::GameObject* cameraObject = engine.scene().CreateGameObject("Main Camera");
        cameraObject->transform().SetPosition(Vector3(0, 10, -10));
        // From (0, 10, -10), tilted 45 degrees down, the camera looks at the world origin.
        cameraObject->transform().SetRotation(engine::Quat::Euler(45, 0, 0));
        camera = cameraObject->AddComponent<engine::Camera>();
        engine::GameObject* canvasObject = engine.scene().CreateUIObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->FitToScreen(720, 1280);
    }
};
}  // namespace

// Any point straight ahead lies on the view's axis, so the distance of 20 does not affect the
// result.
TEST(Function, WorldToUISpaceMapsTheViewCentreToTheCanvasCentre) {
    CanvasScene s;
    Vector3 ahead = s.camera->transform().position() + s.camera->transform().forward() * 20.0f;
    Vector2 local = Function::WorldToUISpace(*s.camera, *s.canvas, ahead);
    EXPECT_NEAR(local.x, 0.0f, 0.5f);
    EXPECT_NEAR(local.y, 0.0f, 0.5f);
}

// Behind the camera a perspective mapping has no meaningful screen place, so only finite numbers
// are asked for, both off the axis and exactly on it.
TEST(Function, APointBehindTheCameraStillGivesAFinitePoint) {
    CanvasScene s;
    Vector3 behind =
        s.camera->transform().position() - s.camera->transform().forward() * 5.0f + Vector3(3, 0, 0);
    Vector2 local = Function::WorldToUISpace(*s.camera, *s.canvas, behind);
    EXPECT_TRUE(std::isfinite(local.x));
    EXPECT_TRUE(std::isfinite(local.y));
    Vector3 straightBehind = s.camera->transform().position() - s.camera->transform().forward() * 5.0f;
    Vector2 centre = Function::WorldToUISpace(*s.camera, *s.canvas, straightBehind);
    EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
}

TEST(Function, ActiveFocusUILiftsAndRestoresAnElement) {
    CanvasScene s;
    engine::GameObject* button = s.engine.scene().CreateUIObject("Button", &s.canvas->transform());
    Function::ActiveFocusUI(*button, false);  // nothing to remove: nothing changes
    // A new UI object starts with one component, so this shows that removing focus added none.
    EXPECT_EQ(button->Components().size(), 1u);
    Function::ActiveFocusUI(*button, true);
    auto* lifted = button->GetComponent<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, 10);
    EXPECT_NE(button->GetComponent<engine::GraphicRaycaster>(), nullptr);
    // Both added components must go; the button is then back as it was created.
    Function::ActiveFocusUI(*button, false);
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::GraphicRaycaster>(), nullptr);
}
