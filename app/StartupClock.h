#pragma once
// Notes in the log when a desktop window first shows the loading screen (the splash window
// or, without one, the game's first frame) and when it first shows a frame the player can
// play (in-game, the boat under control). Each line carries the system's monotonic clock, so
// a measuring script that launched the game can tell how long after the launch each frame
// appeared (tools/startup_time.py), and the time since main() began, for a reader of the log.

#include <chrono>
#include <cstdint>
#include <optional>

class StartupClock {
public:
    StartupClock();
    // The splash window is on screen; noted in the log at the next frame (the log may not be open yet).
    void LoadingScreenShownNow();
    // After every frame: `framesDrawn` is the renderer's count of frames drawn so far.
    void AfterFrame(uint64_t framesDrawn);
    bool IsPlayableShown() const { return playableShown; }
    double SecondsSinceStart() const;
    // In-game, loaded, the boat under the player's control.
    static bool IsPlayable();

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    void Note(const char* what, TimePoint at) const;

    TimePoint start;
    std::optional<TimePoint> loadingAt;  // set when the loading screen first showed
    bool loadingNoted = false;
    uint64_t framesSeen = 0;
    bool playableShown = false;
};
