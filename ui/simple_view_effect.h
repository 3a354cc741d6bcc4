// A view's transitions as tween presets: the first clip whose tag equals the requested one is
// played by EffectHelper; a tag without a clip calls back at once. The default sets slide
// screens in from the right and out to the left, and drop windows in and out by 30 units
// while fading.
#pragma once

#include "ui/effect_clip.h"
#include "ui/ui_view_transition_anim.h"

namespace Orvanta::UI {

class SimpleViewEffect : public UIViewTransitionAnim {
public:
    EffectClipList m_EffectClips;

    std::vector<EffectClip>& effectClips() { return m_EffectClips.effectClips(); }
    void SetEffectClips(std::vector<EffectClip> clips) { m_EffectClips.SetEffectClips(std::move(clips)); }

    void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback = {}) override;

    // Replace the clips with "enter" / "exit" on the effect's own rectangle; nothing when absent.
    static void SetScreenDefault(SimpleViewEffect* targetEff);
    static void SetWindowDefault(SimpleViewEffect* targetEff);

private:
    const EffectClip* GetEffectClip(const std::string& effTag) const;
};

}  // namespace Orvanta::UI
