// A scroll view: a content rectangle moved inside a viewport, with a normalised position
// (x 0 left to 1 right, y 1 top to 0 bottom). Without a viewport its own rectangle is the view.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/rect_transform.h"

namespace kx {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;

    // The rectangle the content is seen through: the viewport, else this object's own.
    RectTransform* viewRect() const;
    Vector2 normalizedPosition() const { return m_NormalizedPosition; }
    void SetNormalizedPosition(Vector2 value) { m_NormalizedPosition = value; }

private:
    Vector2 m_NormalizedPosition{0, 1};
};

}  // namespace kx
