// Layout group that places its children in cells of one size, filling rows or columns first
// from a start corner, with a fixed column or row count or as many as fit.
#pragma once

#include "platform/ui/layout_group.h"

namespace kx {

class GridLayoutGroup : public LayoutGroup {
public:
    GridCorner startCorner() const { return m_StartCorner; }
    void SetStartCorner(GridCorner v) { Set(m_StartCorner, v); }
    GridAxis startAxis() const { return m_StartAxis; }
    void SetStartAxis(GridAxis v) { Set(m_StartAxis, v); }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 v) { Set(m_CellSize, v); }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 v) { Set(m_Spacing, v); }
    GridConstraint constraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint v) { Set(m_Constraint, v); }
    int constraintCount() const { return m_ConstraintCount; }
    // At least 1.
    void SetConstraintCount(int v) { Set(m_ConstraintCount, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    GridCorner m_StartCorner = GridCorner::UpperLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{0, 0};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;

private:
    void SetCellsAlongAxis(int axis);
};

}  // namespace kx
