// A graphic that rectangle masks above it clip and cull.
#pragma once

#include <optional>

#include "platform/ui/graphic.h"

namespace kx {

class MaskableGraphic : public Graphic {
public:
    bool maskable = true;

    // The clip rectangle in canvas space from the masks above; none when unmasked.
    std::optional<Rect> clipRect() const;
    // True when masked and the graphic's rectangle does not overlap the clip rectangle: it is
    // then not drawn.
    bool isCulled() const;
};

}  // namespace kx
