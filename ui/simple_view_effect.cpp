#include "ui/simple_view_effect.h"

#include "platform/game_object.h"
#include "ui/effect_helper.h"

namespace Orvanta::UI {

namespace {

void SetDefaults(SimpleViewEffect* effect, EffectType enter, EffectType exit, float moveDistance) {
    if (!effect) return;
    auto target = effect->gameObject().GetComponent<kx::RectTransform>();
    auto clip = [&](const char* tag, EffectType type) {
        EffectClip c;
        c.tag = tag;
        c.target = target;
        c.type = type;
        c.duration = 0.3f;
        c.ease = EffectEase::OutSine;
        c.moveDistance = moveDistance;
        return c;
    };
    effect->SetEffectClips({clip("enter", enter), clip("exit", exit)});
}

}  // namespace

void SimpleViewEffect::PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback) {
    if (const EffectClip* clip = GetEffectClip(clipTag))
        EffectHelper::Play(*clip, std::move(callback), gameObject().name());
    else if (callback)
        callback();
}

const EffectClip* SimpleViewEffect::GetEffectClip(const std::string& effTag) const {
    return m_EffectClips.Find(effTag);
}

void SimpleViewEffect::SetScreenDefault(SimpleViewEffect* targetEff) {
    SetDefaults(targetEff, EffectType::FromRight, EffectType::ToLeft, 0);
}

void SimpleViewEffect::SetWindowDefault(SimpleViewEffect* targetEff) {
    SetDefaults(targetEff, EffectType::FromTopFadeIn, EffectType::ToBottomFadeOut, 30);
}

}  // namespace Orvanta::UI
