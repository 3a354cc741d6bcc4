/*
 * Keeps playback as timestamps: Play notes a start and a length, PlayOneShot an end, and isPlaying
 * compares them with the engine's unscaled clock when asked. UnPause shifts the stored times by
 * the length of the pause. Journal entries carry the serial taken in Awake.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/engine.h"

namespace kx {

namespace {

constexpr double kEpsilon = 1e-6;  // a sound whose end the clock reached within this has ended

double Now() { return Engine::Current().clock().unscaledTime; }

}  // namespace

void AudioSource::Awake() { m_serial = Engine::Current().audio().NextSourceSerial(); }

void AudioSource::Record(AudioEventKind kind, const AudioClip* which, float volume) const {
    Engine::Current().audio().Record({kind, m_serial, which ? which->name : std::string(), volume, m_mute, loop, Now()});
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    Record(AudioEventKind::Volume, clip.get(), m_volume);
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    Record(AudioEventKind::Mute, clip.get(), m_volume);
}

bool AudioSource::isPlaying() const {
    if (m_paused) return false;
    double now = Now();
    // A looping clip ignores its end but still needs a positive length, so an empty one never
    // counts as playing.
    if (m_playing && m_length > 0 && (loop || now < m_start + m_length - kEpsilon)) return true;
    return std::any_of(m_oneShotEnds.begin(), m_oneShotEnds.end(), [now](double end) { return now < end - kEpsilon; });
}

void AudioSource::Play() {
    auto* c = clip.get();
    m_paused = false;
    m_playing = c != nullptr;
    m_start = Now();
    // Copied at the start, so assigning another clip later does not move this one's end.
    m_length = c ? c->length() : 0;
    Record(AudioEventKind::Play, c, m_volume);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    auto* c = oneShot.get();
    if (!c) return;
    double now = Now();
    std::erase_if(m_oneShotEnds, [now](double end) { return end <= now; });
    if (c->length() > 0) m_oneShotEnds.push_back(now + c->length());
    Record(AudioEventKind::PlayOneShot, c, m_volume * volumeScale);
}

void AudioSource::Pause() {
    // A repeated Pause keeps the first time, so UnPause adds back the whole pause.
    if (!m_paused) m_pausedAt = Now();
    m_paused = true;
    Record(AudioEventKind::Pause, clip.get(), m_volume);
}

void AudioSource::UnPause() {
    if (m_paused) {
        double held = Now() - m_pausedAt;
        m_start += held;
        // A one-shot due to end at 0.5, paused at 0.4 and resumed at 1.4, now ends at 1.5: still
        // 0.1 s left.
        for (double& end : m_oneShotEnds) end += held;
    }
    m_paused = false;
    Record(AudioEventKind::UnPause, clip.get(), m_volume);
}

void AudioSource::Stop() {
    m_playing = false;
    m_paused = false;
    m_oneShotEnds.clear();
    Record(AudioEventKind::Stop, clip.get(), m_volume);
}

}  // namespace kx
