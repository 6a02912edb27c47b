// The phone-shaped frame inside desktop windows of every shape, and window points read as
// points of that frame.

#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using engine::Letterbox;

TEST(Letterbox, TheFrameIsTheLargestCentredRectangleOfThePhonesShape) {
    struct Case {
        int windowWidth, windowHeight;
        Letterbox expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // the phone's own size: no bars
        {1280, 720, {437, 0, 405, 720}},    // landscape: bars left and right
        {600, 1000, {18, 0, 563, 1000}},    // a little wider than the phone: thin bars at the sides
        {640, 1200, {0, 31, 640, 1138}},    // taller than the phone: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},  // a full-HD screen
        {1, 1, {0, 0, 1, 1}},               // never smaller than a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        EXPECT_EQ(Letterbox::Fit(c.windowWidth, c.windowHeight, 720, 1280), c.expected);
    }
}

TEST(Letterbox, WindowPointsOnTheFrameBecomeScreenPointsFromTheBottomLeftAndBarsAreNotTheGame) {
    const Letterbox box = Letterbox::Fit(1280, 720, 720, 1280);  // x 437, width 405
    struct Case {
        float windowX, windowY;
        bool onFrame;
        engine::Vector2 screen;
    };
    const Case cases[] = {
        {437, 0, true, {0, 720}},       // the frame's top-left corner
        {641, 360, true, {204, 360}},   // its middle
        {841, 719, true, {404, 1}},     // its bottom-right pixel
        {436, 360, false, {0, 360}},    // the left bar, next to the frame
        {842, 360, false, {404, 360}},  // the right bar
        {10, 700, false, {0, 20}},      // far out on the left bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowX) + ", " + std::to_string(c.windowY));
        std::optional<engine::Vector2> point = box.WindowToScreen(c.windowX, c.windowY);
        ASSERT_EQ(point.has_value(), c.onFrame);
        // A drag that leaves the frame follows the pointer along its nearest edge.
        const engine::Vector2 clamped = box.WindowToScreenClamped(c.windowX, c.windowY);
        EXPECT_FLOAT_EQ(clamped.x, c.screen.x);
        EXPECT_FLOAT_EQ(clamped.y, c.screen.y);
        if (point) {
            EXPECT_EQ(*point, clamped);
        }
    }
}
