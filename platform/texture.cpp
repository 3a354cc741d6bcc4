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

int Channels(TextureFormat f) { return static_cast<int>(f); }

}  // namespace

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mipChain)
    : m_format(format), m_mipChain(mipChain), m_pixels(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * Channels(format)) {
    width = std::max(w, 0);
    height = std::max(h, 0);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!IsPngOrJpeg(bytes)) return fail("not a PNG or JPEG image");
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("image file too large");
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n)) return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail("image of " + std::to_string(w) + " x " + std::to_string(h) + " exceeds " + std::to_string(kMaxSide));
    int channels = Channels(m_format);
    stbi_set_flip_vertically_on_load_thread(1);
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load_from_memory(bytes.data(), len, &w, &h, &n, channels), stbi_image_free);
    if (!data) return fail(stbi_failure_reason());
    width = w;
    height = h;
    m_pixels.assign(data.get(), data.get() + static_cast<size_t>(w) * h * channels);
    return true;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const auto white = std::make_shared<Texture2D>(4, 4, "UnityWhite");
    return white;
}

}  // namespace kx
