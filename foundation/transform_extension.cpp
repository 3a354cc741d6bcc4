/*
 * Rewrites local placement, anchors and offsets directly on the transform passed in, and derives
 * sizes and scroll distances from its current rectangle. Parenting goes through the plain reset
 * afterwards, so the placement kept by the parent change is overwritten. Nothing is stored between
 * calls.
 */
#include "foundation/transform_extension.h"

#include <cmath>

namespace KXCommon {

void TransformExtension::Reset(kx::Transform& transform) {
    transform.SetLocalRotation(kx::Quaternion::identity());
    transform.localPosition = {};
    transform.localScale = {1, 1, 1};
}

void TransformExtension::SetParentAndReset(kx::Transform& transform, kx::Transform* parent) {
    transform.SetParent(parent, true);
    Reset(transform);
}

void TransformExtension::ToFull(kx::RectTransform& transform) {
    transform.anchorMin = {0, 0};
    transform.anchorMax = {1, 1};
    transform.SetOffsetMin({0, 0});
    transform.SetOffsetMax({0, 0});
}

// The position shifts by the size times the pivot change: 200 x 100 going from (0.5, 0.5) to (0,
// 0) moves by (-100, -50). Size and old pivot are read before either is overwritten.
void TransformExtension::MovePivot(kx::RectTransform& transform, kx::Vector2 pivot) {
    kx::Rect r = transform.rect();
    kx::Vector2 old = transform.pivot;
    kx::Vector3 p = transform.position();
    transform.SetPosition({p.x + r.width * (pivot.x - old.x), p.y + r.height * (pivot.y - old.y), 0});
    transform.pivot = pivot;
}

void TransformExtension::SetBottomOffset(kx::RectTransform& transform, float distance) {
    transform.SetOffsetMin({transform.offsetMin().x, distance});
}

kx::Vector2 TransformExtension::LocalSize(const kx::RectTransform& transform) {
    auto corners = transform.GetLocalCorners();
    return {std::fabs(corners[0].x - corners[2].x), std::fabs(corners[0].y - corners[1].y)};
}

// The vertical position is 1 at the top, hence the flip: 1000 high in a 400 view at 0.25 gives
// 0.75 * 600 = 450. Taking the maximum with 0 last turns a negative overhang into 0.
kx::Vector2 TransformExtension::CalcScrollPostion(const kx::ScrollRect& scrollView) {
    auto* content = scrollView.content.get();
    auto* view = scrollView.viewRect();
    if (!content || !view) return {};
    kx::Rect c = content->rect(), v = view->rect();
    float ew = c.width - v.width, eh = c.height - v.height;
    kx::Vector2 n = scrollView.normalizedPosition();
    return {std::max(std::min(ew, n.x * ew), 0.f), std::max(std::min(eh, (1 - n.y) * eh), 0.f)};
}

}  // namespace KXCommon
