/*
 * Asks the rectangle masks above a graphic for their common clip and reports the graphic as culled
 * when its own rectangle misses it.
 */
#include "platform/ui/maskable_graphic.h"

#include "platform/game_object.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace kx {

std::optional<Rect> MaskableGraphic::clipRect() const {
    if (!maskable) return std::nullopt;
    return RectMask2D::ClipRectFor(gameObject());
}

bool MaskableGraphic::isCulled() const {
    auto clip = clipRect();
    auto* rt = rectTransform();
    if (!clip || !rt) return false;
    Rect r = rt->WorldRect();
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    bool overlaps = r.xMax() > clip->x && r.x < clip->xMax() && r.yMax() > clip->y && r.y < clip->yMax();
    return !overlaps;
}

}  // namespace kx
