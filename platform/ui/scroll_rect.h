// A scroll view: moves a content rectangle behind a viewport (its own rectangle when it has
// none). The normalised position runs x 0 (left edge shown) to 1 (right edge), y 1 (top) to
// 0 (bottom); setting it moves the content, clamped to 0..1, and raises onValueChanged at once
// when the position changed. An axis whose content is no larger than the viewport stays put.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui/rect_transform.h"

namespace kx {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // The viewport's rectangle: the configured viewport, else this object's own.
    RectTransform* viewRect() const;

private:
    float Position(int axis) const;
    void Move(int axis, float value);
};

}  // namespace kx
