/*
 * Holds one reference to the player and tests it on each access, so Init has run before anyone
 * receives it.
 */
#include "foundation/audio_player.h"

#include "platform/game_object.h"

namespace KXCommon {

kx::Ref<AudioPlayerImpl> AudioPlayer::mImpl;

AudioPlayerImpl& AudioPlayer::Impl() {
    if (!mImpl) {
        auto go = kx::GameObject::Create("[AudioPlayer]");
        mImpl = go->AddComponent<AudioPlayerImpl>();
        mImpl->Init();
        go->DontDestroyOnLoad();
    }
    return *mImpl;
}

}  // namespace KXCommon
