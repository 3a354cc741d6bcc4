// Textures of the headless renderer: a size, a name and the decoded pixels; nothing is drawn.
// A texture decodes PNG or JPEG bytes (stb_image) and reports a failed decode. The default white
// texture is what graphics without a texture of their own draw with.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine_asset.h"
#include "platform/result.h"

namespace kx {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public EngineAsset {
public:
    int width = 0;
    int height = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
};

class Texture2D : public Texture {
public:
    // Images wider or higher than this are refused rather than decoded.
    static constexpr int kMaxSide = 8192;

    Texture2D() = default;
    Texture2D(int w, int h, std::string n = {}) { width = w, height = h, name = std::move(n); }
    Texture2D(int w, int h, TextureFormat format, bool mipChain);
    // One process-wide 4 x 4 white texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

    TextureFormat format() const { return m_format; }
    bool mipChain() const { return m_mipChain; }
    // Rows from the bottom, as the engine stores them.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    // Replaces size and pixels with the decoded PNG or JPEG image. Fails with the reason when
    // the bytes are not a whole image of those kinds; the texture is then unchanged.
    Result<void> LoadImage(std::span<const uint8_t> bytes);

private:
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    std::vector<uint8_t> m_pixels;
};

}  // namespace kx
