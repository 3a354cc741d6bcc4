/*
 * Computes sizes and positions from anchors, pivot and sizeDelta, asking the parent rectangle in
 * turn until a root canvas supplies the screen size. localPosition and the anchored position
 * describe the same place, and Sync reconciles them before either is used. The links to canvas and
 * parent are cached with the structure version they were read at.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace kx {
namespace {


// The canvas on t's object when it is a root canvas (it then covers the screen).
const Canvas* RootCanvasOn(const RectTransform& t) { return t.RootCanvasHere(); }

}  // namespace

void RectTransform::ReadStructure() const {
    auto c = gameObject().GetComponent<Canvas>();
    // A nested canvas leaves this null, so its rectangle is laid out by anchors like others.
    m_rootCanvas = c && c->isRootCanvas() ? c.get() : nullptr;
    auto* p = gameObject().parent();
    m_parentRect = p ? dynamic_cast<const RectTransform*>(&p->transform()) : nullptr;
    m_structureVersion = StructureVersion();
}

const Canvas* RectTransform::RootCanvasHere() const {
    RefreshStructure();
    return m_rootCanvas;
}

const RectTransform* RectTransform::ParentRectTransform() const {
    RefreshStructure();
    return m_parentRect;
}

// The point between the anchors chosen by the pivot, in the parent's space, whose origin is the
// parent's pivot. Parent 200 by 300 with pivot (0, 1) and both anchors at (0.5, 0.5): (100, -150).
Vector2 RectTransform::AnchorReference() const {
    auto* p = ParentRectTransform();
    if (!p) return {};
    Rect r = p->rect();
    float a0x = r.x + r.width * anchorMin.x, a1x = r.x + r.width * anchorMax.x;
    float a0y = r.y + r.height * anchorMin.y, a1y = r.y + r.height * anchorMax.y;
    return {a0x + (a1x - a0x) * pivot.x, a0y + (a1y - a0y) * pivot.y};
}

void RectTransform::Sync() const {
    auto& self = const_cast<RectTransform&>(*this);
    Vector2 local{localPosition.x, localPosition.y};
    Vector2 ref = AnchorReference();
    // A localPosition that differs from the last synced one was written directly, so the anchored
    // position follows it; otherwise the anchored position holds. Anchored 10 at reference 100 is
    // local 110: writing 120 makes anchored 20, while a reference moved to 150 makes local 160.
    if (local != m_syncedLocal) {
        m_anchored = local - ref;
    } else {
        local = m_anchored + ref;
        self.localPosition.x = local.x;
        self.localPosition.y = local.y;
    }
    m_syncedLocal = local;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_anchored;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    m_anchored = value;
    Vector2 local = value + AnchorReference();
    localPosition.x = local.x;
    localPosition.y = local.y;
    // Without this the next Sync would take the new localPosition for a direct write.
    m_syncedLocal = local;
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 d = value - offsetMin();
    sizeDelta = sizeDelta - d;
    // Keeps the upper right corner in place. Width 100, pivot 0.5, anchored 0: moving the left
    // offset from -50 to -30 gives width 80 and anchored 10, so the right offset stays 50.
    SetAnchoredPosition(anchoredPosition() + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    SetAnchoredPosition(anchoredPosition() + Vector2{d.x * pivot.x, d.y * pivot.y});
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    SetAnchoredPosition({});
}

Rect RectTransform::rect() const {
    RefreshStructure();
    float w, h;
    if (m_rootCanvas) {
        Rect s = m_rootCanvas->ScreenRect();
        w = s.width, h = s.height;
    } else {
        Rect p = m_parentRect ? m_parentRect->rect() : Rect{};
        // Spread anchors add a share of the parent: 200 wide, anchors 0 to 1 and sizeDelta -10
        // give 190. Coinciding anchors leave sizeDelta alone.
        w = p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
        h = p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    }
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::WorldScale() const {
    Vector2 s{1, 1};
    // Stops below the root canvas, whose own localScale is not counted.
    for (const RectTransform* t = this; t && !RootCanvasOn(*t); t = t->ParentRectTransform())
        s = {s.x * t->localScale.x, s.y * t->localScale.y};
    return s;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.y, 0}};
}

Vector2 RectTransform::PivotWorldPosition() const {
    if (auto* canvas = RootCanvasOn(*this)) {
        Rect s = canvas->ScreenRect();
        return {s.width * pivot.x, s.height * pivot.y};
    }
    auto* p = ParentRectTransform();
    if (!p) return anchoredPosition();
    // The parent may have been resized since the last read, so localPosition is brought up to date
    // first.
    Sync();
    Vector2 origin = p->PivotWorldPosition();
    Vector2 scale = p->WorldScale();
    return {origin.x + localPosition.x * scale.x, origin.y + localPosition.y * scale.y};
}

Rect RectTransform::WorldRect() const {
    if (auto* canvas = RootCanvasOn(*this)) return canvas->ScreenRect();
    Rect local = rect();
    Vector2 scale = WorldScale();
    Vector2 at = PivotWorldPosition();
    float w = local.width * scale.x, h = local.height * scale.y;
    Rect r{at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    // A negative scale mirrors the rectangle; x 100 with width -40 becomes x 60 with width 40.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

void RectTransform::CopyTo(Transform& other) const {
    Transform::CopyTo(other);
    if (auto* r = dynamic_cast<RectTransform*>(&other)) {
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->sizeDelta = sizeDelta;
        r->m_anchored = m_anchored;
        // With a stale value here the copy's next Sync would recompute m_anchored from
        // localPosition.
        r->m_syncedLocal = m_syncedLocal;
    }
}

}  // namespace kx
