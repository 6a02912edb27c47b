#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

struct Time::State {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool inFixed = false;
    float frameDelta = 0;  // the scaled frame delta, restored after the fixed steps
};

Time::State& Time::state() {
    static State s;  // the engine's one clock
    return s;
}

float Time::time() {
    return static_cast<float>(state().inFixed ? state().fixedTime : state().time);
}
float Time::deltaTime() {
    return state().inFixed ? state().fixedDeltaTime : state().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state().unscaledTime);
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(state().fixedTime);
}
float Time::timeScale() {
    return state().timeScale;
}
int64_t Time::frameCount() {
    return state().frameCount;
}
bool Time::inFixedTimeStep() {
    return state().inFixed;
}

void Time::SetTimeScale(float scale) {
    state().timeScale = std::max(0.0f, scale);
}
void Time::SetFixedDeltaTime(float step) {
    state().fixedDeltaTime = std::max(0.0001f, step);
}

void Time::Reset() {
    state() = State{};
}

void Time::BeginFrame(float realDelta) {
    State& s = state();
    // A long stall (debugger, window drag) must not release a burst of physics steps.
    realDelta = std::clamp(realDelta, 0.0f, 0.25f);
    ++s.frameCount;
    s.unscaledDeltaTime = realDelta;
    s.unscaledTime += realDelta;
    s.deltaTime = realDelta * s.timeScale;
    s.time += s.deltaTime;
}

bool Time::ConsumeFixedStep() {
    State& s = state();
    // The fixed clock trails game time and catches up one step at a time.
    if (s.fixedTime + s.fixedDeltaTime <= s.time + 1e-7) {
        s.fixedTime += s.fixedDeltaTime;
        s.inFixed = true;
        return true;
    }
    s.inFixed = false;
    return false;
}

void Time::EndFixedSteps() {
    state().inFixed = false;
}

void Time::EndFrame() {}

}  // namespace engine
