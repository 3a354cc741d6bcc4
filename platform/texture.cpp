#include "platform/texture.h"

namespace kx {

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const auto white = std::make_shared<Texture2D>(4, 4, "UnityWhite");
    return white;
}

}  // namespace kx
