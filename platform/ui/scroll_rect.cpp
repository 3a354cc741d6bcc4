/*
 * Turns the placement of a content rectangle behind a viewport into a 0..1 position per axis, and
 * back. Both directions compare canvas-space rectangles, and nothing is stored: the position is
 * read afresh from the content each time. The setters all go through SetNormalizedPosition, which
 * moves both axes before raising at most one event.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kx {

namespace {

float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

float ScrollRect::Position(int axis) const {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return 0;
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    float hidden = Size(cr, axis) - Size(vr, axis);
    // With nothing hidden there is no range to divide by, so the answer is just 0 or 1, by which
    // minimum edge lies further along.
    if (hidden <= 0) return Min(vr, axis) > Min(cr, axis) ? 1.0f : 0.0f;
    // Content 600 wide behind a viewport of 200 hides 400; content starting 200 before the
    // viewport reads 200 / 400 = 0.5.
    return (Min(vr, axis) - Min(cr, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const { return {Position(0), Position(1)}; }

void ScrollRect::Move(int axis, float value) {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return;
    value = std::clamp(value, 0.0f, 1.0f);
    Rect cr = c->WorldRect(), vr = v->WorldRect();
    float hidden = Size(cr, axis) - Size(vr, axis);
    if (hidden <= 0) return;
    // The content's minimum edge belongs value * hidden before the viewport's; the shift is the
    // way there from where it is now.
    float shift = (Min(vr, axis) - value * hidden) - Min(cr, axis);
    Vector2 at = c->anchoredPosition();
    (axis == 0 ? at.x : at.y) += shift;
    c->SetAnchoredPosition(at);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Vector2 before = normalizedPosition();
    Move(0, value.x);
    Move(1, value.y);
    Vector2 after = normalizedPosition();
    // The event carries the position read back after the move, so a request of 7 is reported as 1,
    // and one that moves nothing is not reported.
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

}  // namespace kx
