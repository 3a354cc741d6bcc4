// A rectangle filled with a sprite (named) or a plain colour.
#pragma once

#include <string>

#include "platform/ui/maskable_graphic.h"

namespace kx {

class Image : public MaskableGraphic {
public:
    std::string sprite;
    float fillAmount = 1;
};

}  // namespace kx
