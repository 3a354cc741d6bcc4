/*
 * Sizes and places children in a grid of equal cells. The two input passes work out how many
 * columns and rows are needed and report the sizes; the two layout passes then set the children.
 * The horizontal layout pass fixes only anchors and cell size, and the vertical one positions both
 * axes, because the cell counts can depend on the final width and height.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace kx {

namespace {

// Rounds up for n of 0 or more: 7 children in 3 columns need 2 + 1 = 3 rows. d must not be 0,
// which SetConstraintCount ensures by keeping the count at 1 or more.
int CeilDiv(int n, int d) { return n / d + (n % d > 0 ? 1 : 0); }

// How many cells fit along an axis of the given inner length; at least 1.
int Fitting(float length, float cell, float spacing) {
    // Cells that take no room would divide by zero or less; INT_MAX stands for no limit.
    if (cell + spacing <= 0) return INT_MAX;
    // A row of k cells has k - 1 gaps, so one spacing is added to the length: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps float error from losing an
    // exact fit.
    return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, m_ConstraintCount);
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(m_Padding.horizontal());
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minRows = CeilDiv(n, m_ConstraintCount);
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // The row count follows from the current width, so the width has to be settled before this
        // pass.
        float width = rectTransform().rect().width;
        int columns = Fitting(width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        minRows = columns == INT_MAX ? 1 : CeilDiv(n, columns);
    }
    float height = static_cast<float>(m_Padding.vertical()) + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        for (auto* child : children) {
            child->anchorMin = child->anchorMax = {0, 1};
            child->sizeDelta = m_CellSize;
        }
        return;
    }
    // With no children the clamps below would have an upper bound under 1, which std::clamp does
    // not allow.
    if (n == 0) return;
    Rect r = rectTransform().rect();
    int countX = 1, countY = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        countX = m_ConstraintCount;
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        countY = m_ConstraintCount;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        countX = Fitting(r.width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        countY = Fitting(r.height - static_cast<float>(m_Padding.vertical()), m_CellSize.y, m_Spacing.y);
    }
    int cornerX = static_cast<int>(m_StartCorner) % 2, cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_StartAxis == GridAxis::Horizontal) {
        perMainAxis = countX;
        // Counts only cells in use, so alignment works on the real block: 2 children with room for
        // 5 columns take 2.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMainAxis));
    }
    float requiredX = actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x;
    float requiredY = actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y;
    float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        int x = m_StartAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_StartAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the column for a start corner on the opposite side: with 3 columns, 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, startX + (m_CellSize.x + m_Spacing.x) * x, m_CellSize.x);
        SetChildAlongAxis(*children[i], 1, startY + (m_CellSize.y + m_Spacing.y) * y, m_CellSize.y);
    }
}

}  // namespace kx
