// The "Drag to steer" hint shows on every launch until the player has steered once, and the
// game remembers that across launches.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/input/Input.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameSession.h"

namespace {

// Reads the hint through the UIManager singleton. A missing joystick or an unset idleHint counts
// as not shown, and activeInHierarchy makes a hidden parent count as not shown too.
bool HintShown() {
    UIJoystick* stick = UIManager::instance()->Joystick();
    return stick && stick->idleHint.Get() && stick->idleHint->activeInHierarchy();
}

}  // namespace

TEST(SteeringHint, ShowsAtEveryLaunchUntilThePlayerHasSteeredOnceAndThenStaysAway) {
    struct Case {
        const char* name;
        bool steer;
        bool shownAfterRestart;
    } cases[] = {{"never steered", false, true}, {"steered once", true, false}};
    for (const Case& c : cases) {
        // The process id and the steer flag are part of the folder name, which keeps the two
        // cases, and test processes running side by side, out of each other's saves.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() /
            ("reel_steer_hint_" + std::to_string(::getpid()) + "_" + (c.steer ? "1" : "0"));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            // The block destroys this session before the second one is built on the same folder,
            // so the pair acts as a launch and a relaunch.
            GameSession session(dir);
            ASSERT_TRUE(session.RunUntilPlaying()) << c.name;
            session.engine.RunSeconds(0.5f);
            EXPECT_TRUE(HintShown()) << c.name;
            if (c.steer) {
                // Time runs between the finger states, so the game meets a press, a drag of 60 on
                // both axes and a lift in separate frames.
                engine::Input::SetFinger(0, true, engine::Vector2(360, 300));
                session.engine.RunSeconds(0.3f);
                engine::Input::SetFinger(0, true, engine::Vector2(420, 360));
                session.engine.RunSeconds(0.3f);
                engine::Input::SetFinger(0, false, engine::Vector2(420, 360));
                session.engine.RunSeconds(0.2f);
                engine::Input::ReleaseAll();
                EXPECT_FALSE(HintShown()) << c.name;
            }
        }
        {
            GameSession session(dir);
            ASSERT_TRUE(session.RunUntilPlaying()) << c.name;
            session.engine.RunSeconds(0.5f);
            EXPECT_EQ(HintShown(), c.shownAfterRestart) << c.name;
        }
        std::filesystem::remove_all(dir);
    }
}
