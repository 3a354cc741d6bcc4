/*
 * Climbs from an object to the top of its tree and intersects the enabled masks it meets, for
 * clipping and for point tests.
 */
#include "platform/ui/rect_mask_2d.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kx {

Rect RectMask2D::canvasRect() const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return rt ? rt->WorldRect() : Rect{};
}

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& m : o->GetComponents<RectMask2D>()) {
            if (!m->isActiveAndEnabled()) continue;
            Rect r = m->canvasRect();
            if (!clip) {
                clip = r;
                continue;
            }
            float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
            float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
            // Masks that do not meet give size 0, not a negative one: spans 0 to 50 and 80 to 100
            // give x0 = 80, x1 = 50, width 0. This empty clip differs from no clip.
            clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
    return clip;
}

bool RectMask2D::IsVisibleAt(const GameObject& object, Vector2 p) {
    auto clip = ClipRectFor(object);
    return !clip || clip->Contains(p);
}

}  // namespace kx
