/*
 * Plays keyed clips on a transform hierarchy and switches between them by named parameters. Update
 * feeds frame time to Step, which first lets RunTransitions change the clip, then moves the
 * playback time and has ApplyPose sample the tracks into the transforms. Play is the one way into
 * a clip, whether called from outside, by Start or by a transition, and it poses the object at
 * once. All parameter kinds share one float store, so the typed setters and getters are thin
 * conversions around it. Clips have to be added before their speed settings or Play can find them.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

// Holds the first value before the first key and the last value after the last one; a track with
// no keys gives zero, even for scale.
Vector3 AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return Vector3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The two range checks above guarantee that it
    // exists and has a key before it, so both dereferences are valid. With two keys at the same
    // time the later one in the list becomes `a`, which makes an instant jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& key) { return t < key.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    float span = b.time - a.time;
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Smoothstep: with keys at 1 s and 3 s, time 1.5 gives t = 0.25, which eases to 0.15625. The
    // ends 0 and 1 stay put.
    if (smooth) t = t * t * (3.0f - 2.0f * t);
    return a.value + (b.value - a.value) * t;
}

AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                                  bool smooth) {
    // Evaluate's binary search needs time order. The stable sort keeps keys of equal time in the
    // order given, so the caller decides which side of a jump comes first.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys), smooth});
    return *this;
}

void Animator::AddClip(AnimationClip clip) {
    // The name is copied first because the clip is moved from below. Adding a name again replaces
    // the clip but keeps its speed and speed parameter.
    std::string name = clip.name;
    ClipEntry& entry = clips[name];
    entry.clip = std::move(clip);
}

void Animator::SetClipSpeed(const std::string& clip, float clipSpeed) {
    // An unknown clip is ignored and nothing is remembered for a clip added later.
    if (auto it = clips.find(clip); it != clips.end()) it->second.speed = clipSpeed;
}

void Animator::SetClipSpeedParameter(const std::string& clip, const std::string& parameter) {
    if (auto it = clips.find(clip); it != clips.end()) it->second.speedParameter = parameter;
}

void Animator::SetParameter(const std::string& name, AnimatorParameterType type, float value) {
    Parameter& p = parameters[name];
    p.type = type;
    p.value = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    SetParameter(name, AnimatorParameterType::Float, value);
}
void Animator::SetInteger(const std::string& name, int value) {
    SetParameter(name, AnimatorParameterType::Int, static_cast<float>(value));
}
void Animator::SetBool(const std::string& name, bool value) {
    SetParameter(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(const std::string& name) {
    SetParameter(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(const std::string& name) {
    SetParameter(name, AnimatorParameterType::Trigger, 0.0f);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0.0f : it->second.value;
}
int Animator::GetInteger(const std::string& name) const {
    // Rounds to nearest rather than truncating, so a float parameter of 2.6 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}
bool Animator::GetTrigger(const std::string& name) const {
    return GetFloat(name) != 0.0f;
}

bool Animator::Play(const std::string& clip, float normalized) {
    auto it = clips.find(clip);
    // An unknown name leaves the current clip and its time untouched.
    if (it == clips.end()) return false;
    current = clip;
    clipSeconds = Mathf::Clamp01(normalized) * it->second.clip.length;
    finished = false;
    ApplyPose();
    return true;
}

float Animator::normalizedTime() const {
    auto it = clips.find(current);
    if (it == clips.end() || it->second.clip.length <= 0.0f) return 0.0f;
    return clipSeconds / it->second.clip.length;
}

bool Animator::ConditionHolds(const AnimatorCondition& condition) const {
    // A parameter that was never set reads as 0, so IfNot holds for it and If does not.
    float value = GetFloat(condition.parameter);
    switch (condition.mode) {
        case AnimatorCondition::Mode::If:
            return value != 0.0f;
        case AnimatorCondition::Mode::IfNot:
            return value == 0.0f;
        case AnimatorCondition::Mode::Greater:
            return value > condition.threshold;
        case AnimatorCondition::Mode::Less:
            return value < condition.threshold;
        case AnimatorCondition::Mode::Equals:
            return value == condition.threshold;
        case AnimatorCondition::Mode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

void Animator::RunTransitions() {
    for (const AnimatorTransition& transition : transitions) {
        // With an empty `from`, the target must differ from the current clip, or the transition
        // would restart its own clip on every step.
        bool fromHere = transition.from.empty() ? transition.to != current : transition.from == current;
        if (!fromHere) continue;
        if (transition.hasExitTime && normalizedTime() < transition.exitTime) continue;
        if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                         [&](const AnimatorCondition& c) { return ConditionHolds(c); }))
            continue;
        // Triggers are cleared only once the whole transition is accepted; a trigger whose other
        // conditions fail stays set for a later step.
        for (const AnimatorCondition& c : transition.conditions)
            if (auto it = parameters.find(c.parameter);
                it != parameters.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.value = 0.0f;
        Play(transition.to);
        // One transition at most runs per step, so a chain of clips takes several steps.
        return;
    }
}

void Animator::Step(float deltaTime) {
    RunTransitions();
    // Looked up after the transitions, so a newly entered clip already advances by this step's
    // delta.
    auto it = clips.find(current);
    if (it == clips.end()) return;
    const ClipEntry& entry = it->second;
    float rate = speed * entry.speed * (entry.speedParameter.empty() ? 1.0f : GetFloat(entry.speedParameter));
    // The floor keeps fmod from dividing by zero on a clip of zero length.
    float length = std::max(entry.clip.length, 1e-4f);
    clipSeconds += deltaTime * rate;
    if (entry.clip.loop) {
        clipSeconds = std::fmod(clipSeconds, length);
        // fmod keeps the sign, so backward play needs a shift: in a 2 s clip, 2.5 wraps to 0.5,
        // and -0.5 becomes 1.5.
        if (clipSeconds < 0.0f) clipSeconds += length;
    } else if (clipSeconds >= length) {
        clipSeconds = length;
        finished = true;
    } else if (clipSeconds < 0.0f) {
        // Backward play stops at the start without setting `finished`.
        clipSeconds = 0.0f;
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    auto it = clips.find(current);
    if (it == clips.end()) return;
    for (const AnimationTrack& track : it->second.clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        // A path with no matching child is skipped, and the other tracks still apply.
        if (!target) continue;
        Vector3 value = track.Evaluate(clipSeconds);
        switch (track.property) {
            case AnimatedProperty::LocalPosition:
                target->SetLocalPosition(value);
                break;
            case AnimatedProperty::LocalEulerAngles:
                target->SetLocalEulerAngles(value);
                break;
            case AnimatedProperty::LocalScale:
                target->SetLocalScale(value);
                break;
        }
    }
}

void Animator::Start() {
    // A clip already chosen through Play before Start is kept.
    if (current.empty() && !defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
