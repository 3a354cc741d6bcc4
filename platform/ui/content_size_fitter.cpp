/*
 * Resizes a rectangle to its layout size by asking the layout rebuilder for a pass, which reaches
 * Fit once per axis. Setters request a rebuild only while the component is active and enabled, but
 * the dirty flag is raised regardless, so LateUpdate can catch up later.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace kx {

void ContentSizeFitter::SetHorizontalFit(FitMode v) {
    if (v == m_HorizontalFit) return;
    m_HorizontalFit = v;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode v) {
    if (v == m_VerticalFit) return;
    m_VerticalFit = v;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    m_dirty = true;
    if (auto* r = dynamic_cast<RectTransform*>(&transform()); r && isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(*r);
}

void ContentSizeFitter::OnEnable() {
    if (auto* r = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

void ContentSizeFitter::OnDisable() { m_dirty = true; }

void ContentSizeFitter::LateUpdate() {
    auto* r = dynamic_cast<RectTransform*>(&transform());
    // The flag is not cleared here but through Arranged; until that is called, each LateUpdate
    // rebuilds again.
    if (r && m_dirty) LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    auto* r = dynamic_cast<RectTransform*>(&transform());
    if (mode == FitMode::Unconstrained || !r) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
    // The size along axis, whatever the anchors: the size delta holds what the anchors do not.
    Rect rc = r->rect();
    // Adding the difference works for stretched anchors too: at width 200 with delta 0, a wanted
    // 120 gives delta -80.
    float current = axis == 0 ? rc.width : rc.height;
    if (axis == 0)
        r->sizeDelta.x += size - current;
    else
        r->sizeDelta.y += size - current;
}

}  // namespace kx
