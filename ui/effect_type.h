// The presets of effect clips (slides, zooms, fades and their combinations) and the eases of
// their tweens. Both are stored by number in view templates and keep their numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace Orvanta::UI {

enum class EffectType : int32_t {
    None, FadeIn, FadeOut, ZoomOut, ZoomIn, ZoomOutFadeOut, ZoomInFadeIn,
    FromRight, FromLeft, FromTop, FromBottom, FromRightFadeIn, FromLeftFadeIn, FromTopFadeIn, FromBottomFadeIn,
    ToRight, ToLeft, ToTop, ToBottom, ToRightFadeOut, ToLeftFadeOut, ToTopFadeOut, ToBottomFadeOut,
};

inline constexpr int kEffectTypeCount = 23;

// The lower-case name ("fromtopfadein"); empty for a value outside the enumeration.
std::string_view EffectTypeName(EffectType type);

// 0 to 30 are numbered as the tween library's eases; CustomCurve eases by the clip's own curve.
enum class EffectEase : int32_t {
    InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InBounce, OutBounce, InOutBounce, InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic, Linear, CustomCurve,
};

}  // namespace Orvanta::UI
