// The layout pass: finds the root of a layout (the topmost parent carrying an active layout
// group), computes layout input bottom-up and arranges top-down, widths before heights, and
// tells each rectangle whose size changed (OnRectTransformDimensionsChange).
#pragma once

namespace kx {

class RectTransform;

struct LayoutRebuilder {
    // Marks the layout that rect belongs to; it is rebuilt in the late update of the frame.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout that rect belongs to now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The topmost parent of rect (or rect) whose parent carries no active layout group.
    static RectTransform& LayoutRoot(RectTransform& rect);
};

}  // namespace kx
