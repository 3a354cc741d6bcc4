// What the engine's audio sources did, in order: every play, one-shot, pause, resume, stop,
// volume and mute change, with the time it happened, so tests can read what was heard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

enum class AudioEventKind { Play, PlayOneShot, Pause, UnPause, Stop, Volume, Mute };

struct AudioEvent {
    AudioEventKind kind;
    uint64_t source = 0;   // the source's serial number (AudioSource::serial)
    std::string clip;      // the clip's name, empty without one
    float volume = 1;      // the source's volume at the time (times the one-shot's scale)
    bool mute = false;
    bool loop = false;
    double time = 0;       // unscaled game time
};

class AudioJournal {
public:
    void Record(AudioEvent event) {
        if (m_recording) m_events.push_back(std::move(event));
    }
    const std::vector<AudioEvent>& events() const { return m_events; }
    void Clear() { m_events.clear(); }
    // Off: nothing is recorded (benchmarks).
    void SetRecording(bool on) { m_recording = on; }

    // Serial numbers of audio sources, from 1; also counts the sources ever created.
    uint64_t NextSourceSerial() { return ++m_sources; }
    uint64_t sourcesCreated() const { return m_sources; }

private:
    std::vector<AudioEvent> m_events;
    uint64_t m_sources = 0;
    bool m_recording = true;
};

}  // namespace kx
