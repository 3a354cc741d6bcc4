/*
 * Answers what size an object wants by asking the layout elements among its components, and
 * requests a new layout when such values change. The LayoutUtility getters share LayoutProperty,
 * which picks one value by priority; inactive or destroyed components have no say.
 */
#include "platform/ui/layout_element.h"

#include <limits>

#include "platform/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace kx {

void LayoutElementValues::SetDirty() {
    if (!isActiveAndEnabled()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() {
    // Marks directly, since SetDirty returns early for a component that is no longer active and
    // enabled.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}
void LayoutElement::OnTransformParentChanged() { SetDirty(); }

namespace {

bool Counts(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

template <class Get>
float LayoutProperty(const RectTransform& rect, Get get) {
    float value = 0;
    int maxPriority = std::numeric_limits<int>::min();
    for (auto& c : rect.gameObject().components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !Counts(*c)) continue;
        float v = get(*e);
        // A negative value means the element has no opinion, so it cannot hide one of lower
        // priority.
        if (v < 0) continue;
        int priority = e->layoutPriority();
        // The highest priority wins whatever its size, and ties take the larger value: 50 at
        // priority 1 beats 80 at priority 0, but loses to 60 at priority 1. With no candidate the
        // result is 0.
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (priority == maxPriority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // Never below the minimum, so callers can interpolate from minimum to preferred.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto& c : rect.gameObject().components()) {
        auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get());
        // One active component asking to be ignored is enough; priorities play no part here.
        if (i && Counts(*c) && i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace kx
