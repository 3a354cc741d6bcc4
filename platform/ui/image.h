// A rectangle filled with a sprite or a plain colour.
#pragma once

#include <string>

#include "platform/sprite.h"
#include "platform/ui/maskable_graphic.h"

namespace kx {

class Image : public MaskableGraphic {
public:
    std::shared_ptr<Sprite> sprite;  // a template names it
    float fillAmount = 1;
};

}  // namespace kx
