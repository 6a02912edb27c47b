#pragma once
// Small procedural animation: named clips that key the local position, rotation (Euler
// degrees) and scale of an object and its children over time, named parameters
// (float, int, bool, trigger), and transitions between clips driven by them.
//
// Each Update: transitions out of the playing clip are tested in the order they were
// added (the first that holds wins and consumes its triggers), then the clip advances by
// delta time x animator speed x clip speed x the clip's speed parameter, and its tracks
// are written to the transforms.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct AnimationKey {
    float time = 0.0f;  // seconds into the clip
    Vector3 value{0.0f};
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object ("" is the object itself, "a/b" walks down)
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // in time order
    bool smooth = true;              // ease in and out between keys, else linear
    Vector3 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationClip& Add(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys,
                       bool smooth = true);
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;  // If / IfNot for bools and triggers
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // "" = from any clip (not into the clip already playing)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of `from` after which the transition may run
};

class Animator : public Component {
public:
    // Set up.
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips.count(name) > 0; }
    void AddTransition(AnimatorTransition transition) { transitions.push_back(std::move(transition)); }
    void SetClipSpeed(const std::string& clip, float speed);
    // The clip's speed is further multiplied by this float parameter (e.g. "Speed").
    void SetClipSpeedParameter(const std::string& clip, const std::string& parameter);
    std::string defaultClip;  // played at start when set
    float speed = 1.0f;
    bool useUnscaledTime = false;

    // Parameters. Setting an unknown name creates it.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    bool HasParameter(const std::string& name) const { return parameters.count(name) > 0; }

    // Playback.
    bool Play(const std::string& clip, float normalizedTime = 0.0f);  // false for an unknown clip
    void Stop() { current.clear(); }
    bool IsPlaying() const { return !current.empty() && !finished; }
    bool IsPlaying(const std::string& clip) const { return current == clip && !finished; }
    const std::string& currentClip() const { return current; }
    float clipTime() const { return clipSeconds; }
    float normalizedTime() const;
    // Advances by `deltaTime` seconds (Update calls it with the frame's delta).
    void Step(float deltaTime);
    // Writes the playing clip's pose at its current time.
    void ApplyPose();

    void Start() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0.0f;  // ints and bools stored as floats; triggers 1 while set
    };
    struct ClipEntry {
        AnimationClip clip;
        float speed = 1.0f;
        std::string speedParameter;
    };
    void SetParameter(const std::string& name, AnimatorParameterType type, float value);
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void RunTransitions();

    std::map<std::string, ClipEntry> clips;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, Parameter> parameters;
    std::string current;
    float clipSeconds = 0.0f;
    bool finished = false;
};

}  // namespace engine
