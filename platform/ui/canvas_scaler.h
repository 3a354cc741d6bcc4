// Scales a root canvas with the screen: the canvas keeps the reference resolution on the axis
// that would otherwise overflow and expands on the other, so canvas units per pixel are
// rx / W when rx / ry > W / H, else ry / H.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace kx {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{800, 600};

    // Canvas units per screen pixel for a screen of width x height pixels.
    float PixelsToCanvasScale(float width, float height) const;
    float PixelsToCanvasScale() const;
};

}  // namespace kx
