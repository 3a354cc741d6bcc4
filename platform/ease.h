// The standard easing functions of tweens, found by their lower-case names ("outquad").
// Back overshoots by 1.70158 (InOutBack by 1.70158 x 1.525); Elastic has amplitude 1 and
// period 0.3 in all three forms; Bounce is the four-arc curve with 7.5625 and 2.75.
#pragma once

#include <optional>
#include <string_view>

namespace kx {

// Numbered as the views' stored ease values, 0 to 30.
enum class Ease {
    InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InBounce, OutBounce, InOutBounce, InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic, Linear,
};
inline constexpr int kEaseCount = 31;

// The eased value of t in [0, 1]; 0 gives 0 and 1 gives 1 for every ease.
float Evaluate(Ease ease, float t);
// "inquad" ... "linear"; the lower-case name of each ease.
std::string_view EaseName(Ease ease);
// The ease whose lower-case name equals name (which must be lower-case); none otherwise.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace kx
