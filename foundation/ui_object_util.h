// Creating UI objects and parenting them aligned to their new parent (zero anchored position
// and depth, identity rotation, unit scale). Stateless.
#pragma once

#include <string>

#include "platform/game_object.h"

namespace KXCommon {

class UIObjectUtil {
public:
    // Parents child under parent without keeping its world placement, then aligns it; a
    // missing parent does nothing.
    static void SetParentAndAlign(kx::GameObject& child, kx::GameObject* parent);
    // A new object with a rectangle transform, aligned under parent (left at the root without one).
    static kx::Ref<kx::GameObject> CreateUIObject(std::string name, kx::GameObject* parent);
};

}  // namespace KXCommon
