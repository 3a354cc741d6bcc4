// A view's transitions as clips of its clip-animation player: a tag names a clip; the callback
// comes in the first update after the player has stopped. Every refusal warns and calls back at
// once, and ResetAnim rewinds every clip and then calls the stored callback, so each play calls
// back exactly once.
#pragma once

#include "platform/animation.h"
#include "ui/effect_clip.h"
#include "ui/ui_view_transition_anim.h"

namespace Orvanta::UI {

class ViewAnimationEffect : public UIViewTransitionAnim {
public:
    kx::Ref<kx::Animation> m_Animation;
    AnimEffectClipList m_EffectClips;
    std::function<void()> completeCallback;  // of the clip being played
    bool isPlaying = false;

    ViewAnimationEffect() = default;
    // A copy starts idle: the callback belongs to the original's play.
    ViewAnimationEffect(const ViewAnimationEffect& other)
        : UIViewTransitionAnim(other), m_Animation(other.m_Animation), m_EffectClips(other.m_EffectClips) {}

    std::vector<AnimEffectClip>& effectClips() { return m_EffectClips.effectClips(); }
    void SetEffectClips(std::vector<AnimEffectClip> clips) { m_EffectClips.SetEffectClips(std::move(clips)); }

    void PlayTransitionAnim(const std::string& effTag, std::function<void()> callback = {}) override;
    // Every clip back to its first frame, then the stored callback (once) and idle.
    void ResetAnim();

    void Update() override;

private:
    void Finish();
};

}  // namespace Orvanta::UI
