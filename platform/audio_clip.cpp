/*
 * Turns sound bytes into a length and a clip asset. Load fetches a resource, passes its bytes to
 * ReadLength and, given a length, makes the clip through Create. ReadLength tries the WAV chunk
 * walk first and falls back to a JSON description.
 */
#include "platform/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/resources.h"

namespace kx {

namespace {

// Little-endian: the last byte is taken first, so 40 1F 00 00 (hex) gives 8000. The caller ensures
// four bytes from at.
uint32_t ReadU32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk the sample bytes.
std::optional<double> WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t byteRate = 0;
    std::optional<uint32_t> dataSize;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = ReadU32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) byteRate = ReadU32(b, body + 8);
        // Clamped to the bytes present, so a cut-off file gets the length of what is left.
        if (id == "data") dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, b.size() - body));
        // Chunks start on even offsets: a 3-byte body is followed by one pad byte its size does
        // not count.
        at = body + size + (size & 1);
        if (at < body) break;  // overflow on a damaged size
    }
    if (!dataSize || byteRate == 0) return std::nullopt;
    return static_cast<double>(*dataSize) / byteRate;
}

}  // namespace

Ref<AudioClip> AudioClip::Create(std::string name, double lengthSeconds) {
    return Assets().Create<AudioClip>(std::move(name), lengthSeconds);
}

std::optional<double> AudioClip::ReadLength(std::string_view bytes) {
    if (auto wav = WavLength(bytes)) return wav;
    // With false, a parse error gives a discarded value, which is no object, instead of an
    // exception.
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_object() && j.contains("length") && j["length"].is_number()) return j["length"].get<double>();
    return std::nullopt;
}

Ref<AudioClip> AudioClip::Load(std::string_view path) {
    auto bytes = Resources::LoadBytes(path);
    std::optional<double> length = bytes ? ReadLength(*bytes) : std::nullopt;
    if (!length) {
        Log::Warning("Audio clip " + std::string(path) + (bytes ? " is not a WAV file or clip description." : " not found."));
        return {};
    }
    auto slash = path.find_last_of('/');
    return Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), *length);
}

}  // namespace kx
