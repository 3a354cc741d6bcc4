// Effect clips as view templates configure them: a tween preset for one transition tag
// (EffectClip, played by EffectHelper) or the name of a clip on the view's clip-animation player
// (AnimEffectClip), each kept in a list container.
#pragma once

#include <string>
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

class EffectClipList {
public:
    std::vector<EffectClip> m_EffectClips;

    std::vector<EffectClip>& effectClips() { return m_EffectClips; }
    const std::vector<EffectClip>& effectClips() const { return m_EffectClips; }
    void SetEffectClips(std::vector<EffectClip> clips) { m_EffectClips = std::move(clips); }
};

struct AnimEffectClip {
    std::string tag;
    std::string clipName;  // a clip of the player
};

class AnimEffectClipList {
public:
    std::vector<AnimEffectClip> m_EffectClips;

    std::vector<AnimEffectClip>& effectClips() { return m_EffectClips; }
    const std::vector<AnimEffectClip>& effectClips() const { return m_EffectClips; }
    void SetEffectClips(std::vector<AnimEffectClip> clips) { m_EffectClips = std::move(clips); }
};

}  // namespace Orvanta::UI
