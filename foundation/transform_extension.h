// Helpers on transforms and rectangle transforms used by the UI framework and the game code:
// resets, single coordinates, stretching, pivot moves, local sizes, scroll offsets and
// component searches. Stateless.
#pragma once

#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace KXCommon {

class TransformExtension {
public:
    // Identity rotation, zero position, unit scale (all local).
    static void Reset(kx::Transform& transform);
    // Parents it keeping its world placement during the change, then resets it.
    static void SetParentAndReset(kx::Transform& transform, kx::Transform* parent);

    static float GetLocalPosX(const kx::Transform& transform) { return transform.localPosition.x; }
    static float GetLocalPosY(const kx::Transform& transform) { return transform.localPosition.y; }
    static float GetLocalPosZ(const kx::Transform& transform) { return transform.localPosition.z; }
    static void SetLocalPosX(kx::Transform& transform, float x) { transform.localPosition.x = x; }
    static void SetLocalPosY(kx::Transform& transform, float y) { transform.localPosition.y = y; }
    static void SetLocalPosZ(kx::Transform& transform, float z) { transform.localPosition.z = z; }

    // Stretches over the parent: anchors (0, 0) to (1, 1), both offsets zero.
    static void ToFull(kx::RectTransform& transform);
    // Anchored position zero; anchors unchanged.
    static void ToCenter(kx::RectTransform& transform) { transform.SetAnchoredPosition({}); }
    // Moves the pivot without moving the rectangle; the world depth becomes 0.
    static void MovePivot(kx::RectTransform& transform, kx::Vector2 pivot);
    static void SetBottomOffset(kx::RectTransform& transform, float distance);
    // Width and height taken from the four local corners.
    static kx::Vector2 LocalSize(const kx::RectTransform& transform);
    // How far the content is scrolled from its left and top edge; 0 where it fits the view.
    static kx::Vector2 CalcScrollPostion(const kx::ScrollRect& scrollView);

    // The T components of the object and its descendants (inactive ones when asked), in the
    // engine's order, whose object carries the tag.
    template <class T>
    static std::vector<kx::Ref<T>> GetComponentsInChildrenByTag(const kx::Component& component, std::string_view tag,
                                                                bool includeInactive = false) {
        auto all = component.gameObject().GetComponentsInChildren<T>(includeInactive);
        std::erase_if(all, [tag](const kx::Ref<T>& c) { return !c->gameObject().CompareTag(tag); });
        return all;
    }

    // The T component of the transform's object, added when it has none.
    template <class T>
    static kx::Ref<T> GetOrAddComponent(const kx::Transform& transform) {
        if (auto c = transform.gameObject().GetComponent<T>()) return c;
        return transform.gameObject().AddComponent<T>();
    }
};

}  // namespace KXCommon
