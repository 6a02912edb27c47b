#pragma once
// Notes in the log when a desktop window first shows the loading screen and when it first
// shows a frame the player can play (the sea, in-game, with the boat under control). Each
// line carries the system's monotonic clock, so a measuring script that launched the game
// can tell how long after the launch each frame appeared (tools/startup_time.py), and the
// time since main() began, for a reader of the log.

#include <chrono>
#include <cstdint>

class StartupClock {
public:
    StartupClock();
    // After every frame: `framesDrawn` is the renderer's count of frames drawn so far.
    void AfterFrame(uint64_t framesDrawn);
    bool IsDone() const { return playableShown; }

private:
    void Note(const char* what) const;

    std::chrono::steady_clock::time_point start;
    uint64_t framesSeen = 0;
    bool loadingShown = false;
    bool playableShown = false;
};
