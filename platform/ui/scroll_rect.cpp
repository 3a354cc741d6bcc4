#include "platform/ui/scroll_rect.h"

#include "platform/game_object.h"

namespace kx {

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&gameObject().transform());
}

}  // namespace kx
