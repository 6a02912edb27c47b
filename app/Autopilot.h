#pragma once
// The built-in autopilot (--bot): steers to the nearest fish zone that still has fish,
// lets the rods work there, and heads for the sell zone once the load is full. Now and
// then it visits the aquarium: it taps the coins waiting there, levels up a kept fish it
// can afford, and goes back to sea.

#include "engine/core/Math.h"

class Autopilot {
public:
    static constexpr float AquariumVisitInterval = 90.0f;  // seconds of game time between visits
    static constexpr float AquariumVisitLength = 6.0f;     // the longest stay in the tank

    // Called once per frame before the frame runs.
    void Step();

private:
    // At sea: true when it chose to go into the aquarium this frame.
    bool VisitAquarium();
    // In the aquarium: one tap at a coin or the way out.
    void TendAquarium();
    // Buys the next level of the first kept fish whose price it can pay; true if it did.
    static bool LevelUpAFish();

    bool holding = false;
    float lastVisit = -AquariumVisitInterval;  // game time the last visit began
    bool inAquarium = false;
    bool leaving = false;
};
