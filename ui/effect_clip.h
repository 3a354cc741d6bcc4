// Effect clips as view templates configure them: a tween preset for one transition tag
// (EffectClip, played by EffectHelper) or the name of a clip on the view's clip-animation player
// (AnimEffectClip), each kept in a list container.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation_curve.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/rect_transform.h"
#include "ui/effect_type.h"

namespace Orvanta::UI {

struct EffectClip {
    std::string tag;                       // "enter", "exit" or any other
    kx::Ref<kx::RectTransform> target;     // required
    EffectType type = EffectType::None;
    float duration = 0.3f;                 // of every tween of the clip
    float moveDistance = 0;                // sign ignored; 0: the root canvas's width or height
    kx::Vector2 zoomScale{0.1f, 0.1f};     // the small end of a zoom
    float fadeValue = 0;                   // the transparent end of a fade
    EffectEase ease = EffectEase::Linear;
    kx::AnimationCurve customCurve = kx::AnimationCurve::EaseInOut(0, 0, 1, 1);  // for CustomCurve
};

struct AnimEffectClip {
    std::string tag;
    std::string clipName;  // a clip of the player
};

// A template's list of clips of one kind, in the order their tags are looked up.
template <class Clip>
class ClipList {
public:
    std::vector<Clip> m_EffectClips;

    std::vector<Clip>& effectClips() { return m_EffectClips; }
    const std::vector<Clip>& effectClips() const { return m_EffectClips; }
    void SetEffectClips(std::vector<Clip> clips) { m_EffectClips = std::move(clips); }
    // The first clip whose tag equals tag exactly; null when none does.
    const Clip* Find(std::string_view tag) const {
        for (const auto& c : m_EffectClips)
            if (c.tag == tag) return &c;
        return nullptr;
    }
};

using EffectClipList = ClipList<EffectClip>;
using AnimEffectClipList = ClipList<AnimEffectClip>;

}  // namespace Orvanta::UI
