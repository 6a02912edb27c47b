// A desktop window's events as the frame loop takes them: a resize keeps the phone-shaped
// frame letterboxed, mouse presses on the bars are not touches, and a window in the
// background runs no frame and advances no clock until it is back in front.
// (The window is made on SDL's off-screen driver, so events are pushed by hand.)

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

EngineOptions PhoneWindow() {
    EngineOptions options;
    options.display.mode = DisplayMode::Window;
    options.display.width = 90;  // a 9:16 phone, small
    options.display.height = 160;
    options.virtualClock = true;
    return options;
}

// Events of the engine's window (the one current engine's).
Uint32 GameWindow() {
    return Engine::Current()->renderer().windowId();
}

void PushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0, Uint32 window = GameWindow()) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

void PushMouseButton(bool down, int x, int y) {
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = GameWindow();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = GameWindow();
    event.key.keysym.sym = key;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

}  // namespace

TEST(WindowEvents, AResizedWindowKeepsThePhoneShapedFrameAndPressesOnTheBarsAreNotTouches) {
    Engine engine(PhoneWindow());
    std::string error;
    ASSERT_TRUE(engine.Init(&error)) << error;
    engine.RunFrame();  // whatever the driver says about the new window
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 160);
    engine.RunFrame();
    EXPECT_EQ(engine.screenWidth(), 90);
    EXPECT_EQ(engine.screenHeight(), 160);
    EXPECT_EQ(Screen::width(), 90);
    EXPECT_EQ(engine.renderer().WindowArea(), (Letterbox{115, 0, 90, 160}));

    PushMouseButton(true, 20, 80);  // on the left bar
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    PushMouseButton(false, 20, 80);
    engine.RunFrame();

    PushMouseButton(true, 125, 40);  // 10 pixels into the frame, a quarter down
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 120));
    PushMouseButton(false, 300, 40);  // let go on the right bar: the touch ends at the frame's edge
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(89, 120));
}

TEST(WindowEvents, AWindowInTheBackgroundRunsNoFrameAndTheClockGoesOnFromWhereItStopped) {
    Engine engine(PhoneWindow());
    std::string error;
    ASSERT_TRUE(engine.Init(&error)) << error;
    engine.RunFrames(3);
    PushKey(SDLK_w, true);
    engine.RunFrame();
    ASSERT_TRUE(Input::GetKey(Key::W));
    const float time = Time::time();
    const int64_t frames = Time::frameCount();

    struct Away {
        const char* name;
        Uint8 leave, back;
    };
    const Away cases[] = {
        {"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    float before = time;
    int64_t framesBefore = frames;
    for (const Away& away : cases) {
        SCOPED_TRACE(away.name);
        PushWindowEvent(away.leave);
        engine.RunFrames(5);
        EXPECT_TRUE(engine.IsInBackground());
        EXPECT_EQ(Time::time(), before);
        EXPECT_EQ(Time::frameCount(), framesBefore);
        PushWindowEvent(away.back);
        engine.RunFrame();
        EXPECT_FALSE(engine.IsInBackground());
        EXPECT_EQ(Time::frameCount(), framesBefore + 1);
        EXPECT_FLOAT_EQ(Time::time(), before + PhoneWindow().virtualFrameSeconds);
        before = Time::time();
        framesBefore = Time::frameCount();
    }
    // Another window of the process (the splash window) closing leaves the game in front.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, GameWindow() + 1);
    engine.RunFrame();
    EXPECT_FALSE(engine.IsInBackground());
    EXPECT_EQ(Time::frameCount(), framesBefore + 1);

    // The key held when the window first went away was let go: nobody will see its release.
    EXPECT_FALSE(Input::GetKey(Key::W));
}

TEST(WindowEvents, QuickClicksAndKeyTapsBetweenTwoFramesAreEachSeen) {
    Engine engine(PhoneWindow());
    std::string error;
    ASSERT_TRUE(engine.Init(&error)) << error;
    engine.RunFrame();

    // A click whose press and release arrive in one frame: down for a frame, then let go.
    PushMouseButton(true, 45, 80);
    PushMouseButton(false, 45, 80);
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.RunFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Six quick Escape taps, each pressed and released before the frame looks, some of
    // them within the same frame: every tap is one press seen once.
    struct Burst {
        int tapsBeforeFrame;
    };
    for (const Burst burst : {Burst{1}, Burst{2}, Burst{3}}) {
        for (int i = 0; i < burst.tapsBeforeFrame; ++i) {
            PushKey(SDLK_ESCAPE, true);
            PushKey(SDLK_ESCAPE, false);
        }
        int pressesSeen = 0;
        for (int frame = 0; frame < 12; ++frame) {
            engine.RunFrame();
            if (Input::GetKeyDown(Key::Escape)) ++pressesSeen;
        }
        EXPECT_EQ(pressesSeen, burst.tapsBeforeFrame) << burst.tapsBeforeFrame << " taps in one frame";
        EXPECT_FALSE(Input::GetKey(Key::Escape));
    }
}
