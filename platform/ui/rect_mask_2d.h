// A rectangle mask: maskable graphics below it are clipped to its rectangle (to the overlap of
// every enabled mask above them), culled when they lie wholly outside, and hit tests of any
// graphic below it count only inside.
#pragma once

#include <optional>

#include "platform/component.h"
#include "platform/math.h"

namespace kx {

class GameObject;

class RectMask2D : public Component {
public:
    // The mask's rectangle in canvas space.
    Rect canvasRect() const;
    // The overlap of the enabled masks on object and above it; none without a mask.
    static std::optional<Rect> ClipRectFor(const GameObject& object);
    // True when canvasPoint lies inside every enabled mask on object and above it.
    static bool IsVisibleAt(const GameObject& object, Vector2 canvasPoint);
};

}  // namespace kx
