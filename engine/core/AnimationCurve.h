#pragma once
// A curve of keys with tangents (cubic Hermite between keys, clamped outside them), the
// shape that every editor-set curve of the game is written in.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at `time`; before the first key the first value, after the last the last.
    // An empty curve is 0 everywhere.
    float Evaluate(float time) const;

    void AddKey(const Keyframe& key);  // kept sorted by time
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
