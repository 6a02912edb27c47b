#pragma once
// Small frame-stepped tweens: a time runs over `playTime`, is mapped through a curve and
// handed to the subclass, which writes a colour, position, rotation or scale.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"

class Tween : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::Transform> target;
    bool playAwake = true;
    bool randStart = false;
    float startDelay = 0.0f;
    float playTime = 1.0f;
    float playDelay = 0.0f;
    TweenPlayType tweenPlayType = TweenPlayType::Once;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    // Set by users; called when a Once pass ends and on Stop.
    std::function<void()> endAction;

    void Play(bool continued = false);
    void PlayReverse(bool continued = false);
    void Stop();
    void SetPlayType(TweenPlayType type) { tweenPlayType = type; }
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }

    bool IsStarted() const { return start; }
    bool IsReverse() const { return reverse; }
    float CurTime() const { return curTime; }
    float WaitTime() const { return waitTime; }

    void Start() override;
    void Update() override;

protected:
    virtual void StartStep();
    virtual void Process(float ratio) { (void)ratio; }
    // Turns editor values that are offsets into absolute ones, once, before anything is written:
    // a tween played before its object's first frame must not lose them.
    virtual void ApplyOffsets() {}
    engine::Transform* Target() const;  // the target, or the tween's own transform when none is set

private:
    void ProcessAt(float time);
    void EnsureOffsets();
    bool offsetsApplied = false;
    bool start = false;
    bool reverse = false;
    float curTime = 0.0f;
    float waitTime = 0.0f;
};

// Writes the colour of the target's UI graphic (the ratio is clamped to 0..1 for colours).
class TweenColor : public Tween {
public:
    engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color endColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void Process(float ratio) override;
};

class TweenPosition : public Tween {
public:
    bool local = false;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 endPosition{0.0f};
    void SetEndPosition(const engine::Vector3& end) { endPosition = end; }

protected:
    void ApplyOffsets() override;
    void Process(float ratio) override;
};

class TweenRotation : public Tween {
public:
    bool local = false;
    engine::Vector3 startEulerAngle{0.0f};
    engine::Vector3 endEulerAngle{0.0f};
    void Set(bool play, float time, const engine::Vector3& startAngle, const engine::Vector3& endAngle);

protected:
    void ApplyOffsets() override;
    void Process(float ratio) override;
};

class TweenScale : public Tween {
public:
    engine::Vector3 startScale{1.0f};
    engine::Vector3 endScale{1.0f};

protected:
    void Process(float ratio) override;
};

// Drives the engine's time scale (and the fixed step with it) along a curve over real time.
class TweenTimeScale : public engine::Component {
public:
    float playTime = 1.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Constant(0, 1, 1);

    void Play();
    void Stop();
    void Process(float ratio);
    void FixedUpdate() override;

private:
    float curTime = 0.0f;
};
