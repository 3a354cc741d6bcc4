// Plays effect clips on the tween library: resets the clip's target, starts its main tween
// (slide, zoom or fade) and, for combined presets, a fade beside it, and calls back once when the
// main tween ends, completed or killed. Slide distances of 0 use the root canvas, found from the
// first target played and kept for the process.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/ease.h"
#include "platform/tween.h"
#include "ui/effect_clip.h"

namespace kx {
class CanvasGroup;
}

namespace Orvanta::UI {

class EffectHelper {
public:
    // A clip without target, of a type outside the enumeration or whose target has no canvas
    // above it warns (naming viewName and the clip's tag) and calls back at once, as does a clip
    // of type None after resetting its target.
    static void Play(const EffectClip& clip, std::function<void()> callback, std::string_view viewName = {});

    // The tween library's ease of the same name; none for CustomCurve; linear for other values.
    static std::optional<kx::Ease> MapEase(EffectEase ease);

private:
    // "...fadein": from endValue up to the group's alpha; "...fadeout": down to endValue.
    static kx::TweenPtr FadeTarget(kx::CanvasGroup& group, std::string_view type, float endValue, float duration);
};

}  // namespace Orvanta::UI
