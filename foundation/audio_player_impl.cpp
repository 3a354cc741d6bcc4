/*
 * Keeps the settings in fields and pushes them to the pooled sources through the two Apply
 * methods. A sound takes an idle source, starts playing and is then entered in soundDict and
 * m_soundOnSource, which mirror each other. Its routine looks once a frame whether the source
 * still plays and finally removes both entries, unless TakeIdleSoundSource reused the source first
 * and removed them itself.
 */
#include "foundation/audio_player_impl.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace KXCommon {

using kx::AudioSource;
using kx::Ref;

void AudioPlayerImpl::Init() {
    // Sources already on the object are adopted first, and the first of them becomes the music
    // source. Only the shortfall is created: with a preset of 3 and one source present, two are
    // added.
    for (auto& s : gameObject().GetComponents<AudioSource>()) audioSources.push_back(s);
    // At least the music position, whatever the preset count.
    while (static_cast<int>(audioSources.size()) < std::max(m_PrstSourceCount, 1))
        audioSources.push_back(gameObject().AddComponent<AudioSource>());
    ApplyMusicSettings();
    ApplySoundSettings();
}

void AudioPlayerImpl::SetMute(bool mute) {
    m_Mute = mute;
    ApplyMusicSettings();
    ApplySoundSettings();
}

void AudioPlayerImpl::SetMusicMute(bool mute) {
    m_MusicMute = mute;
    ApplyMusicSettings();
}

void AudioPlayerImpl::SetSoundMute(bool mute) {
    m_SoundMute = mute;
    ApplySoundSettings();
}

void AudioPlayerImpl::SetMusicLoop(bool loop) {
    m_MusicLoop = loop;
    ApplyMusicSettings();
}

void AudioPlayerImpl::SetMusicVolume(float volume) {
    m_MusicVolume = volume;
    ApplyMusicSettings();
}

void AudioPlayerImpl::SetSoundVolume(float volume) {
    m_SoundVolume = volume;
    ApplySoundSettings();
}

AudioSource* AudioPlayerImpl::MusicSource() const { return audioSources.empty() ? nullptr : audioSources[0].get(); }

void AudioPlayerImpl::ApplyMusicSettings() {
    if (auto* music = MusicSource()) {
        music->loop = m_MusicLoop;
        music->SetVolume(m_MusicVolume);
        music->SetMute(m_Mute || m_MusicMute);
    }
}

void AudioPlayerImpl::ApplySoundSettings() {
    // Starts at 1 to leave the music source alone. An entry whose source was destroyed gives null
    // and is skipped.
    for (size_t i = 1; i < audioSources.size(); ++i)
        if (auto* s = audioSources[i].get()) {
            s->SetVolume(m_SoundVolume);
            s->SetMute(SoundMuted());
        }
}

bool AudioPlayerImpl::MusicIsPlaying() const {
    auto* music = MusicSource();
    return music && music->isPlaying();
}

void AudioPlayerImpl::PlayMusic(const Ref<kx::AudioClip>& clip) {
    if (auto* music = MusicSource()) {
        music->clip = clip;
        music->Play();
    }
}

void AudioPlayerImpl::PauseMusic() {
    if (auto* music = MusicSource()) music->Pause();
}

void AudioPlayerImpl::UnPauseMusic() {
    if (auto* music = MusicSource()) music->UnPause();
}

void AudioPlayerImpl::StopMusic() {
    if (auto* music = MusicSource()) {
        music->Stop();
        music->clip = {};
    }
}

void AudioPlayerImpl::DropDeadSources() {
    // Sources destroyed from outside leave the pool; the music position keeps its place.
    if (audioSources.size() > 1)
        audioSources.erase(std::remove_if(audioSources.begin() + 1, audioSources.end(), [](const Ref<AudioSource>& s) { return !s; }),
                           audioSources.end());
}

