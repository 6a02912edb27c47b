#pragma once
// The device's wall clock as the game reads it: whole seconds, read from the system once a
// frame, so every read within one frame agrees and a recorded session can give each frame
// the reading it had. The game keeps wall times to the whole second anyway (calendar days,
// aquarium timers); the fraction of a second would only make two runs differ.
//
// The frame loop samples the clock at the start of each frame (or sets the recorded
// reading while a recording plays); reads before the first frame sample it once.

#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // This frame's reading.
    static TimePoint Now();

    // Frame loop only.
    static void BeginFrame();            // a fresh reading from the system clock
    static void Set(TimePoint reading);  // the reading a recording gives this frame
    static void Reset();                 // the next read samples the system again

    static TimePoint ReadSystem();  // the system clock, to the whole second
};

}  // namespace engine
