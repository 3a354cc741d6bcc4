/*
 * Creates objects with a rectangle transform and aligns them under a parent, choosing the
 * alignment by the kind of transform found.
 */
#include "foundation/ui_object_util.h"

#include "platform/ui/rect_transform.h"

namespace KXCommon {

void UIObjectUtil::SetParentAndAlign(kx::GameObject& child, kx::GameObject* parent) {
    if (!parent) return;
    child.SetParent(parent, false);
    auto& t = child.transform();
    if (auto* rt = dynamic_cast<kx::RectTransform*>(&t)) {
        rt->SetAnchoredPosition({});
        // Only the depth is cleared; x and y now follow from the anchors, and zeroing them could
        // undo the anchored position.
        rt->localPosition = {rt->localPosition.x, rt->localPosition.y, 0};
    } else {
        t.localPosition = {};
    }
    t.SetLocalRotation(kx::Quaternion::identity());
    t.localScale = {1, 1, 1};
}

kx::Ref<kx::GameObject> UIObjectUtil::CreateUIObject(std::string name, kx::GameObject* parent) {
    auto go = kx::GameObject::Create(std::move(name));
    // Must come before aligning, so that the rectangle branch is taken.
    go->AddComponent<kx::RectTransform>();
    SetParentAndAlign(*go, parent);
    return go;
}

}  // namespace KXCommon
