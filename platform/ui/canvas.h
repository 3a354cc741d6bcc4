// The root of a UI tree: its rect transform covers the screen, and canvases are drawn (and hit
// tested) in ascending sorting order, then in creation order.
#pragma once

#include "platform/component.h"

namespace kx {

class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace kx
