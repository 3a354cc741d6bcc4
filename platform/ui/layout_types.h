// Small values shared by the layout groups and their users: where children sit inside a
// rectangle (nine anchors), padding, and the grid's fill axis and constraint.
#pragma once

namespace kx {

enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

}  // namespace kx
