#pragma once
// The engine clock. Game time is scaled by the time scale; real time is not. The frame
// loop (engine/runtime) is the only writer; everything else reads.

#include <cstdint>

namespace engine {

class Time {
public:
    static float time();          // game time since start, seconds (scaled)
    static float deltaTime();     // game time of this frame; the fixed step inside fixed updates
    static float unscaledTime();  // real time since start
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();  // same as unscaledTime
    static float fixedDeltaTime();        // length of one physics step in game time
    static float fixedTime();             // game time at the current or last physics step
    static float timeScale();
    static int64_t frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);  // negative values are treated as 0
    static void SetFixedDeltaTime(float step);

    // Frame loop only.
    static void Reset();
    static void BeginFrame(float realDelta);  // advances real and game time by one frame
    static bool ConsumeFixedStep();           // true while a fixed step is due this frame
    static void EndFixedSteps();
    static void EndFrame();

private:
    struct State;
    static State& state();
};

}  // namespace engine
