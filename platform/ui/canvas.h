// The root of a UI tree. A root canvas (one without a canvas above it) covers the screen in
// canvas units; canvases are drawn (and hit tested) in ascending sorting order, then in
// creation order.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace kx {

class CanvasScaler;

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

private:
    // The root's scaler (null without one), kept while the structure version stays.
    const CanvasScaler* RootScaler() const {
        if (m_rootScalerVersion != StructureVersion()) ReadRootScaler();
        return m_rootScaler;
    }
    void ReadRootScaler() const;
    mutable const CanvasScaler* m_rootScaler = nullptr;
    mutable uint64_t m_rootScalerVersion = 0;
};

}  // namespace kx
