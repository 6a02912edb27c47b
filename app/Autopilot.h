#pragma once
// The built-in autopilot (--bot): steers to the nearest fish zone that still has fish,
// lets the rods work there, and heads for the sell zone once the load is full.

#include "engine/core/Math.h"

class Autopilot {
public:
    // Called once per frame before the frame runs.
    void Step();

private:
    bool holding = false;
};
