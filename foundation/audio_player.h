// The process-wide audio player: created on first use (and again after its object was
// destroyed) on a kept object named "[AudioPlayer]".
#pragma once

#include "foundation/audio_player_impl.h"

namespace KXCommon {

class AudioPlayer {
public:
    // The process-wide player, created and initialised when absent.
    static AudioPlayerImpl& Impl();
    static int PlaySoundOneShot(const kx::Ref<kx::AudioClip>& clip) { return Impl().PlaySoundOneShot(clip); }

private:
    static kx::Ref<AudioPlayerImpl> mImpl;
};

}  // namespace KXCommon
