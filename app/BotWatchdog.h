#pragma once
// The autopilot's last line of defence: when money, stage, load and boat position all stay
// as they are for 120 s of game time, the run is stuck beyond what the autopilot's own
// re-planning mends (that one acts after 60 s). The host then writes a state dump and a
// screenshot next to the save and ends the run with an exit status of its own.

#include <optional>
#include <string>

#include "engine/core/Math.h"

class BotWatchdog {
public:
    static constexpr float LimitSeconds = 120.0f;
    static constexpr float MoveTolerance = 0.5f;  // world units the boat may drift and still count as still

    struct Progress {
        int money = 0;
        int stage = 0;         // the saved stage number
        int goldenStage = -1;  // the golden stage being played, -1 for none
        int load = 0;          // fish on board
        engine::Vector3 position{0.0f};
    };
    // What the game shows of it now; none before the game has loaded.
    static std::optional<Progress> Read();

    // Once per frame with the game time; true in the frame it trips (once).
    bool Check(const Progress& now, float time);
    bool HasTripped() const { return tripped; }
    // Why it tripped, for the log.
    std::string Reason() const;

private:
    std::optional<Progress> last;  // the values as they last changed
    float changedAt = 0.0f;        // game time they did
    bool tripped = false;
};
