// The root of a UI tree. A root canvas (one without a canvas above it) covers the screen in
// canvas units; canvases are drawn (and hit tested) in ascending sorting order, then in
// creation order.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace kx {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    float referencePixelsPerUnit = 100;

    bool isRootCanvas() const;
    // The outermost canvas on this object or above it.
    Canvas& rootCanvas();
    // Canvas units per screen pixel: the root's scaler's, or 1 without a scaler.
    float PixelsToCanvasScale() const;
    // The screen in canvas units, from (0, 0).
    Rect ScreenRect() const;

    // The first active root canvas in creation order; null when there is none.
    static Canvas* FindRootCanvas();
};

}  // namespace kx
