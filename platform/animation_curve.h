// A curve of keys (time, value, in and out tangents) evaluated by cubic Hermite interpolation
// between neighbouring keys; before the first and after the last key it holds their values.
#pragma once

#include <vector>

namespace kx {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }

private:
    std::vector<Keyframe> m_keys;  // by time
};

}  // namespace kx