AudioSource& AudioPlayerImpl::TakeIdleSoundSource() {
    AudioSource* taken = nullptr;
    bool dead = false;
    for (size_t i = 1; i < audioSources.size() && !taken; ++i) {
        auto* s = audioSources[i].get();
        if (!s)
            dead = true;
        else if (!s->isPlaying())
            taken = s;
    }
    // Dropping waits until the search is over, so the loop's indices stay valid. taken points to
    // the source itself, not into the vector, so erasing entries does not affect it.
    if (dead) DropDeadSources();
    if (!taken) {
        auto added = gameObject().AddComponent<AudioSource>();
        // The Apply methods reach only sources already in the pool, so a new one must be given the
        // current volume and mute here.
        added->SetVolume(m_SoundVolume);
        added->SetMute(SoundMuted());
        audioSources.push_back(added);
        taken = added.get();
    }
    // A sound that ended here may not have been seen by its end-watch yet: free its id now, so
    // stopping it cannot stop the new sound and its routine leaves the source alone.
    if (auto it = m_soundOnSource.find(taken); it != m_soundOnSource.end()) {
        soundDict.erase(it->second);
        m_soundOnSource.erase(it);
        taken->clip = {};
    }
    return *taken;
}

int AudioPlayerImpl::StartSound(AudioSource& source) {
    int id = ++soundId;
    soundDict.emplace(id, kx::RefTo(source));
    m_soundOnSource[&source] = id;
    // The routine runs up to its first wait at once, so playback must have started and both maps
    // must be filled by now. For a clip that plays nothing, the id is already freed when
    // StartSound returns.
    StartCoroutine(WatchSoundEnd(id));
    return id;
}

int AudioPlayerImpl::PlaySoundOneShot(const Ref<kx::AudioClip>& clip) {
    auto& source = TakeIdleSoundSource();
    source.PlayOneShot(clip);
    return StartSound(source);
}

int AudioPlayerImpl::PlaySound(const Ref<kx::AudioClip>& clip, bool loop) {
    auto& source = TakeIdleSoundSource();
    source.loop = loop;
    source.clip = clip;
    source.Play();
    return StartSound(source);
}

void AudioPlayerImpl::StopSound(int id) {
    // The id stays in soundDict after this; the sound's routine removes it when it next runs.
    if (auto it = soundDict.find(id); it != soundDict.end())
        if (auto* s = it->second.get()) s->Stop();
}

kx::Routine AudioPlayerImpl::WatchSoundEnd(int id) {
    auto it = soundDict.find(id);
    if (it == soundDict.end()) co_return;
    // A copy is taken because soundDict can change while the routine waits, and the iterator might
    // not survive that.
    Ref<AudioSource> source = it->second;
    auto live = [&] {
        auto found = soundDict.find(id);
        return found != soundDict.end() && found->second == source;
    };
    while (source && source->isPlaying()) {
        co_await kx::NextFrame{};
        if (!live()) co_return;  // freed when its source was taken for another sound
    }
    soundDict.erase(id);
    // Comparing the id keeps an entry that belongs to another sound on the same source.
    if (auto it = m_soundOnSource.find(source.Weak().lock().get()); it != m_soundOnSource.end() && it->second == id)
        m_soundOnSource.erase(it);
    auto* s = source.get();
    if (!s) {  // destroyed from outside
        DropDeadSources();
        co_return;
    }
    s->clip = {};
    auto pos = std::find(audioSources.begin(), audioSources.end(), source) - audioSources.begin();
    // Positions 0 to 2 stay for reuse, while a source at 3 or above is destroyed once its sound
    // ends. If the source has already left the pool, find gives the end, pos equals the size and
    // nothing is erased.
    if (pos > 2 && pos < static_cast<std::ptrdiff_t>(audioSources.size())) {
        audioSources.erase(audioSources.begin() + pos);
        kx::Destroy(*s);
    }
}

}  // namespace KXCommon
