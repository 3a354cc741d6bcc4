/*
 * Holds texture pixels and fills them from PNG or JPEG bytes. LoadImage checks the signature, the
 * file size, the PNG chunk lengths and the size in the header before it decodes, and writes to the
 * texture only once decoding has worked.
 */
#include "platform/texture.h"

#include <algorithm>
#include <climits>

#include <stb/stb_image.h>

namespace kx {

namespace {

bool IsPngOrJpeg(std::span<const uint8_t> b) {
    static constexpr uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= sizeof png && std::equal(std::begin(png), std::end(png), b.begin())) return true;
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// The enum values double as bytes per pixel, so a new format needs a value that is its channel
// count.
int Channels(TextureFormat f) { return static_cast<int>(f); }

// stb_image sizes its buffers from the chunk lengths a PNG declares, before it reads them: a few
// bytes claiming a 2 GB chunk would take that much memory. Every chunk up to IEND must fit.
bool PngChunksFit(std::span<const uint8_t> b) {
    // Skips the 8-byte signature. A chunk takes 12 bytes besides its data: length, type and
    // checksum. With a length of 13 the first one moves the position from 8 to 33.
    size_t at = 8;
    // The position never passes the end, because the length check below comes before each advance;
    // the unsigned subtraction therefore cannot wrap.
    while (b.size() - at >= 12) {
        uint32_t length = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
        if (length > b.size() - at - 12) return false;
        bool end = std::equal(b.begin() + at + 4, b.begin() + at + 8, "IEND");
        at += 12 + size_t(length);
        if (end) return true;
    }
    // Without IEND, the chunks must end exactly at the last byte.
    return at == b.size();
}

// Two bytes are enough here, since LoadImage has already matched a full signature.
bool IsPng(std::span<const uint8_t> b) { return b.size() >= 8 && b[0] == 0x89 && b[1] == 'P'; }

std::string DecodeFailure() {
    const char* why = stbi_failure_reason();
    return why && *why ? why : "the image cannot be decoded";
}

}  // namespace

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : m_format(format), m_mipChain(mipChain), m_pixels(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * Channels(format)) {
    width = std::max(w, 0);
    height = std::max(h, 0);
}

Result<void> Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    if (!IsPngOrJpeg(bytes)) return Fail("not a PNG or JPEG image");
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Fail("image file too large");
    if (IsPng(bytes) && !PngChunksFit(bytes)) return Fail("a PNG chunk runs past the end of the file");
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n)) return Fail(DecodeFailure());
    // Tested on the header alone, so an oversized image is refused before its pixels are
    // allocated.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return Fail("image of " + std::to_string(w) + " x " + std::to_string(h) + " exceeds " + std::to_string(kMaxSide));
    int channels = Channels(m_format);
    // Makes stb_image deliver the bottom row first, for this thread only.
    stbi_set_flip_vertically_on_load_thread(1);
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load_from_memory(bytes.data(), len, &w, &h, &n, channels), stbi_image_free);
    if (!data) return Fail(DecodeFailure());
    width = w;
    height = h;
    m_pixels.assign(data.get(), data.get() + static_cast<size_t>(w) * h * channels);
    return {};
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const auto white = std::make_shared<Texture2D>(4, 4, "UnityWhite");
    return white;
}

}  // namespace kx
