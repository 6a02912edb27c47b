/*
 * Drives a small canvas through finger input and checks which widget receives a touch and what it
 * does with it: clicks, tints, drag callbacks or nothing. The tests build widgets on the fixture's
 * root canvas, convert canvas points to screen points, set the finger state and run frames, then
 * read counters raised by the click listeners. Down, MoveTo and Up run one frame per call, so a
 * press and its release normally reach the UI in different frames. Stacking matters throughout:
 * among siblings the one created later lies on top.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Adds nothing to the fixture but a suite name. The default screen of 720 x 1280 applies, so
// canvas point (0, 0) is at x = 360 on the screen and points up to 360 sideways are still on it.
class TouchRouting : public UITestScene {};

TEST_F(TouchRouting, ClickFiresOnlyWhenReleasedOverTheButtonThatTookTheTouch) {
    int clicks = 0;
    MakeButton("Sell", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    // The button spans -100 to 100 across and -50 to 50 up, so (300, 300) misses it while staying
    // on the screen.
    Vector2 inside = Screen(Vector2(0, 0)), outside = Screen(Vector2(300, 300));

    Down(inside);
    EXPECT_EQ(clicks, 0) << "nothing on the way down";
    Up(inside);
    EXPECT_EQ(clicks, 1);

    Down(inside);
    MoveTo(outside);
    Up(outside);
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    // This press lands on no widget, so sliding onto the button afterwards must not make it the
    // owner of the touch.
    Down(outside);
    MoveTo(inside);
    Up(inside);
    EXPECT_EQ(clicks, 1) << "went down elsewhere";

    Down(inside);
    MoveTo(outside);
    MoveTo(inside);
    Up(inside);
    EXPECT_EQ(clicks, 2) << "left and came back before release";
}

TEST_F(TouchRouting, APressAndReleaseBetweenTwoFramesIsAClick) {
    // A trackpad tap or a scripted click lets go before the next frame looks.
    int clicks = 0;
    MakeButton("Close", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    const Vector2 inside = Screen(Vector2(0, 0));
    for (int tap = 1; tap <= 6; ++tap) {
        // Both states are set before a frame runs, so the finger is already up when the UI first
        // looks. The exact count after two frames shows that a tap is neither lost nor counted
        // twice, and six rounds show that nothing is left over from the tap before.
        Input::SetFinger(0, true, inside);
        Input::SetFinger(0, false, inside);
        engine.RunFrame();
        engine.RunFrame();
        EXPECT_EQ(clicks, tap);
    }
}

TEST_F(TouchRouting, OnlyTheTopmostButtonReceivesTheTouch) {
    int under = 0, over = 0;
    MakeButton("Under", nullptr, Vector2(0.0f), Vector2(200, 200), &under);
    // Made later, so it lies above its sibling. It reaches 50 from the centre and the lower one
    // 100, which is why (80, 80) hits the lower one alone.
    Button* top = MakeButton("Over", nullptr, Vector2(0.0f), Vector2(100, 100), &over);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(Screen(Vector2(80, 80)));  // only the lower one is there
    EXPECT_EQ(under, 1);

    // The touch is found through the Image, not the Button: the button stays active and
    // interactable, yet without a target graphic the next tap goes to the one below.
    top->gameObject().GetComponent<Image>()->raycastTarget = false;
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(over, 1) << "a graphic that is no raycast target lets the touch through";
    EXPECT_EQ(under, 2);
}

TEST_F(TouchRouting, AChildOfTheButtonCarriesTheTouchToIt) {
    int clicks = 0;
    Button* button = MakeButton("Buy", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    // The label is as large as the button and lies over its image. It has no click listener, so
    // the count can only rise through the parent.
    Text* label =
        MakeRect("Label", &button->transform(), Vector2(0.0f), Vector2(200, 100))->AddComponent<Text>();
    label->text = "Buy";
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, OverrideSortedChildCanvasTakesTheTouchOverALaterSibling) {
    int lifted = 0, cover = 0;
    Button* focus = MakeButton("Focus", nullptr, Vector2(0.0f), Vector2(100, 100), &lifted);
    MakeButton("Cover", nullptr, Vector2(0.0f), Vector2(400, 400), &cover);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(cover, 1) << "without its own layer the later sibling is on top";

    // The canvas is added before its raycaster to test the two separately. Sorting alone moves the
    // button in front but leaves the touch with the cover, whose count goes from 1 to 2.
    Canvas* own = focus->gameObject().AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = 10;
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(cover, 2) << "a lifted canvas without a raycaster takes no touches";

    focus->gameObject().AddComponent<GraphicRaycaster>();
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(cover, 2);
}

TEST_F(TouchRouting, HigherSortingOrderRootCanvasIsOnTopWhateverItsCreationOrder) {
    int back = 0, front = 0;
    GameObject* popupCanvas = engine.scene().CreateUIObject("PopupCanvas");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    popupCanvas->AddComponent<GraphicRaycaster>();
    MakeButton("Close", &popupCanvas->transform(), Vector2(0.0f), Vector2(100, 100), &front);
    // Created last, so creation order would favour this button; the popup canvas's sorting order
    // of 5 has to outweigh that.
    MakeButton("Hud", nullptr, Vector2(0.0f), Vector2(100, 100), &back);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(TouchRouting, CanvasGroupsBlockOrLetTouchesThrough) {
    int under = 0, inside = 0;
    MakeButton("Under", nullptr, Vector2(0.0f), Vector2(300, 300), &under);
    GameObject* panel = MakeRect("Popup", nullptr, Vector2(0.0f), Vector2(300, 300));
    panel->AddComponent<Image>();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    MakeButton("Ok", &panel->transform(), Vector2(0.0f), Vector2(100, 100), &inside);
    // The panel reaches 150 from the centre and the Ok button 50, so (120, 120) touches the
    // panel's image beside the button.
    Vector2 onOk = Screen(Vector2(0, 0)), onPanel = Screen(Vector2(120, 120));

    Tap(onPanel);
    EXPECT_EQ(under, 0) << "the panel's image covers the lower button";

    group->interactable = false;
    Tap(onOk);
    EXPECT_EQ(inside, 0) << "widgets of a non-interactable group ignore touches";
    EXPECT_EQ(under, 0) << "but the group still covers what lies under it";

    // Interactable is restored first, so that blocksRaycasts alone decides the next tap. The
    // group's setting also covers its child: Ok gets no click although it lies under the finger.
    group->interactable = true;
    group->blocksRaycasts = false;
    Tap(onOk);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(under, 1) << "a group that does not block lets the touch fall through";
}

TEST_F(TouchRouting, ACanvasWithoutRaycasterAndInactiveObjectsTakeNoTouches) {
    int clicks = 0;
    Button* button = MakeButton("Sell", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 0);
    // The raycaster is switched back on before the button is deactivated, so each tap has a single
    // reason to fail. The last tap shows that both switches can be undone.
    canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    button->gameObject().SetActive(false);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 0);
    button->gameObject().SetActive(true);
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchRouting, ANonInteractableButtonShowsItsDisabledTintAndDoesNotClick) {
    int clicks = 0;
    Button* button = MakeButton("Upgrade", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    button->interactable = false;
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->gameObject().GetComponent<Image>()->tint(), button->colors.disabledColor);
}

TEST_F(TouchRouting, APressedButtonTintsAndShrinksUntilReleased) {
    Button* button = MakeButton("Play", nullptr, Vector2(0.0f), Vector2(200, 100), nullptr);
    Image* image = button->gameObject().GetComponent<Image>();
    Down(Screen(Vector2(0, 0)));
    // Holding still for ten frames gives the tint and scale time to settle before they are
    // compared with their final values.
    for (int i = 0; i < 10; ++i) MoveTo(Screen(Vector2(0, 0)));
    EXPECT_EQ(button->state(), Button::State::Pressed);
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    DrawList2D pressed = Draw();
    // The button's image is the sole graphic and gives one quad. Vertices 0 and 2 are opposite
    // corners: their x difference is the width and their mean the centre, 360 on a 720 wide
    // screen. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(pressed.Vertices().size(), 4u);
    float width = pressed.Vertices()[2].x - pressed.Vertices()[0].x;
    EXPECT_NEAR(width, 200.0f * button->pressedScale, 0.01f);
    EXPECT_NEAR((pressed.Vertices()[2].x + pressed.Vertices()[0].x) * 0.5f, 360.0f, 0.01f)
        << "about the pivot";
    // The touch area does not shrink with the picture.
    EXPECT_FALSE(UISystem::RaycastAll(engine.scene(), Screen(Vector2(98, 0))).empty());

    Up(Screen(Vector2(0, 0)));
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(button->state(), Button::State::Normal);
    DrawList2D released = Draw();
    EXPECT_NEAR(released.Vertices()[2].x - released.Vertices()[0].x, 200.0f, 0.01f);
}

TEST_F(TouchRouting, ListenersCanBeRemovedByIdOrAllAtOnce) {
    Button* button = MakeButton("Claim", nullptr, Vector2(0.0f), Vector2(200, 100), nullptr);
    int a = 0, b = 0;
    // The id returned here is the handle for removing this one listener. After the first tap both
    // counters are 1; after the removal the second tap raises b alone to 2.
    int idA = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    Tap(Screen(Vector2(0, 0)));
    EXPECT_TRUE(button->onClick.RemoveListener(idA));
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->onClick.RemoveAllListeners();
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(b, 2);
}

TEST_F(TouchRouting, AListenerThatRemovesItselfDuringTheClickDoesNotDisturbTheOthers) {
    Button* button = MakeButton("Claim", nullptr, Vector2(0.0f), Vector2(200, 100), nullptr);
    int once = 0, always = 0, id = 0;
    // The id is captured by reference because it is assigned after AddListener returns; a copy
    // would still hold 0 when the click comes. The removal happens while the event is calling its
    // listeners, and the one added after it must still run in that same click.
    id = button->onClick.AddListener([&] {
        ++once;
        button->onClick.RemoveListener(id);
    });
    button->onClick.AddListener([&] { ++always; });
    Tap(Screen(Vector2(0, 0)));
    Tap(Screen(Vector2(0, 0)));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST_F(TouchRouting, AButtonDestroyedWhileHeldIsForgottenSafely) {
    int clicks = 0;
    Button* button = MakeButton("Close", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    Down(Screen(Vector2(0, 0)));
    // The button pointer must not be used from here on. The finger is still down, so the next two
    // frames process a held touch and a release whose target is gone.
    engine.scene().Destroy(&button->gameObject());
    MoveTo(Screen(Vector2(0, 0)));
    Up(Screen(Vector2(0, 0)));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UISystem::PressedObject(), nullptr);
}

TEST_F(TouchRouting, OnlyTheFirstFingerCounts) {
    int left = 0, right = 0;
    MakeButton("Left", nullptr, Vector2(-200, 0), Vector2(100, 100), &left);
    MakeButton("Right", nullptr, Vector2(200, 0), Vector2(100, 100), &right);
    // Finger states are set directly because the fixture's helpers move finger 0 alone. Finger 1
    // makes a whole tap on the right button while finger 0 holds the left one; it must neither
    // click nor break the held press.
    Input::SetFinger(0, true, Screen(Vector2(-200, 0)));
    engine.RunFrame();
    Input::SetFinger(1, true, Screen(Vector2(200, 0)));
    engine.RunFrame();
    Input::SetFinger(1, false, Screen(Vector2(200, 0)));
    engine.RunFrame();
    Input::SetFinger(0, false, Screen(Vector2(-200, 0)));
    engine.RunFrame();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
}

TEST_F(TouchRouting, IsPointerOverUIReportsTouchableGraphicsOnly) {
    Image* panel = MakeImage("Hud", nullptr, Vector2(0, 500), Vector2(720, 100));
    // A frame runs before the first query so that the new panel is laid out. It spans 450 to 550
    // in height, so (0, 500) hits it and the centre does not. Clearing raycastTarget later takes
    // effect without another frame.
    engine.RunFrame();
    EXPECT_TRUE(UISystem::IsPointerOverUI(Screen(Vector2(0, 500))));
    EXPECT_FALSE(UISystem::IsPointerOverUI(Screen(Vector2(0, 0))));
    panel->raycastTarget = false;
    EXPECT_FALSE(UISystem::IsPointerOverUI(Screen(Vector2(0, 500))));
}

// A widget built on the pointer virtuals, the way an on-screen stick is.
class DragRecorder : public UIBehaviour {
public:
    // Combines one flag for each of the five callbacks overridden below; keep the two in step.
    uint32_t PointerEventsHandled() const override {
        return PointerDown | PointerUp | BeginDrag | Drag | EndDrag;
    }
    void OnPointerDown(PointerEventData&) override { log += "down "; }
    void OnPointerUp(PointerEventData&) override { log += "up "; }
    void OnBeginDrag(PointerEventData&) override { log += "begin "; }
    // Sums the movement instead of logging, so the expected log does not depend on how many drag
    // calls arrive.
    void OnDrag(PointerEventData& d) override { travelled += d.delta; }
    void OnEndDrag(PointerEventData&) override { log += "end "; }
    std::string log;
    Vector2 travelled{0.0f};
};

TEST_F(TouchRouting, DragEventsFollowTheFingerAfterTheThreshold) {
    GameObject* pad = MakeRect("Pad", nullptr, Vector2(0.0f), Vector2(300, 300));
    pad->AddComponent<Image>();
    DragRecorder* recorder = pad->AddComponent<DragRecorder>();
    Vector2 start = Screen(Vector2(0, 0));
    Down(start);
    MoveTo(start + Vector2(4, 0));
    EXPECT_EQ(recorder->log, "down ") << "below the threshold nothing drags";
    // This move crosses the threshold and delivers both the begin and the first drag. Its delta is
    // counted from the previous position, not from the press: 30 - 4 = 26 across, then 30 more,
    // makes 56, while the height gives 10 + 10 = 20. The first 4 units are never reported.
    MoveTo(start + Vector2(30, 10));
    MoveTo(start + Vector2(60, 20));
    Up(start + Vector2(60, 20));
    // The order is part of the contract: the release is reported before the end of the drag.
    EXPECT_EQ(recorder->log, "down begin up end ");
    EXPECT_NEAR(recorder->travelled.x, 56.0f, 1e-3f);
    EXPECT_NEAR(recorder->travelled.y, 20.0f, 1e-3f);
}

}  // namespace
