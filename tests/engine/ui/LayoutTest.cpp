/*
 * Checks how anchors, pivots, sizes and the canvas scale turn into rectangles and points. One
 * parameterized suite writes a row of settings into a child and reads its rectangle straight back,
 * without running a frame. The canvas tests build an engine for a given display size and must run
 * a frame before they read the scale. The last group places panels in a shared 1080 x 1920 scene
 * and converts points between screen pixels and a rectangle's own space, so it depends on the
 * canvas scale of 1.5.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Rows fill this struct by position, so a new field or a changed order shifts the meaning of the
// values in the table below.
struct AnchorCase {
    // Printed when a check fails. It holds spaces and commas, which a gtest name may not contain,
    // so the suite names its tests by index instead.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ::engine::Rect expectedInParent;  // x, y (bottom left), width, height, in the parent's rect space
};

class RectLayout : public UITestScene, public ::testing::WithParamInterface<AnchorCase> {};

// Parent: 400 x 200, pivot at its centre, so its rect spans (-200, -100) .. (200, 100).
TEST_P(RectLayout, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    // The parent must keep this size and its centred pivot, because the expected numbers in the
    // table are worked out from them.
    GameObject* parent = MakeRect("Parent", nullptr, Vector2(0.0f), Vector2(400, 200));
    GameObject* child = engine.scene().CreateUIObject("Child", &parent->transform());
    // Rect here is the scene's helper that returns the object's RectTransform; the rectangle type
    // is therefore written out as ::engine::Rect.
    RectTransform& rt = Rect(child);
    rt.anchorMin = c.anchorMin, rt.anchorMax = c.anchorMax, rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition, rt.sizeDelta = c.sizeDelta;

    ::engine::Rect local = rt.rect();
    // The local position is the pivot point in the parent's space, and local.x and local.y lead
    // from the pivot to the bottom left corner, so their sum is that corner as the parent sees it.
    // For the top-left case the anchor is at (-200, 100), the offset (10, -20) puts the pivot at
    // (-190, 80), and a 40 high rect hanging from it starts at (-190, 40).
    Vector3 origin = rt.localPosition();
    EXPECT_NEAR(origin.x + local.x, c.expectedInParent.x, 1e-3f) << c.name;
    EXPECT_NEAR(origin.y + local.y, c.expectedInParent.y, 1e-3f) << c.name;
    EXPECT_NEAR(local.width, c.expectedInParent.width, 1e-3f) << c.name;
    EXPECT_NEAR(local.height, c.expectedInParent.height, 1e-3f) << c.name;
}

// The size is the span between the anchors plus sizeDelta. With both axes stretched and a delta of
// -40 that gives 400 - 40 = 360 by 200 - 40 = 160, which is 20 units free on each side. With equal
// anchors the span is zero and sizeDelta is the size itself. In the last case the pivot (0.25,
// 0.75) stays on the anchor, so the corner lies 0.25 * 100 = 25 to the left and 0.75 * 40 = 30
// below.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        AnchorCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        AnchorCase{"top-left corner, pivot top-left",
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {10, -20},
                   {80, 40},
                   {-190, 40, 80, 40}},
        AnchorCase{"bottom-right, pivot bottom-right",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-5, 5},
                   {60, 30},
                   {135, -95, 60, 30}},
        AnchorCase{"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        AnchorCase{
            "stretch with 20 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {-180, -80, 360, 160}},
        AnchorCase{"horizontal stretch strip at the top",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 0},
                   {0, 60},
                   {-200, 40, 400, 60}},
        AnchorCase{"vertical stretch, offset right",
                   {0.5f, 0},
                   {0.5f, 1},
                   {0.5f, 0.5f},
                   {30, 0},
                   {50, -20},
                   {5, -90, 50, 180}},
        AnchorCase{"pivot off centre moves the rect around the anchor",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.25f, 0.75f},
                   {0, 0},
                   {100, 40},
                   {-25, -30, 100, 40}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The expected values hang together: canvas size times scale must give the screen size on both
// axes.
struct ScreenCase {
    int width, height;
    float scale;
    float canvasWidth, canvasHeight;
};

class CanvasFit : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasFit, RootCanvasFitsTheReferenceWithOneUniformScale) {
    const ScreenCase& c = GetParam();
    EngineOptions options;
    options.display.width = c.width;
    options.display.height = c.height;
    // Init is not called: the layout gets by with the display size from the options and one frame.
    Engine engine(options);
    GameObject* object = engine.scene().CreateUIObject("Canvas");
    Canvas* canvas = object->AddComponent<Canvas>();
    engine.RunFrame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ::engine::Rect r = canvas->rectTransform().rect();
    EXPECT_NEAR(r.width, c.canvasWidth, 0.01f);
    EXPECT_NEAR(r.height, c.canvasHeight, 0.01f);
    // The canvas covers the screen exactly: its corners are the screen corners.
    Vector3 corners[4];
    canvas->rectTransform().GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole
    // rectangle. World units of a root canvas are screen pixels here, not canvas units.
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
}

// The scale is the smaller of width / 720 and height / 1280. For 1080 x 2400 these are 1.5 and
// 1.875, so 1.5 wins and the canvas is 2400 / 1.5 = 1600 units tall. For 1280 x 720 the height
// gives 0.5625, and 1280 / 0.5625 = 2275.56 units is the width.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasFit,
    ::testing::Values(ScreenCase{720, 1280, 1.0f, 720, 1280}, ScreenCase{1440, 2560, 2.0f, 720, 1280},
                      ScreenCase{360, 640, 0.5f, 720, 1280},
                      // A tall phone is limited by its width: the canvas grows taller.
                      ScreenCase{1080, 2400, 1.5f, 720, 1600},
                      // A landscape window is limited by its height: the canvas grows wider.
                      ScreenCase{1280, 720, 0.5625f, 2275.56f, 1280}));

// A plain TEST can share the fixture's name because the parameterized tests are registered as
// Sizes/CanvasFit. The panel's own size plays no part: the nested canvas must report 1440 / 720 =
// 2 from the root.
TEST(CanvasFit, NestedCanvasUsesTheRootScale) {
    EngineOptions options;
    options.display.width = 1440;
    options.display.height = 2560;
    Engine engine(options);
    GameObject* root = engine.scene().CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* panel = engine.scene().CreateUIObject("Panel", &root->transform());
    Canvas* nested = panel->AddComponent<Canvas>();
    engine.RunFrame();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2.0f);
}

class Conversions : public UITestScene {
protected:
    Conversions() : UITestScene(1080, 1920) {}
};

TEST_F(Conversions, ScreenToLocalAndBackIsARoundTrip) {
    GameObject* panel = MakeRect("Panel", nullptr, Vector2(100, -200), Vector2(300, 200));
    Rect(panel).pivot = Vector2(0.0f, 1.0f);
    // Turning, uneven scale and a corner pivot are combined so that a wrong order of the transform
    // steps, or one left out of the inverse, shows up as a shifted point.
    Rect(panel).SetLocalEulerAngles(Vector3(0, 0, 30));
    Rect(panel).SetLocalScale(Vector3(1.5f, 0.8f, 1));
    engine.RunFrame();
    // The screen corners lie far outside the panel. The conversion must still succeed there, since
    // it works on the rectangle's plane and not only within its edges.
    for (Vector2 screen : {Vector2(540, 960), Vector2(0, 0), Vector2(1079, 1919), Vector2(700.5f, 300.25f)}) {
        Vector2 local;
        ASSERT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(panel), screen, nullptr, local));
        Vector3 world = Rect(panel).TransformPoint(Vector3(local, 0.0f));
        Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
}

TEST_F(Conversions, TheScreenCentreIsTheCanvasOriginAndCornersAreHalfTheCanvas) {
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(),
                                                                         Vector2(540, 960), nullptr, local));
    // Local points count from the pivot, and the canvas has its pivot in the middle, so half the
    // screen size maps to zero.
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvas->rectTransform(), Vector2(1080, 1920), nullptr, local));
    // 1080 x 1920 is 1.5 times the reference: the canvas is 720 x 1280 units.
    EXPECT_NEAR(local.x, 360.0f, 1e-3f);
    EXPECT_NEAR(local.y, 640.0f, 1e-3f);
}

TEST_F(Conversions, ALocalPointIsMeasuredFromThePivot) {
    GameObject* bar = MakeRect("Bar", nullptr, Vector2(0, 0), Vector2(200, 100));
    Rect(bar).pivot = Vector2(0, 0);
    engine.RunFrame();
    // The bar's pivot sits at the canvas centre, the screen centre.
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        Rect(bar), Vector2(540 + 30, 960 + 15), nullptr, local));
    // The offset of 30 and 15 pixels is divided by the canvas scale: 30 / 1.5 = 20 and 15 / 1.5 =
    // 10 units.
    EXPECT_NEAR(local.x, 20.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
    // With the pivot in the bottom left corner, the bar's left edge is at x = 540. The two points
    // differ only in x, so the left edge alone decides between them.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(Rect(bar), Vector2(541, 961)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(Rect(bar), Vector2(539, 961)));
}

}  // namespace
