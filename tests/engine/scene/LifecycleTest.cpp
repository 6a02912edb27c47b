/*
 * Drives small engines frame by frame and checks when component hooks, handles and routines take
 * effect. Hooks are written to a journal whose exact order is compared; routines report through
 * counters and times owned by the test. Several effects happen at once, inside the call that
 * causes them, while others wait for a later point of the frame, and the tests look on both sides
 * of that line. Waiting times are counted in frames of 1/60 s, so the frame numbers in the tests
 * follow from that length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Points at the entries of the running fixture and is null between tests. Hooks have no way to
// receive the fixture, so they write through this pointer, and Note skips writing when it is null.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(tag + "." + hook);
    }
    std::string tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &entries; }
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> entries;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    Engine engine;  // fixed step 0.02 s, frames of 1/60 s
    GameObject* object = engine.scene().CreateGameObject("a");
    object->AddComponent<Recorder>("a");
    // Both hooks have run by the time AddComponent returns; Start waits for the first frame.
    EXPECT_EQ(entries, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    entries.clear();
    // After one frame 0.0167 s have passed, less than a fixed step; after two it is 0.0333 s,
    // enough for one step with 0.0133 s left over. Within a frame the fixed step comes before
    // Update.
    engine.RunFrames(2);  // 2/60 s: the first fixed step (0.02 s) falls in the second frame
    EXPECT_EQ(entries, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate"}));
    entries.clear();
    // Destroy disables the component at once but leaves the object in place, so OnDestroy appears
    // after the next frame has run.
    engine.scene().Destroy(object);
    EXPECT_EQ(entries, (std::vector<std::string>{"a.OnDisable"}));
    engine.RunFrame();
    EXPECT_EQ(entries, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenActivated) {
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("p");
    // The parent is switched off before the child is made, so the child is inactive through its
    // parent although its own switch was not touched.
    parent->SetActive(false);
    GameObject* child = engine.scene().CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    engine.RunFrame();
    EXPECT_TRUE(entries.empty());
    parent->SetActive(true);
    EXPECT_EQ(entries, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(entries.back(), "c.OnDisable");
}

TEST(Handles, ReadEmptyOnceTheObjectIsFreedAtTheEndOfTheFrame) {
    Engine engine;
    GameObject* object = engine.scene().CreateGameObject("fish");
    Transform* transform = &object->transform();
    Handle<GameObject> handle(object);
    Handle<Transform> transformHandle(transform);
    engine.scene().Destroy(object);
    // Still there until the end of the frame, but marked.
    ASSERT_TRUE(handle.Get());
    // Get and IsAlive differ between Destroy and the end of the frame: the pointer can still be
    // read, but the object already counts as dead. Code that must not use a dying object has to
    // ask IsAlive.
    EXPECT_FALSE(handle.IsAlive());
    engine.RunFrame();
    EXPECT_FALSE(handle.Get());
    EXPECT_FALSE(transformHandle.Get());
    // A new object reusing the slot is not mistaken for the old one.
    GameObject* other = engine.scene().CreateGameObject("other");
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(Handle<GameObject>(other).Get(), other);
}

TEST(Handles, DestroyingAParentFreesItsChildren) {
    Engine engine;
    GameObject* parent = engine.scene().CreateGameObject("stage");
    // Only the parent is destroyed below; the handle shows that the child went with it, and the
    // object count that nothing else remained.
    Handle<GameObject> child(engine.scene().CreateGameObject("zone", &parent->transform()));
    engine.scene().Destroy(parent);
    engine.RunFrame();
    EXPECT_FALSE(child.Get());
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

namespace {
// The times start at -1, which no clock reading gives, so a routine that has not resumed is easy
// to tell from one that resumed at time zero.
struct Waits {
    int gameDone = 0;
    int realDone = 0;
    float gameAt = -1, realAt = -1;
};

Routine WaitGame(Waits* w, float seconds) {
    co_await WaitForSeconds(seconds);
    // The real clock is read here too, although the wait runs on game time. That lets the test
    // state how long a game-time wait took in real seconds.
    w->gameAt = Time::unscaledTime();
    ++w->gameDone;
}
Routine WaitReal(Waits* w, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    w->realAt = Time::unscaledTime();
    ++w->realDone;
}
// Counts before it waits, so starting it already adds one. It has no end of its own and runs until
// it is stopped.
Routine Counter(int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame();
    }
}
class Host : public Component {};
}  // namespace

TEST(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    Engine engine;
    Host* host = engine.scene().CreateGameObject("host")->AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    Waits w;
    host->StartRoutine(WaitGame(&w, 1.0f));
    host->StartRoutine(WaitReal(&w, 1.0f));
    engine.RunFrames(59);  // 59/60 s real
    EXPECT_EQ(w.realDone, 0);
    // After 61 frames 1.017 s of real time have passed but about 0.508 s of game time, so one wait
    // is over and the other about half done. The 120 frames below bring game time to about 1.508
    // s.
    engine.RunFrames(2);
    EXPECT_EQ(w.realDone, 1);
    EXPECT_EQ(w.gameDone, 0);  // only half a second of game time so far
    engine.RunFrames(120);
    EXPECT_EQ(w.gameDone, 1);
    // A wait can end only when a frame runs, so the time may be off by about a frame; the
    // tolerance is one and a half.
    EXPECT_NEAR(w.gameAt, 2.0f, 1.5f / 60.0f);  // 1 s of game time at half speed is 2 s real
    EXPECT_NEAR(w.realAt, 1.0f, 1.5f / 60.0f);
}

TEST(Routines, ARealTimeWaitStartedAfterSlowMotionWaitsRealSeconds) {
    // Game time lags real time once slow motion has run; the wait must count from real time.
    for (float scaleDuringWait : {1.0f, 0.5f}) {
        Engine engine;
        Host* host = engine.scene().CreateGameObject("host")->AddComponent<Host>();
        Time::SetTimeScale(0.5f);
        engine.RunFrames(60);  // one real second, half a second of game time
        // Makes sure the two clocks really are apart, at about 0.5 s and 1 s. If they agreed, a
        // wait that mixed them up would pass unnoticed.
        ASSERT_LT(Time::time(), Time::unscaledTime() - 0.4f);
        Time::SetTimeScale(scaleDuringWait);
        Waits w;
        const float startedAt = Time::unscaledTime();
        host->StartRoutine(WaitReal(&w, 1.0f));
        // 58 frames are 0.967 s, just short of the wait, and the 3 frames below bring it to 1.017
        // s. The same numbers hold for both time scales, since a real-time wait must not depend on
        // the scale.
        engine.RunFrames(58);
        EXPECT_EQ(w.realDone, 0) << "time scale " << scaleDuringWait;
        engine.RunFrames(3);
        EXPECT_EQ(w.realDone, 1) << "time scale " << scaleDuringWait;
        EXPECT_NEAR(w.realAt - startedAt, 1.0f, 1.5f / 60.0f) << "time scale " << scaleDuringWait;
        // The scale is set through Time and not through the engine, so it is put back to normal
        // before the next engine is made.
        Time::SetTimeScale(1.0f);
    }
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrByHandle) {
    Engine engine;
    GameObject* object = engine.scene().CreateGameObject("host");
    Host* host = object->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle handle = host->StartRoutine(Counter(&ticks));
    EXPECT_EQ(ticks, 1);  // runs up to its first wait at once
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    // Switching the object off ends the routine for good. Switching it on again does not resume
    // it, so the count stays at 4 and the handle no longer runs.
    object->SetActive(false);
    object->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(engine.scene().Routines().IsRunning(handle));

    // The new routine adds its first tick inside StartRoutine, taking the count from 4 to 5. It is
    // stopped before a frame runs, so no further tick follows.
    handle = host->StartRoutine(Counter(&ticks));
    host->StopRoutine(handle);
    engine.RunFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST(Routines, DelayedCallRunsOnceAfterItsTime) {
    Engine engine;
    Host* host = engine.scene().CreateGameObject("host")->AddComponent<Host>();
    int calls = 0;
    host->StartRoutine(DelayedCall(0.5f, [&calls] { ++calls; }));
    // The checks fall at about 0.45 s, 0.55 s and 1.55 s: before the call is due, just after it,
    // and long enough after it for a repeating call to show.
    engine.RunSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    engine.RunSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    engine.RunSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, EndOfFrameWaitResumesInTheSameFrame) {
    Engine engine;
    Host* host = engine.scene().CreateGameObject("host")->AddComponent<Host>();
    struct Probe {
        static Routine Run(int64_t* frame) {
            co_await WaitForEndOfFrame();
            *frame = Time::frameCount();
        }
    };
    // No frame has the number -1, so a routine that does not resume fails the comparison.
    int64_t resumedIn = -1;
    host->StartRoutine(Probe::Run(&resumedIn));
    engine.RunFrame();
    EXPECT_EQ(resumedIn, Time::frameCount());  // the end of the first frame, not a later one
}

namespace {
// Starts one routine from its first update; the routine notes the frames it runs in.
class StartsInUpdate : public Component {
public:
    void Update() override {
        if (started) return;
        // Set before the routine starts, because later updates must find it set and start no
        // second routine that would add its own frame numbers.
        started = true;
        StartRoutine(Run(&frames));
    }
    std::vector<int64_t> frames;

private:
    // The first frame number is noted while StartRoutine is still running, inside Update. The list
    // is passed by pointer because the routine goes on after that call has returned; it belongs to
    // the component that runs the routine.
    static Routine Run(std::vector<int64_t>* frames) {
        frames->push_back(Time::frameCount());
        co_await NextFrame();
        frames->push_back(Time::frameCount());
    }
    bool started = false;
};
}  // namespace

TEST(Routines, OneFrameWaitStartedDuringUpdateResumesInTheNextFrame) {
    Engine engine;
    auto* host = engine.scene().CreateGameObject("host")->AddComponent<StartsInUpdate>();
    engine.RunFrame();
    // The frame's routine step comes after the updates: the fresh wait must not end there.
    ASSERT_EQ(host->frames.size(), 1u);
    engine.RunFrame();
    ASSERT_EQ(host->frames.size(), 2u);
    // The two numbers must be neighbours: equal ones would mean the wait ended in the frame that
    // began it, and a larger gap that a frame was missed.
    EXPECT_EQ(host->frames[1], host->frames[0] + 1);
}
