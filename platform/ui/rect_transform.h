// The transform of UI objects: anchors in the parent's rectangle, a pivot, an anchored position
// and a size delta, from which the local and canvas-space rectangles are computed. Canvas space
// has its origin at the bottom left of the screen. The anchored position and the local position
// are one placement: the local position is the pivot relative to the parent's pivot, the
// anchored position the pivot relative to the anchors' reference point; writing either moves the
// other. The anchored position stays put when the parent's rectangle or the anchors change.
// Local scale scales the canvas-space rectangle about the pivot (and every child's); rect()
// stays unscaled. Rotation does not move the rectangles.
#pragma once

#include <array>
#include <cstdint>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace kx {

class Canvas;

class RectTransform : public Transform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);

    // Corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretch over the whole parent with zero offsets.
    void StretchToParent();

    // The rectangle in local space, relative to the pivot, without scale.
    Rect rect() const;
    // The rectangle's corners in local space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    // The rectangle in canvas space. Only a root canvas covers the screen (in canvas units).
    Rect WorldRect() const;
    Vector2 PivotWorldPosition() const;
    // The product of the local scales of this transform and its parents (x, y).
    Vector2 WorldScale() const;

    // The canvas on this object when it is a root canvas, else null (kept while the structure
    // version stays).
    const Canvas* RootCanvasHere() const;
    // The parent's rect transform, or null (kept likewise).
    const RectTransform* ParentRectTransform() const;

    void CopyTo(Transform& other) const override;

private:
    // The anchors' reference point in the parent's local space (relative to its pivot).
    Vector2 AnchorReference() const;
    void Sync() const;
    void RefreshStructure() const {
        if (m_structureVersion != StructureVersion()) ReadStructure();
    }
    void ReadStructure() const;

    friend void RegisterUiTypes();
    mutable const Canvas* m_rootCanvas = nullptr;
    mutable const RectTransform* m_parentRect = nullptr;
    mutable uint64_t m_structureVersion = 0;
    mutable Vector2 m_anchored{};
    // localPosition (x, y) as last matched: when it differs, localPosition was written since.
    mutable Vector2 m_syncedLocal{};
};

}  // namespace kx
