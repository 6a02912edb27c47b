#pragma once
// Frame-stepped routines: C++20 coroutines run by the scene once per frame.
//
//   Routine Blink(Handle<Image> image, float period) {      // inputs by value
//       while (true) { co_await WaitForSeconds(period); ... }
//   }
//   component->StartRoutine(Blink(image, 0.5f));
//
// A routine runs synchronously up to its first co_await when started, then resumes in
// the frame's routine step once its wait is over (end-of-frame waits in the end-of-frame
// step). It stops when stopped by handle, when its component's object is deactivated
// or destroyed, or when it returns.
//
// Write routines as member functions or free functions that take their inputs by value.
// Never make a capturing lambda a coroutine: its captures die with the lambda object.
// Awaitables stay trivially destructible: GCC 12 destroys a temporary inside a co_await
// expression twice, so an awaitable owning a std::function would be freed twice. To wait
// for a condition, loop on NextFrame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame };
    Kind kind = Kind::None;
    double until = 0;          // clock value at which a seconds wait is over
    int64_t suspendFrame = 0;  // frame in which the routine suspended
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    HandleType Release() { return std::exchange(handle, {}); }

private:
    HandleType handle;
};

// Awaitables. Every wait lasts at least until the next frame, also a zero-second one.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine; stays valid (and harmless to stop) after it ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs `action` once after `seconds` of game time (or real time when `realTime`).
Routine DelayedCall(float seconds, std::function<void()> action, bool realTime = false);

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void Step();            // resume routines whose wait is over (frame's routine step)
    void StepEndOfFrame();  // resume end-of-frame waits
    void Clear();           // destroy every routine without running it

private:
    struct Entry {
        uint64_t id;
        Handle<Component> owner;
        Routine::HandleType coroutine;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    void Compact();
    bool IsDue(const Entry& entry, bool endOfFrame) const;
    void Walk(bool endOfFrame);

    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    int walkDepth = 0;
};

}  // namespace engine
