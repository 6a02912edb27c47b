/*
 * Plays touches into the input manager one engine frame at a time and checks which listeners run.
 * A test sets finger states, runs a frame so that the manager sees them, then compares the
 * collected reports or counters. The fixture fetches the manager from the test's own engine.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/core/InputManager.h"

using engine::Input;
using engine::Vector2;

namespace {
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static, so it is emptied first; otherwise instance() could answer with a
        // manager from an earlier test.
        ServiceSingletonRegistry::ResetAll();
        manager = InputManager::instance();
    }
    void Frame() { engine.RunFrame(); }
    engine::Engine engine;
    InputManager* manager = nullptr;
    std::vector<std::string> reports;
    // One id serves all three kinds, so a listener is keyed by kind and id together.
    void Listen(int id, const std::string& tag) {
        for (Touch kind : {Touch::Down, Touch::Press, Touch::Up})
            manager->AddListener(
                kind, id, [this, tag, kind](Vector2) { reports.push_back(tag + ":" + EnumName(kind)); });
    }
};
}  // namespace

TEST_F(InputManagerTest, FirstFingerOnlyAndUpEndsItUntilANewTouch) {
    Listen(1, "a");
    Input::SetFinger(0, true, Vector2(10, 10));
    Frame();
    Input::SetFinger(1, true, Vector2(50, 50));  // a second finger joins
    Frame();
    // Finger 1 is still down, yet the frames after the Up add no report.
    Input::SetFinger(0, false, Vector2(10, 10));  // the first lifts, the second stays
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(reports, (std::vector<std::string>{"a:Down", "a:Press", "a:Up"}));
    Input::SetFinger(1, false, Vector2(50, 50));
    Frame();
    Input::SetFinger(0, true, Vector2(20, 20));  // a touch anew
    Frame();
    EXPECT_EQ(reports.back(), "a:Down");
}

TEST_F(InputManagerTest, AListenerRemovedDuringAReportIsNeverCalledFromTheNextFrameOn) {
    int calls = 0;
    int id = 7;
    manager->AddListener(Touch::Press, id, [this, &calls, id](Vector2) {
        ++calls;
        manager->RemoveListener(Touch::Press, id);
    });
    Input::SetFinger(0, true, Vector2(1, 1));
    Frame();  // Down
    Frame();  // Press: removes itself, effective at the end of this frame
    EXPECT_EQ(calls, 1);
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->HasListener(Touch::Press, id));
    // The key stays: adding again fills it.
    manager->AddListener(Touch::Press, id, [&calls](Vector2) { calls += 10; });
    Frame();
    // 1 from the removed listener plus 10 from one run of its successor.
    EXPECT_EQ(calls, 11);
    // Input is static too, so the finger is lifted before the next test.
    Input::SetFinger(0, false, Vector2(1, 1));
    Frame();
}

TEST_F(InputManagerTest, AddingUnderTheSameIdReplacesTheListener) {
    int first = 0, second = 0;
    manager->AddListener(Touch::Down, 3, [&first](Vector2) { ++first; });
    manager->AddListener(Touch::Down, 3, [&second](Vector2) { ++second; });
    Input::SetFinger(0, true, Vector2(5, 5));
    Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    Input::SetFinger(0, false, Vector2(5, 5));
    Frame();
    // A cleared manager ignores the next touch: second stays 1.
    manager->ClearAllListener();
    Input::SetFinger(0, true, Vector2(5, 5));
    Frame();
    EXPECT_EQ(second, 1);
    Input::SetFinger(0, false, Vector2(5, 5));
    Frame();
}
