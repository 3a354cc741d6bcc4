#include "platform/ui/graphic.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kx {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Graphic::Raycast(Vector2 p) const {
    auto* rt = rectTransform();
    return rt && rt->WorldRect().Contains(p);
}

}  // namespace kx
