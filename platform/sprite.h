// A sprite: a rectangle of a texture in pixels, the transparent border the sprite system trimmed
// (padding: left, bottom, right, top in pixels), the outer texture coordinates of the rectangle
// and how many pixels make one unit; a pivot (0 to 1 of the rectangle), the extrusion and mesh kind
// of sprites made at run time.
#pragma once

#include <cstdint>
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

enum class SpriteMeshType { FullRect = 0, Tight = 1 };

class Sprite : public EngineAsset {
public:
    // A sprite over rect of texture (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {}, float pixelsPerUnit = 100,
                                          SpritePadding padding = {});

    // The sprite a template names (no texture in this headless engine), one per name.
    static std::shared_ptr<Sprite> FromName(const std::string& name);

    std::shared_ptr<Texture2D> texture;
    Rect rect;
    SpritePadding padding;
    UVRect outerUV;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    uint32_t extrude = 0;
    SpriteMeshType meshType = SpriteMeshType::Tight;
};

}  // namespace kx
