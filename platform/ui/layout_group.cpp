/*
 * Keeps a group's arrangement in step with its children and its own size. During a rebuild the
 * children taking part are collected, totals are stored per axis, and children are placed through
 * the helpers here. Arranged() then records the child list and size. LateUpdate compares the
 * current state with that record and starts a new rebuild when the dirty flag is set or something
 * differs.
 */
#include "platform/ui/layout_group.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace kx {

RectTransform& LayoutGroup::rectTransform() const { return static_cast<RectTransform&>(transform()); }

void LayoutGroup::Awake() {
    for (auto& c : gameObject().components()) {
        auto* other = dynamic_cast<LayoutGroup*>(c.get());
        if (other && other != this && !other->IsDestroyed()) {
            Log::Warning("Only one layout group per object: " + gameObject().name() + " keeps its first", &gameObject());
            // Set before Destroy so that OnEnable and OnDisable of the refused group leave the
            // first group's layout alone.
            m_refused = true;
            Destroy(*this);
            return;
        }
    }
}

void LayoutGroup::OnEnable() {
    if (m_refused || !dynamic_cast<RectTransform*>(&transform())) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void LayoutGroup::OnDisable() {
    if (m_refused || !dynamic_cast<RectTransform*>(&transform())) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::SetDirty() {
    if (auto* r = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*r);
    m_dirty = true;
}

void LayoutGroup::LateUpdate() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    if (!m_dirty) {
        // Catches changes that called no setter: a child added, removed, reordered, switched off
        // or told to ignore layout. A child's own sizeDelta is not compared.
        CollectChildren(m_scan);
        Rect r = rect->rect();
        m_dirty = m_scan != m_rectChildren || r.width != m_arrangedSize.x || r.height != m_arrangedSize.y;
    }
    if (m_dirty) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void LayoutGroup::Arranged() {
    m_dirty = false;
    CollectChildren(m_rectChildren);
    if (auto* r = dynamic_cast<RectTransform*>(&transform())) m_arrangedSize = {r->rect().width, r->rect().height};
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (auto* child : gameObject().children()) {
        if (!child->activeInHierarchy()) continue;
        auto* r = dynamic_cast<RectTransform*>(&child->transform());
        if (r && !LayoutUtility::IgnoresLayout(*r)) out.push_back(r);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(m_rectChildren); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_ChildAlignment);
    // Relies on the enum running in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives 1 across
    // and 5 / 3 = 1 gives 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    Rect r = rectTransform().rect();
    float available = axis == 0 ? r.width : r.height;
    // Height 300, padding 10 and 2, block 68, middle: surplus 220, start 10 + 110 = 120. A block
    // too large makes the surplus negative.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const {
    // With both anchors at the top left, sizeDelta is the size itself and positions count from
    // that corner.
    child.anchorMin = child.anchorMax = {0, 1};
    Vector2 at = child.anchoredPosition();
    if (axis == 0) {
        child.sizeDelta.x = size;
        at.x = pos + size * child.pivot.x;
    } else {
        child.sizeDelta.y = size;
        // y points up, so the distance down is negated: pos 58, size 20, pivot.y 0.5 gives -68.
        at.y = -pos - size * (1 - child.pivot.y);
    }
    child.SetAnchoredPosition(at);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child.sizeDelta.x : child.sizeDelta.y);
}

}  // namespace kx
