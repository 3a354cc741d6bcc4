// A sound asset with a length in seconds. Loaded from a resource holding a WAV file (the length
// comes from its header) or a JSON description {"length": seconds}; nothing plays samples here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine_asset.h"

namespace kx {

class AudioClip : public EngineAsset {
public:
    AudioClip(std::string clipName, double lengthSeconds) : m_length(lengthSeconds > 0 ? lengthSeconds : 0) {
        name = std::move(clipName);
    }
    double length() const { return m_length; }

    static Ref<AudioClip> Create(std::string name, double lengthSeconds);
    // The length of a WAV file or JSON clip description; none when the bytes are neither.
    static std::optional<double> ReadLength(std::string_view bytes);
    // A new clip from the named resource; none (with a warning) when it is missing or unreadable.
    static Ref<AudioClip> Load(std::string_view path);

private:
    double m_length;
};

}  // namespace kx
