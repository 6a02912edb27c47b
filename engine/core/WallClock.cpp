/*
 * Holds one optional reading that all callers share, filled by the frame loop or on demand.
 */
#include "engine/core/WallClock.h"

#include <optional>

namespace engine {
namespace {
std::optional<WallClock::TimePoint>& Reading() {
    static std::optional<WallClock::TimePoint> reading;  // the frame's, once sampled
    return reading;
}
}  // namespace

WallClock::TimePoint WallClock::ReadSystem() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

WallClock::TimePoint WallClock::Now() {
    // After Reset the first read samples the system, and later reads repeat it until BeginFrame or
    // Set replaces it.
    if (!Reading()) Reading() = ReadSystem();
    return *Reading();
}

void WallClock::BeginFrame() {
    Reading() = ReadSystem();
}

void WallClock::Set(TimePoint reading) {
    Reading() = reading;
}

void WallClock::Reset() {
    Reading().reset();
}

}  // namespace engine
