/*
 * Checks the guard that ends an autopilot run in which the game has stopped moving forward. The
 * watchdog is handed a snapshot of the progress and the time, and trips once that snapshot has
 * stayed the same for 120 s. The tests need no game: they make up the snapshots and the clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/BotWatchdog.h"

namespace {
// Plain non-zero values, so each case can alter one field and leave the rest as they are.
BotWatchdog::Progress Start() {
    BotWatchdog::Progress p;
    p.money = 120;
    p.stage = 1;
    p.load = 3;
    p.position = engine::Vector3(4.0f, 0.0f, -7.0f);
    return p;
}
}  // namespace

TEST(BotWatchdog, TripsOnlyAfterTwoMinutesOfGameTimeWithNothingChanged) {
    // Frames of 0.5 s; `change` alters the progress at `at` seconds; `trippedAt` < 0: it must not trip
    // within 300 s.
    struct Case {
        // `at` is -1 where nothing changes. A real change restarts the count, so `trippedAt` is
        // `at` + 120, as in 119.5 + 120 = 239.5. The 0.3 unit drift is too small to count and
        // leaves it at 120.
        const char* what;
        float at;
        std::function<void(BotWatchdog::Progress&)> change;
        float trippedAt;
    } cases[] = {
        {"nothing changes", -1.0f, {}, 120.0f},
        {"money changes at 100 s", 100.0f, [](auto& p) { p.money += 5; }, 220.0f},
        {"a fish is caught at 119.5 s", 119.5f, [](auto& p) { p.load += 1; }, 239.5f},
        {"the stage changes at 60 s", 60.0f, [](auto& p) { p.stage += 1; }, 180.0f},
        {"a golden stage begins at 60 s", 60.0f, [](auto& p) { p.goldenStage = 0; }, 180.0f},
        {"the boat sails 2 units at 30 s", 30.0f, [](auto& p) { p.position.x += 2.0f; }, 150.0f},
        {"the boat drifts 0.3 units at 30 s", 30.0f, [](auto& p) { p.position.z += 0.3f; }, 120.0f},
    };
    for (const Case& k : cases) {
        BotWatchdog watchdog;
        BotWatchdog::Progress progress = Start();
        float tripped = -1.0f;
        for (float t = 0.0f; t <= 300.0f; t += 0.5f) {
            // Comparing floats with == works here because steps of 0.5 are exact in binary. The
            // change comes before the check, so it is seen at its own time.
            if (k.change && t == k.at) k.change(progress);
            if (watchdog.Check(progress, t)) {
                // `Check` reports the trip a single time although the loop goes on to 300 s;
                // `HasTripped` stays true afterwards.
                EXPECT_LT(tripped, 0.0f) << k.what << ": it trips once";
                tripped = t;
            }
        }
        EXPECT_FLOAT_EQ(tripped, k.trippedAt) << k.what;
        EXPECT_TRUE(watchdog.HasTripped()) << k.what;
        EXPECT_NE(watchdog.Reason().find("unchanged since"), std::string::npos) << watchdog.Reason();
    }
}

TEST(BotWatchdog, AGameThatKeepsChangingIsNeverStopped) {
    BotWatchdog watchdog;
    BotWatchdog::Progress progress = Start();
    for (float t = 0.0f; t < 3600.0f; t += 1.0f) {
        // A change every 100 s leaves 20 s to spare before the limit, through an hour of game
        // time.
        if (static_cast<int>(t) % 100 == 0) progress.money += 1;
        ASSERT_FALSE(watchdog.Check(progress, t)) << t;
    }
    EXPECT_FALSE(watchdog.HasTripped());
}
