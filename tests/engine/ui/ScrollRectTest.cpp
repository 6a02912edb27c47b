/*
 * Checks a vertical scroll view by dragging it and by setting its position, then reading how far
 * the content has moved. The fixture builds the viewport, the list and its rows once per test and
 * runs a frame before the test starts. Dragging moves the content's anchored position, which is 0
 * at the top and 600 at the bottom, while the normalized position runs the other way from 1 to 0.
 * Gliding and springing back happen over frames, so tests that release a drag let some pass before
 * they compare.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// A 300 x 300 viewport over a 300 x 900 list anchored to its top.
class ScrollView : public UITestScene {
protected:
    ScrollView() {
        GameObject* view = MakeRect("Scroll View", nullptr, Vector2(0.0f), Vector2(300, 300));
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* list = engine.scene().CreateUIObject("Content", &view->transform());
        content = &Rect(list);
        content->anchorMin = Vector2(0, 1);
        content->anchorMax = Vector2(1, 1);
        // With anchor and pivot both at the top, an anchored y of 0 puts the list's top on the
        // viewport's top, and a growing y moves the list up.
        content->pivot = Vector2(0.5f, 1);
        // The anchors span the full width, so a delta of 0 makes the list as wide as the viewport.
        content->sizeDelta = Vector2(0, 900);
        scroll->content = Handle<RectTransform>(content);
        scroll->horizontal = false;
        for (int i = 0; i < 9; ++i) {
            Button* row = MakeButton("Row" + std::to_string(i), list ? &list->transform() : nullptr,
                                     Vector2(0, -50 - 100 * i), Vector2(280, 90), &rowClicks);
            auto& rt = Rect(&row->gameObject());
            // Anchoring to the list's top makes the given y count down from there: row 0 is
            // centred 50 below the top and row 8 at 850, so the nine rows fill the 900 units.
            rt.anchorMin = rt.anchorMax = Vector2(0.5f, 1);
        }
        engine.RunFrame();
    }
    void Settle(int frames = 120) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int rowClicks = 0;
};

TEST_F(ScrollView, StartsAtTheTopAndNormalizedPositionIsClampedWhenSet) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The travel is 900 - 300 = 600 and y is (1 - position) * 600, so 0.5 gives 300. The value 1.7
    // counts as 1 and gives 0.
    EXPECT_NEAR(content->anchoredPosition.y, 600.0f, 1e-3f) << "the list's bottom on the viewport's bottom";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1.7f);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollView, DraggingMovesTheContentAndDoesNotClickTheRowUnderTheFinger) {
    Vector2 start = Screen(Vector2(0, -100));
    Down(start);
    // The finger and the list move by the same 200, so the same row is under the finger at press
    // and release. Only the drag keeps it from being clicked.
    for (int i = 1; i <= 10; ++i) MoveTo(start + Vector2(0, 20.0f * i));
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 1e-3f) << "the content follows the finger";
    Up(start + Vector2(0, 200));
    EXPECT_EQ(rowClicks, 0);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(rowClicks, 1) << "a tap without drag still reaches the row";
}

TEST_F(ScrollView, AFlickKeepsGlidingAfterReleaseThenStops) {
    Vector2 start = Screen(Vector2(0, -100));
    Down(start);
    for (int i = 1; i <= 4; ++i) MoveTo(start + Vector2(0, 25.0f * i));
    Up(start + Vector2(0, 100));
    float atRelease = content->anchoredPosition.y;
    Settle(30);
    float later = content->anchoredPosition.y;
    EXPECT_GT(later, atRelease + 20.0f);
    Settle(300);
    // An exact comparison: the glide must come to a full stop and not just fade to a tiny speed.
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_LE(content->anchoredPosition.y, 600.0f + 0.5f);
}

TEST_F(ScrollView, ElasticEdgesGiveWayLessThanTheFingerAndSpringBack) {
    Vector2 start = Screen(Vector2(0, 0));
    Down(start);
    for (int i = 1; i <= 10; ++i) MoveTo(start - Vector2(0, 15.0f * i));  // pull down past the top
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -150.0f) << "the rubber band gives less than the finger moved";
    Up(start - Vector2(0, 150));
    Settle();
    // The movement type is left as it is, so this also relies on elastic being the default.
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollView, ClampedMovementStopsAtTheEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Vector2 start = Screen(Vector2(0, 0));
    Down(start);
    for (int i = 1; i <= 10; ++i) MoveTo(start - Vector2(0, 15.0f * i));
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    Up(start - Vector2(0, 150));
    // These frames would show any speed left over from the drag, which must not move the list
    // after the release.
    Settle(10);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollView, RowsOutsideTheViewportTakeNoTouches) {
    // Row 5 sits below the viewport; its screen point is outside the mask.
    Vector2 belowView = Screen(Vector2(0, -150 - 200));
    Tap(belowView);
    EXPECT_EQ(rowClicks, 0);
}

TEST_F(ScrollView, ValueChangedReportsTheNewPosition) {
    // A position from 0 to 1 can never be -1, so the check below cannot pass unless the listener
    // ran. No frame follows the setter, so it has to report at once.
    Vector2 last(-1.0f);
    scroll->onValueChanged.AddListener([&](Vector2 p) { last = p; });
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(last.y, 0.25f, 1e-4f);
}

}  // namespace
