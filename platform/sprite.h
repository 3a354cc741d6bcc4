// A sprite: a rectangle of a texture in pixels, the transparent border the sprite system trimmed
// (padding: left, bottom, right, top in pixels), the outer texture coordinates of the rectangle
// and how many pixels make one unit.
#pragma once

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/texture.h"

namespace kx {

struct SpritePadding {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const SpritePadding&, const SpritePadding&) = default;
};

// Texture coordinates of a rectangle: (uMin, vMin) to (uMax, vMax).
struct UVRect {
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    friend bool operator==(const UVRect&, const UVRect&) = default;
};

class Sprite {
public:
    // A sprite over rect of texture (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {}, float pixelsPerUnit = 100,
                                          SpritePadding padding = {});

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    SpritePadding padding;
    UVRect outerUV;
    float pixelsPerUnit = 100;
};

}  // namespace kx
