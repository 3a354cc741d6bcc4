// Plays audio clips on the game clock (unscaled time): a clip or one-shot plays for its length
// and then stops by itself; a looping clip plays until stopped. A source holds one assigned clip
// and any number of overlapping one-shots. Every call is written to the engine's audio journal.
#pragma once

#include <vector>

#include "platform/audio_clip.h"
#include "platform/audio_journal.h"
#include "platform/component.h"

namespace kx {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    bool loop = false;

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

    // True while the assigned clip or a one-shot plays (not while paused).
    bool isPlaying() const;
    // Plays the assigned clip from the start; without a clip nothing plays.
    void Play();
    // Plays a clip once over whatever plays, without assigning it; none plays nothing.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();

    uint64_t serial() const { return m_serial; }
    void Awake() override;

private:
    void Record(AudioEventKind kind, const AudioClip* which, float volume) const;

    float m_volume = 1;
    bool m_mute = false;
    bool m_playing = false;   // the assigned clip was started and not stopped
    bool m_paused = false;
    double m_start = 0;       // when the assigned clip started (moved on by pauses)
    double m_length = 0;      // the assigned clip's length when it started
    double m_pausedAt = 0;
    std::vector<double> m_oneShotEnds;
    uint64_t m_serial = 0;
};

}  // namespace kx
