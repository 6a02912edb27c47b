/*
 * Steps a time through a curve and hands the result to Process, which the subclasses use to write
 * to their target. Play and PlayReverse enable the component; Update then advances curTime until
 * the pass ends, where the play type decides between stopping, turning round and starting over.
 * Offsets are made absolute once, before the first write. TweenTimeScale is separate: it has its
 * own clock in FixedUpdate.
 */
#include "game/ui/Tween.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

engine::Transform* Tween::Target() const {
    engine::Transform* t = target.Get();
    return t ? t : &transform();
}

void Tween::ProcessAt(float time) {
    // Without a positive playTime the ratio is 1, which avoids dividing by zero.
    Process(animationCurve.Evaluate(playTime > 0 ? time / playTime : 1.0f));
}

// A second run would add the object's position or angle again, so the flag lets only the first
// caller through.
void Tween::EnsureOffsets() {
    if (offsetsApplied) return;
    offsetsApplied = true;
    ApplyOffsets();
}

void Tween::Play(bool continued) {
    EnsureOffsets();
    // Tells StartStep that playing has already begun, so a Play before the first frame is neither
    // restarted nor switched off.
    start = true;
    SetEnabled(true);
    reverse = false;
    if (!continued) curTime = 0.0f;
    waitTime = startDelay;
    // A random start replaces the kept time even when continued. The factor stays just under 1 so
    // that the pass does not end on its first frame.
    if (randStart) curTime = engine::Random::Range(0.0f, playTime * 0.9999f);
    // Show the pose it starts from; the time goes through the curve like every later frame.
    ProcessAt(curTime);
}

void Tween::PlayReverse(bool continued) {
    EnsureOffsets();
    SetEnabled(true);
    reverse = true;
    if (!continued) curTime = playTime;
    waitTime = startDelay;
    if (randStart) curTime = engine::Random::Range(0.0f, playTime * 0.9999f);
    ProcessAt(curTime);
}

// Runs endAction even when the pass was cut short. curTime stays, so a continued Play can pick it
// up.
void Tween::Stop() {
    SetEnabled(false);
    if (endAction) endAction();
}

void Tween::Start() {
    StartStep();
}

void Tween::StartStep() {
    EnsureOffsets();
    if (start) return;
    start = true;
    if (playAwake)
        Play(false);
    else
        SetEnabled(false);
}

void Tween::Update() {
    float dt = engine::Time::deltaTime();
    // The frame that uses up the wait moves nothing, and its leftover time is dropped; motion
    // begins on the next frame.
    if (waitTime > 0.0f) {
        waitTime -= dt;
        return;
    }
    curTime += reverse ? -dt : dt;
    float ratio = playTime > 0 ? curTime / playTime : (reverse ? 0.0f : 1.0f);
    Process(animationCurve.Evaluate(ratio));
    bool passEnded = reverse ? ratio <= 0.0f : ratio >= 1.0f;
    if (!passEnded) return;
    switch (tweenPlayType) {
        case TweenPlayType::Once:
            // Disabled before the callback, so an endAction that plays this tween again is not
            // undone.
            SetEnabled(false);
            if (endAction) endAction();
            break;
        case TweenPlayType::PingPong:
            if (playDelay > 0.0f) waitTime = playDelay;
            reverse = !reverse;
            // Starts the next pass exactly at its end point, dropping any overshoot: with playTime
            // 1, a forward pass ending at 1.02 turns round from 1.
            curTime = reverse ? playTime : 0.0f;
            break;
        case TweenPlayType::Loop:
            if (playDelay > 0.0f) waitTime = playDelay;
            curTime = 0.0f;
            break;
    }
}

void TweenColor::Process(float ratio) {
    if (engine::Graphic* graphic = Target()->gameObject().GetComponent<engine::Graphic>())
        graphic->color = engine::LerpColor(startColor, endColor, ratio);
}

void TweenPosition::ApplyOffsets() {
    if (!local) return;
    // With the object at (10, 0, 0), an end offset of (0, 50, 0) becomes (10, 50, 0).
    engine::Vector3 here = Target()->localPosition();
    startPosition += here;
    endPosition += here;
}

void TweenPosition::Process(float ratio) {
    Target()->SetLocalPosition(startPosition + (endPosition - startPosition) * ratio);
}

// Only stores values. The play flag is read in StartStep, so it has no effect once the tween has
// started.
void TweenRotation::Set(bool play, float time, const engine::Vector3& startAngle,
                        const engine::Vector3& endAngle) {
    startEulerAngle = startAngle;
    endEulerAngle = endAngle;
    playTime = time;
    playAwake = play;
}

void TweenRotation::ApplyOffsets() {
    if (!local) return;
    engine::Vector3 here = transform().localEulerAngles();
    startEulerAngle += here;
    endEulerAngle += here;
}

void TweenRotation::Process(float ratio) {
    Target()->SetLocalEulerAngles(startEulerAngle + (endEulerAngle - startEulerAngle) * ratio);
}

void TweenScale::Process(float ratio) {
    Target()->SetLocalScale(startScale + (endScale - startScale) * ratio);
}

void TweenTimeScale::Play() {
    SetEnabled(true);
    curTime = 0.0f;
}

void TweenTimeScale::Stop() {
    SetEnabled(false);
}

void TweenTimeScale::Process(float ratio) {
    engine::Time::SetTimeScale(ratio);
    // Scaling the step with time keeps the steps per real second steady: at 0.5 the step is 0.01,
    // still 0.02 real seconds.
    engine::Time::SetFixedDeltaTime(ratio * 0.02f);
}

void TweenTimeScale::FixedUpdate() {
    // Real time: a step lasts the fixed step divided by the time scale that produced it.
    float scale = engine::Time::timeScale();
    curTime += scale > 0 ? engine::Time::fixedDeltaTime() / scale : 0.02f;
    float ratio = playTime > 0 ? curTime / playTime : 1.0f;
    Process(animationCurve.Evaluate(ratio));
    if (ratio >= 1.0f) SetEnabled(false);
}
