// Plays one music track and any number of overlapping sounds on a pool of audio sources on its
// own object. Position 0 is the music source, 1 and up the sound sources; each sound gets an id
// (from 1) that stops it, and a per-sound routine frees the id once the sound has ended.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/audio_source.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace KXCommon {

class AudioPlayerImpl : public kx::Component {
public:
    float m_MusicVolume = 0.3f;
    float m_SoundVolume = 1.0f;
    bool m_Mute = false;
    bool m_MusicMute = false;
    bool m_SoundMute = false;
    bool m_MusicLoop = true;
    int m_PrstSourceCount = 3;

    std::vector<kx::Ref<kx::AudioSource>> audioSources;
    std::unordered_map<int, kx::Ref<kx::AudioSource>> soundDict;
    int soundId = 0;

    // Fills the pool and applies volumes and mutes; call once before use.
    void Init();

    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    bool MusicMute() const { return m_MusicMute; }
    void SetMusicMute(bool mute);
    bool SoundMute() const { return m_SoundMute; }
    void SetSoundMute(bool mute);
    bool MusicLoop() const { return m_MusicLoop; }
    void SetMusicLoop(bool loop);
    float MusicVolume() const { return m_MusicVolume; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return m_SoundVolume; }
    void SetSoundVolume(float volume);

    bool MusicIsPlaying() const;
    void PlayMusic(const kx::Ref<kx::AudioClip>& clip);
    void PauseMusic();
    void UnPauseMusic();
    // Stops the music and clears its clip.
    void StopMusic();

    // Plays the clip once on an idle sound source; gives the sound's id.
    int PlaySoundOneShot(const kx::Ref<kx::AudioClip>& clip);
    // Assigns the clip to an idle sound source and plays it; a looping sound plays until stopped.
    int PlaySound(const kx::Ref<kx::AudioClip>& clip, bool loop = false);
    // Stops the sound's source while the id is live; other ids do nothing.
    void StopSound(int id);

private:
    kx::AudioSource* MusicSource() const;
    void ApplyMusicSettings();
    void ApplySoundSettings();
    bool SoundMuted() const { return m_Mute || m_SoundMute; }
    // The first sound source not playing, else a new one; ids still on it are freed.
    kx::AudioSource& TakeIdleSoundSource();
    int StartSound(kx::AudioSource& source);
    kx::Routine WatchSoundEnd(int id);
    void DropDeadSources();

    // The live id on each source (the reverse of soundDict), so taking a source frees its old id at once.
    std::unordered_map<const kx::AudioSource*, int> m_soundOnSource;
};

}  // namespace KXCommon
