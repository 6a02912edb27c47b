/*
 * Runs coroutines on behalf of components. An awaitable writes into the promise what the routine
 * waits for; a walk over the entries tests that record and resumes those that are due, the
 * ordinary ones in one walk of the frame and the end-of-frame ones in another. Stopping just sets
 * a flag, and Compact destroys flagged coroutines once no walk or start is in progress, so a
 * routine can stop itself or others.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing is how the handler learns the type. Returning from here takes the coroutine
        // to its final suspend point, so Resume finds it done and the walk goes on with the next
        // routine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void NextFrame::await_suspend(Routine::HandleType h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, Time::frameCount()};
}
void WaitForSeconds::await_suspend(Routine::HandleType h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::GameSeconds,
                                   static_cast<double>(Time::time()) + seconds, Time::frameCount()};
}
void WaitForSecondsRealtime::await_suspend(Routine::HandleType h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::RealSeconds,
                                   static_cast<double>(Time::unscaledTime()) + seconds, Time::frameCount()};
}
void WaitForEndOfFrame::await_suspend(Routine::HandleType h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::EndOfFrame, 0, Time::frameCount()};
}

Routine DelayedCall(float seconds, std::function<void()> action, bool realTime) {
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    if (action) action();
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    // Takes the coroutine out of the parameter, whose destructor would otherwise destroy it on
    // return.
    Routine::HandleType coroutine = routine.Release();
    if (!coroutine) return {};
    entries.push_back(std::make_unique<Entry>(Entry{nextId++, Handle<Component>(owner), coroutine}));
    RoutineHandle handle{entries.back()->id};
    // Runs at once up to its first wait, like any routine started during play.
    Entry* entry = entries.back().get();
    // The raised depth keeps a Stop or Start made by the routine from compacting the entries while
    // this one is in use. The handle was copied out earlier because Compact drops a routine that
    // ends at once.
    ++walkDepth;
    Resume(*entry);
    --walkDepth;
    Compact();
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    entry.coroutine.promise().wait = RoutineWait{};
    entry.coroutine.resume();
    entry.running = false;
    if (entry.coroutine.done()) entry.stopped = true;
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) const {
    const RoutineWait& wait = entry.coroutine.promise().wait;
    if (endOfFrame) return wait.kind == RoutineWait::Kind::EndOfFrame;
    if (wait.kind == RoutineWait::Kind::EndOfFrame) return false;
    // A zero-second wait made in frame 7 has its end time reached at once; this holds it until
    // frame 8. The end-of-frame walk returns before this test, so such a wait can end in the frame
    // it began in.
    if (Time::frameCount() <= wait.suspendFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return Time::time() >= wait.until - 1e-6;
        case RoutineWait::Kind::RealSeconds:
            return Time::unscaledTime() >= wait.until - 1e-6;
        case RoutineWait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Walk(bool endOfFrame) {
    ++walkDepth;
    size_t count = entries.size();  // routines started during the walk wait for the next one
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (entry.stopped) continue;
        Component* owner = entry.owner.Get();
        if (!owner) {
            entry.stopped = true;
            continue;
        }
        if (IsDue(entry, endOfFrame)) Resume(entry);
    }
    --walkDepth;
    Compact();
}

void RoutineScheduler::Step() {
    Walk(false);
}
void RoutineScheduler::StepEndOfFrame() {
    Walk(true);
}

void RoutineScheduler::Compact() {
    if (walkDepth > 0) return;
    auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; };
    // An Entry does not destroy its coroutine, so that has to happen before the erase or the frame
    // would leak.
    for (auto& e : entries)
        if (dead(e) && e->coroutine) {
            e->coroutine.destroy();
            e->coroutine = {};
        }
    entries.erase(std::remove_if(entries.begin(), entries.end(), dead), entries.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries)
        if (e->id == handle.id) e->stopped = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    Handle<Component> target(owner);
    for (auto& e : entries)
        if (e->owner == target) e->stopped = true;
    Compact();
}

// True also for a routine that is waiting; false for id 0, which no entry has.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries)
        if (e->id == handle.id) return !e->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Clear() {
    for (auto& e : entries) e->stopped = true;
    // Zero lets Compact work; the old depth is put back because an enclosing Walk or Start still
    // counts down from it, and its own Compact then frees a routine that was running here.
    int depth = walkDepth;
    walkDepth = 0;
    // A routine that is running right now cannot be freed from inside itself.
    auto running = [](const std::unique_ptr<Entry>& e) { return e->running; };
    if (std::none_of(entries.begin(), entries.end(), running)) Compact();
    walkDepth = depth;
}

}  // namespace engine
