/*
 * Feeds fingers, keys and scripted directions to the on-screen joystick and checks its direction,
 * its graphics and the callbacks it sends. The fixture records each onMove call as a word in
 * calls, so a test can compare the whole sequence and notice a missing or an extra one. Input is
 * set through static functions and takes effect when a frame runs, which is why it is followed by
 * a frame before the checks.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/game/ui/UITestScene.h"

namespace {

class Joystick : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        stick = ui->Joystick();
        ASSERT_NE(stick, nullptr);
        stick->onMove = [this](bool move, bool cameraView) {
            // "move" stands for true and "stop" for false; "+camera" is added when the second flag
            // is set.
            calls.push_back(std::string(move ? "move" : "stop") + (cameraView ? "+camera" : ""));
        };
    }
    void TearDown() override {
        // Input is held in static state, so a finger or key left down would carry over into the
        // next test.
        engine::Input::ReleaseAll();
        UITestScene::TearDown();
    }
    void Finger(bool down, engine::Vector2 screen) {
        engine::Input::SetFinger(0, down, screen);
        engine->RunFrame();
    }
    bool BackgroundShown() const { return stick->background->gameObject().activeSelf(); }

    UIJoystick* stick = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(Joystick, AFingerDownShowsTheStickWhereItTouchedAndTheHandleFollowsWithinRange) {
    EXPECT_FALSE(BackgroundShown());
    engine::Vector2 press(200, 300);  // screen pixels in the lower part of a 720 x 1280 screen
    Finger(true, press);
    EXPECT_TRUE(stick->IsPointerDown());
    EXPECT_TRUE(BackgroundShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"move+camera"}));
    engine::Vector2 centre =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, stick->background->position());
    EXPECT_NEAR(centre.x, press.x, 1.0f);
    EXPECT_NEAR(centre.y, press.y, 1.0f);

    // Direction is the drag divided by handleRange, so half the range to the right gives (0.5, 0).
    Finger(true, press + engine::Vector2(stick->handleRange * 0.5f, 0));
    EXPECT_NEAR(stick->Direction().x, 0.5f, 0.02f);
    EXPECT_NEAR(stick->Direction().y, 0.0f, 0.02f);

    Finger(true, press + engine::Vector2(0, 900));  // far past the rim
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
    // Past the rim the direction is cut to length 1 and the handle stops at handleRange; the small
    // margin is for float rounding.
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f);
    EXPECT_NEAR(glm::length(stick->handle->anchoredPosition), stick->handleRange, 0.01f);

    Finger(false, press + engine::Vector2(0, 900));
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_EQ(stick->Direction(), engine::Vector2(0.0f));
    EXPECT_EQ(stick->handle->anchoredPosition, engine::Vector2(0.0f));
    EXPECT_FALSE(BackgroundShown());
    // The two drags in between left no entry: onMove fires on press and on release, not on each
    // change of direction.
    EXPECT_EQ(calls, (std::vector<std::string>{"move+camera", "stop+camera"}));
}

TEST_F(Joystick, DisablingItLetsGoIgnoresTouchesAndHidesTheBackground) {
    Finger(true, engine::Vector2(300, 200));
    // Called with the finger still down, so disabling has to let go of a press in progress.
    stick->Enable(false);
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_FALSE(BackgroundShown());
    Finger(false, engine::Vector2(300, 200));
    // A fresh press, since the old one was lifted above; a disabled stick must not take it up.
    Finger(true, engine::Vector2(300, 200));
    EXPECT_FALSE(stick->IsPointerDown());
    stick->SetScriptedDirection(engine::Vector2(1, 0), true);
    EXPECT_FALSE(stick->IsPointerDown());
    // Only the first press was reported. Letting go through Enable(false) sends no stop, so code
    // that listens to onMove alone won't hear of it.
    EXPECT_EQ(calls, (std::vector<std::string>{"move+camera"}));
}

TEST_F(Joystick, TheScriptHookHoldsADirectionLikeAFinger) {
    // The input is normalised: (3, 4) has length 5 and becomes (0.6, 0.8).
    stick->SetScriptedDirection(engine::Vector2(3, 4), true);
    EXPECT_TRUE(stick->IsPointerDown());
    EXPECT_NEAR(stick->Direction().x, 0.6f, 1e-5f);
    EXPECT_NEAR(stick->Direction().y, 0.8f, 1e-5f);
    engine->RunFrames(5);
    EXPECT_TRUE(stick->IsPointerDown());  // held across frames
    // Changing a direction that is already held steers without a second move callback, as the
    // sequence at the end shows.
    stick->SetScriptedDirection(engine::Vector2(0, -1), true);
    EXPECT_NEAR(stick->Direction().y, -1.0f, 1e-5f);
    stick->SetScriptedDirection(engine::Vector2(0, 0), false);
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_EQ(stick->Direction(), engine::Vector2(0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"move+camera", "stop+camera"}));
}

TEST_F(Joystick, ArrowKeysAndWasdSteerWhileNoFingerIsDown) {
    // One arrow and one letter key, to show that both sets add up. Up and right make (1, 1), which
    // is scaled to length 1, about 0.707 on each axis.
    engine::Input::SetKey(engine::Key::Up, true);
    engine::Input::SetKey(engine::Key::D, true);
    engine->RunFrame();
    EXPECT_TRUE(stick->IsPointerDown());
    EXPECT_NEAR(stick->Direction().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(stick->Direction().y, std::sqrt(0.5f), 1e-4f);
    engine::Input::SetKey(engine::Key::Up, false);
    engine::Input::SetKey(engine::Key::D, false);
    // With no key held, the next frame ends the press just as lifting a finger does.
    engine->RunFrame();
    EXPECT_FALSE(stick->IsPointerDown());
    EXPECT_EQ(calls, (std::vector<std::string>{"move+camera", "stop+camera"}));
}
