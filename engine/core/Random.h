#pragma once
// The one seedable generator of the game. Float ranges include both ends; int ranges
// exclude the upper end.

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static constexpr uint64_t DefaultSeed = 0x5EEDu;  // the generator's seed until InitState

    static void InitState(uint64_t seed);
    // Numbers drawn since the last InitState: two runs that agree draw alike.
    static uint64_t Draws();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float Value();                                  // [0, 1], both ends included
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();

private:
    static std::mt19937_64& Generator();
    static uint64_t& DrawCount();
};

}  // namespace engine
