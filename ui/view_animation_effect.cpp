/*
 * Plays the clip a tag names and learns of its end by polling. PlayTransitionAnim stores the
 * callback and sets isPlaying, Update watches the player, and Finish clears both before calling
 * back. ResetAnim ends in Finish as well, even when idle.
 */
#include "ui/view_animation_effect.h"

#include <utility>

#include "platform/log.h"

namespace Orvanta::UI {

void ViewAnimationEffect::PlayTransitionAnim(const std::string& effTag, std::function<void()> callback) {
    auto refuse = [&](const std::string& warning) {
        kx::Log::Warning(warning, &gameObject());
        if (callback) callback();
    };
    kx::Animation* player = m_Animation.get();
    if (!player) return refuse("The animation reference is null.");
    if (player->isPlaying()) return refuse("The animation is playing clip.");
    const AnimEffectClip* clip = m_EffectClips.Find(effTag);
    if (!clip) return refuse("Effect clip " + effTag + " undefined.");
    if (!player->GetState(clip->clipName)) return refuse("Animation clip " + clip->clipName + " does not exist.");
    // Stored only after every check has passed, so a refused play leaves the running clip's
    // callback in place.
    completeCallback = std::move(callback);
    player->Play(clip->clipName);
    isPlaying = true;
}

void ViewAnimationEffect::Update() {
    if (!isPlaying) return;
    // A player reference that has become null counts as stopped, so the callback still comes.
    if (auto* player = m_Animation.get(); player && player->isPlaying()) return;
    Finish();
}

void ViewAnimationEffect::ResetAnim() {
    if (auto* player = m_Animation.get()) {
        for (size_t i = 0; i < player->states().size(); ++i) {
            const std::string name = player->states()[i].name;
            player->Play(name);
            auto* state = player->GetState(name);
            state->time = 0;
            player->Sample();
            // Disabled before the next clip is played, so each sample covers one clip and none is
            // left running.
            state->enabled = false;
        }
    }
    Finish();
}

void ViewAnimationEffect::Finish() {
    isPlaying = false;
    // Taken out first: a clip started from the callback keeps its own.
    if (auto callback = std::exchange(completeCallback, nullptr)) callback();
}

}  // namespace Orvanta::UI
