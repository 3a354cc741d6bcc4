// Base of the layout groups that arrange the children of their rectangle: padding, child
// alignment, the children taking part (active, not ignoring layout), and the computed totals
// the group offers as a layout element itself. One group per object: a second one destroys
// itself with a warning. Enabling a group arranges its children at once; later changes of its
// settings, its children or its size are arranged in the late update.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_types.h"

namespace kx {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(RectOffset value) { Set(m_Padding, value); }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { Set(m_ChildAlignment, value); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    // The children arranged by the last layout pass, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    RectTransform& rectTransform() const;
    void SetDirty();
    // For the layout pass: mark without climbing, and note what was arranged.
    void MarkDirtyFlag() { m_dirty = true; }
    void Arranged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

protected:
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    // Where a block of the given size (padding excluded) starts along axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places child from the top left of this rectangle: pos from the left (axis 0) or the top.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;

private:
    void CollectChildren(std::vector<RectTransform*>& out) const;

    std::vector<RectTransform*> m_rectChildren;
    std::vector<RectTransform*> m_scan;  // reused by the late update's change check
    Vector2 m_arrangedSize{-1, -1};
    bool m_dirty = true;
    bool m_refused = false;
    float m_totalMin[2] = {0, 0}, m_totalPreferred[2] = {0, 0}, m_totalFlexible[2] = {0, 0};
};

}  // namespace kx
