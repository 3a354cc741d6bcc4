// Base of everything drawn on a canvas: colour, an optional material name and whether it
// takes part in hit tests.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace kx {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string material;  // empty: the default material
    bool raycastTarget = true;

    void SetColor(Color value) { color = value; }

    RectTransform* rectTransform() const;
    // True when screenPoint lies inside the graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
};

}  // namespace kx
