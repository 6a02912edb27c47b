// The autopilot's finger presses what a player could press: the named element's centre through
// the normal input, once it stands still, and nothing hidden under another screen.

#include "app/BotFinger.h"

#include <gtest/gtest.h>

#include "app/NamedElement.h"

#include "tests/engine/ui/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

class BotFingerTest : public UITestScene {
protected:
    // Runs frames as the autopilot does: a frame, then the finger's next step, until the tap is
    // over; `each` runs before every frame.
    template <class Each>
    int FinishTap(BotFinger& finger, Each each) {
        int frames = 0;
        do {
            each();
            engine.RunFrame();
            ++frames;
        } while (finger.FinishTap() && frames < 200);
        return frames;
    }
    int FinishTap(BotFinger& finger) {
        return FinishTap(finger, [] {});
    }
};

TEST_F(BotFingerTest, ATapPressesTheNamedButtonOnceWhereAFingerCanReachIt) {
    struct Case {
        const char* name;
        bool covered;  // another screen lies over the button
        bool tapped;
    };
    for (const Case& c : {Case{"in view", false, true}, Case{"under another screen", true, false}}) {
        SCOPED_TRACE(c.name);
        int clicks = 0, coverClicks = 0;
        Button* button = MakeButton("ClaimButton", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
        Button* cover = c.covered
                            ? MakeButton("Sheet", nullptr, Vector2(0.0f), Vector2(400, 400), &coverClicks)
                            : nullptr;
        BotFinger finger;
        EXPECT_EQ(finger.TapNamed("ClaimButton"), c.tapped);
        FinishTap(finger);
        FinishTap(finger);  // nothing more comes of it
        EXPECT_EQ(clicks, c.tapped ? 1 : 0);
        EXPECT_EQ(coverClicks, 0);
        EXPECT_FALSE(finger.IsBusy());
        engine.scene().DestroyImmediate(&button->gameObject());
        if (cover) engine.scene().DestroyImmediate(&cover->gameObject());
    }
}

TEST_F(BotFingerTest, ASlidingButtonIsTappedOnceItHasArrived) {
    int clicks = 0;
    Button* button = MakeButton("PanelButton", nullptr, Vector2(0, -400), Vector2(200, 100), &clicks);
    BotFinger finger;
    ASSERT_TRUE(finger.TapNamed("PanelButton"));
    // It slides up 40 pixels a frame for ten frames, then stays: a tap at where it was first
    // seen would miss it (and a press that moves off before the release is no click).
    int slid = 0;
    FinishTap(finger, [&] {
        if (slid < 10) Rect(&button->gameObject()).anchoredPosition = Vector2(0.0f, -400.0f + 40.0f * ++slid);
    });
    EXPECT_EQ(slid, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BotFingerTest, APointTapIsATouchThatBeginsIsHeldAndEndsThere) {
    // The game's touch listeners act on a touch that is held (the aquarium's coins).
    BotFinger finger;
    const Vector2 point(100.0f, 200.0f);
    finger.TapAt(point);
    std::vector<TouchPhase> phases;
    do {
        engine.RunFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).position, point);
        phases.push_back(Input::GetTouch(0).phase);
    } while (finger.FinishTap());
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));
}

TEST_F(BotFingerTest, ARowScrolledOutOfViewIsDraggedIntoReachAndThenTapped) {
    // A 300 x 300 view over a list of nine rows 100 apart: the last one starts far below.
    GameObject* view = MakeRect("List", nullptr, Vector2(0.0f), Vector2(300, 300));
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* list = engine.scene().CreateUIObject("Content", &view->transform());
    RectTransform& content = Rect(list);
    content.anchorMin = Vector2(0, 1);
    content.anchorMax = Vector2(1, 1);
    content.pivot = Vector2(0.5f, 1);
    content.sizeDelta = Vector2(0, 900);
    scroll->content = Handle<RectTransform>(&content);
    scroll->horizontal = false;
    int otherClicks = 0, lastClicks = 0;
    for (int i = 0; i < 9; ++i) {
        Button* row = MakeButton("Row" + std::to_string(i), &list->transform(), Vector2(0, -50 - 100 * i),
                                 Vector2(280, 90), i == 8 ? &lastClicks : &otherClicks);
        Rect(&row->gameObject()).anchorMin = Rect(&row->gameObject()).anchorMax = Vector2(0.5f, 1);
    }
    engine.RunFrame();
    BotFinger finger;
    int drags = 0;
    while (!finger.TapNamed("Row8") && drags < 10) {
        const Scene& scene = engine.scene();
        RectTransform* last = NamedElement::Find(scene, "Row8");
        ASSERT_NE(last, nullptr);
        ASSERT_TRUE(finger.BringIntoView(*last));
        ++drags;
        FinishTap(finger);
    }
    EXPECT_GE(drags, 1);
    EXPECT_LT(drags, 10);
    FinishTap(finger);
    EXPECT_EQ(lastClicks, 1);
    EXPECT_EQ(otherClicks, 0) << "a drag is no tap of the row it starts on";
}

TEST_F(BotFingerTest, ANameNoActiveElementHasIsNoTap) {
    int clicks = 0;
    Button* button = MakeButton("CloseButton", nullptr, Vector2(0.0f), Vector2(200, 100), &clicks);
    button->gameObject().SetActive(false);
    BotFinger finger;
    EXPECT_FALSE(finger.TapNamed("CloseButton"));
    EXPECT_FALSE(finger.TapNamed("NoSuchButton"));
    EXPECT_FALSE(finger.FinishTap());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
