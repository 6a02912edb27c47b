/*
 * Steps an engine through virtual time and compares the position, scale or time scale a tween has
 * set with the value expected at that moment. Most position cases build their tween with
 * MakeMover, which runs x from 0 to 10, and read it back with X. Each case sets the fields right
 * after adding the component and before the first frame, so the tween starts with the intended
 * settings. Expected values allow for about a frame of slack, since a pass ends on a frame and not
 * between two.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/ui/Tween.h"

using namespace engine;

namespace {

// Frames of exactly 0.05 s keep the arithmetic of the cases readable.
EngineOptions Options() {
    EngineOptions o;
    o.virtualFrameSeconds = 0.05f;
    return o;
}

// Only x changes, from 0 to 10, so X reads as tenths of the way: 5 is the middle of a pass.
TweenPosition* MakeMover(Scene& scene, TweenPlayType type, float startDelay, float playTime,
                         float playDelay) {
    GameObject* object = scene.CreateGameObject("mover");
    auto* tween = object->AddComponent<TweenPosition>();
    tween->tweenPlayType = type;
    tween->startDelay = startDelay;
    tween->playTime = playTime;
    tween->playDelay = playDelay;
    tween->startPosition = Vector3(0, 0, 0);
    tween->endPosition = Vector3(10, 0, 0);
    return tween;
}

float X(const Tween* tween) {
    return tween->transform().localPosition().x;
}

}  // namespace

TEST(Tween, OnceWithStartDelayHoldsThenEndsOnceAtTheEndValue) {
    Engine engine(Options());
    TweenPosition* tween = MakeMover(engine.scene(), TweenPlayType::Once, 0.5f, 1.0f, 0.0f);
    int ends = 0;
    tween->endAction = [&ends] { ++ends; };
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(X(tween), 0.0f, 1e-4f);  // still waiting out the start delay
    // One second has gone by, of which 0.5 s was delay, so the tween is halfway through its 1.0 s
    // pass; the band from 3 to 7 leaves room for easing and frame rounding.
    engine.RunSeconds(0.5f);
    EXPECT_GT(X(tween), 3.0f);
    EXPECT_LT(X(tween), 7.0f);
    // The pass needs ten more frames of 0.05 s; the eleventh makes sure the end has been crossed.
    engine.RunSeconds(0.55f);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(X(tween), 10.0f, 1e-4f);
    EXPECT_FALSE(tween->enabled());
    // Running on for a full pass length shows that a finished Once tween neither repeats nor calls
    // endAction again.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(X(tween), 10.0f, 1e-4f);
}

TEST(Tween, PingPongPausesAtEachEndAndAlternates) {
    Engine engine(Options());
    TweenPosition* tween = MakeMover(engine.scene(), TweenPlayType::PingPong, 0.0f, 0.5f, 0.2f);
    engine.RunSeconds(0.55f);  // forward pass over; now waiting 0.2 s at the far end
    EXPECT_TRUE(tween->IsReverse());
    float atEnd = X(tween);
    // A frame is a tenth of the 0.5 s pass, about one unit of x, hence the tolerance of 1.1. The
    // next check compares with the recorded atEnd instead of 10, so it tests only that nothing
    // moves.
    EXPECT_NEAR(atEnd, 10.0f, 1.1f);
    engine.RunSeconds(0.15f);
    EXPECT_NEAR(X(tween), atEnd, 1e-4f);  // paused
    engine.RunSeconds(0.3f);
    EXPECT_LT(X(tween), atEnd - 2.0f);  // coming back
    // That makes 1.4 s in all: forward until 0.5, pause until 0.7, back until 1.2, then the second
    // pause. IsReverse flips when a pass ends, before the pause is waited out.
    engine.RunSeconds(0.4f);
    EXPECT_FALSE(tween->IsReverse());  // turned again at the near end
    EXPECT_TRUE(tween->enabled());
}

TEST(Tween, PingPongGlidesBackThroughTheMiddleOfTheReturnPass) {
    Engine engine(Options());
    TweenPosition* tween = MakeMover(engine.scene(), TweenPlayType::PingPong, 0.0f, 1.0f, 0.0f);
    engine.RunSeconds(1.0f);
    // Fatal, because the positions below only make sense on the return pass.
    ASSERT_TRUE(tween->IsReverse());
    engine.RunSeconds(0.5f);  // halfway back
    EXPECT_TRUE(tween->IsReverse());
    EXPECT_NEAR(X(tween), 5.0f, 1.1f);
    // Three quarters of the way back from 10 leaves 10 * 0.25 = 2.5.
    engine.RunSeconds(0.25f);
    EXPECT_NEAR(X(tween), 2.5f, 1.1f);
}

TEST(Tween, StopCallsTheEndActionMidPass) {
    Engine engine(Options());
    TweenPosition* tween = MakeMover(engine.scene(), TweenPlayType::Loop, 0.0f, 2.0f, 0.0f);
    int ends = 0;
    tween->endAction = [&ends] { ++ends; };
    engine.RunSeconds(0.5f);
    tween->Stop();
    // No frame runs between Stop and this check, so Stop has to call endAction itself and not
    // leave it to the next update.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tween->enabled());
}

TEST(Tween, PlayAwakeOffStaysDisabledUntilPlayed) {
    Engine engine(Options());
    GameObject* object = engine.scene().CreateGameObject("badge");
    auto* tween = object->AddComponent<TweenScale>();
    // Has to be cleared before the first frame runs, or the tween would start by itself.
    tween->playAwake = false;
    tween->startScale = Vector3(1.0f);
    tween->endScale = Vector3(2.0f);
    engine.RunSeconds(0.5f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-5f);
    tween->Play(false);
    // playTime isn't set in this case, so the default has to finish within these 1.05 s.
    engine.RunSeconds(1.05f);
    EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-4f);
}

TEST(Tween, LocalPositionIsAnOffsetFromWhereTheTargetStood) {
    Engine engine(Options());
    GameObject* object = engine.scene().CreateGameObject("marker");
    object->transform().SetLocalPosition(Vector3(3, 4, 5));
    auto* tween = object->AddComponent<TweenPosition>();
    // With local set, endPosition is added to the place where the object stood: y goes from 4 to 4
    // + 10 = 14, while x and z keep their 3 and 5.
    tween->local = true;
    tween->endPosition = Vector3(0, 10, 0);
    tween->playTime = 1.0f;
    engine.RunSeconds(1.1f);
    Vector3 p = object->transform().localPosition();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, 14.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

TEST(TweenTimeScale, FollowsItsCurveOverRealTimeAndKeepsTheLastValue) {
    Engine engine;
    GameObject* object = engine.scene().CreateGameObject("slowmo");
    auto* slow = object->AddComponent<TweenTimeScale>();
    slow->playTime = 1.0f;
    // The curve stays at 0.2 over its first half and reaches 0.6 at the end, so five frames in
    // must still read 0.2.
    slow->animationCurve = AnimationCurve({{0, 0.2f, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0.6f, 0, 0}});
    slow->Play();
    engine.RunFrames(5);
    EXPECT_NEAR(Time::timeScale(), 0.2f, 1e-4f);
    // The physics step shrinks along with the time scale: 0.2 * 0.02 = 0.004 s.
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.2f * 0.02f, 1e-6f);
    engine.RunFrames(120);  // two real seconds: long over
    // At a scale of 0.2, two real seconds are only about 0.4 s of scaled time, so a tween that
    // counted scaled time would still be running here.
    EXPECT_FALSE(slow->enabled());
    EXPECT_NEAR(Time::timeScale(), 0.6f, 1e-3f);
}
