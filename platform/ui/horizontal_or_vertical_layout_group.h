// Layout groups that line their children up along one axis, with spacing, optional control of
// the children's sizes and optional expansion into the free space.
#pragma once

#include "platform/ui/layout_group.h"

namespace kx {

// Holds the settings and the arithmetic shared by rows and columns; the two classes below only
// choose the axis and direction for each pass.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float v) { Set(m_Spacing, v); }
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool v) { Set(m_ChildControlWidth, v); }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool v) { Set(m_ChildControlHeight, v); }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { Set(m_ChildForceExpandWidth, v); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { Set(m_ChildForceExpandHeight, v); }

    float m_Spacing = 0;
    bool m_ChildControlWidth = true, m_ChildControlHeight = true;
    // Expansion gives each child a flexible weight of at least 1, so by default spare room is
    // shared out even among children that ask for none.
    bool m_ChildForceExpandWidth = true, m_ChildForceExpandHeight = true;

protected:
    // axis is 0 for width and 1 for height; isVertical is the direction of the line. Together they
    // tell whether children are added up or overlaid.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // The base pass runs before the children are measured. The vertical pass has no such call,
        // so the horizontal one must come first.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Differs from the row only in passing true, which makes height the summed axis and width the one
// where the largest child counts.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace kx
