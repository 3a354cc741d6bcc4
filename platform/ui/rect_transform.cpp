#include "platform/ui/rect_transform.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace kx {

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 d = value - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

namespace {

bool IsCanvasRoot(const RectTransform& t) { return static_cast<bool>(t.gameObject().GetComponent<Canvas>()); }

Rect ParentRect(const RectTransform& t) {
    if (auto* p = t.gameObject().parent())
        if (auto* pr = dynamic_cast<RectTransform*>(&p->transform())) return pr->WorldRect();
    return {};
}

}  // namespace

Rect RectTransform::WorldRect() const {
    if (IsCanvasRoot(*this)) return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Rect p = ParentRect(*this);
    float a0x = p.x + p.width * anchorMin.x, a0y = p.y + p.height * anchorMin.y;
    float a1x = p.x + p.width * anchorMax.x, a1y = p.y + p.height * anchorMax.y;
    float w = (a1x - a0x) + sizeDelta.x, h = (a1y - a0y) + sizeDelta.y;
    float px = a0x + (a1x - a0x) * pivot.x + anchoredPosition.x;
    float py = a0y + (a1y - a0y) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::rect() const {
    Rect w = WorldRect();
    return {-pivot.x * w.width, -pivot.y * w.height, w.width, w.height};
}

Vector2 RectTransform::PivotWorldPosition() const {
    Rect w = WorldRect();
    return {w.x + w.width * pivot.x, w.y + w.height * pivot.y};
}

void RectTransform::CopyTo(Transform& other) const {
    Transform::CopyTo(other);
    if (auto* r = dynamic_cast<RectTransform*>(&other)) {
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = anchoredPosition;
        r->sizeDelta = sizeDelta;
    }
}

}  // namespace kx
