// The transform of UI objects: anchors in the parent's rectangle, a pivot, an anchored position
// and a size delta, from which the local and canvas-space rectangles are computed. Canvas space
// has its origin at the bottom left of the screen; rotation and scale do not move the rectangles.
#pragma once

#include "platform/math.h"
#include "platform/transform.h"

namespace kx {

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretch over the whole parent with zero offsets.
    void StretchToParent();

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The rectangle in canvas space. A rect transform that carries a Canvas covers the screen.
    Rect WorldRect() const;
    Vector2 PivotWorldPosition() const;

    void CopyTo(Transform& other) const override;
};

}  // namespace kx
