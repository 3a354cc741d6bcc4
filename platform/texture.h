// Textures of the headless renderer: a size and a name, no pixels are drawn. The default white
// texture is what graphics without a texture of their own draw with.
#pragma once

#include <memory>
#include <string>

namespace kx {

class Texture {
public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
    std::string name;
};

class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int w, int h, std::string n = {}) { width = w, height = h, name = std::move(n); }
    // One process-wide 4 x 4 white texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();
};

}  // namespace kx
