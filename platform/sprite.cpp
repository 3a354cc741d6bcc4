/*
 * Makes sprites in two ways: FromName asks the asset store under a prefixed key and builds one
 * with just a name, Create builds a new one from a texture and a pixel rectangle.
 */
#include "platform/sprite.h"

namespace kx {

std::shared_ptr<Sprite> Sprite::FromName(const std::string& name) {
    return Assets()
        .Named<Sprite>("sprite:" + name,
                       [&] {
                           auto s = std::make_shared<Sprite>();
                           s->name = name;
                           return Assets().Adopt(s);
                       })
        .lock();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, float pixelsPerUnit,
                                       SpritePadding padding) {
    auto s = std::make_shared<Sprite>();
    float tw = texture ? static_cast<float>(texture->width) : 0, th = texture ? static_cast<float>(texture->height) : 0;
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, tw, th};
    s->name = texture ? texture->name : std::string();
    s->texture = std::move(texture);
    s->rect = rect;
    s->padding = padding;
    s->pixelsPerUnit = pixelsPerUnit;
    // In a 64 x 32 texture, rect {16, 0, 16, 32} gives u 0.25 to 0.5 and v 0 to 1. Without a
    // texture size the default 0 to 1 stays, which avoids dividing by zero.
    if (tw > 0 && th > 0) s->outerUV = {rect.x / tw, rect.y / th, rect.xMax() / tw, rect.yMax() / th};
    return s;
}

}  // namespace kx
