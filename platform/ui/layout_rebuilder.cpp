/*
 * Runs a whole layout pass on one call: it records the sizes of active rectangles, calculates and
 * arranges each axis in turn, clears the dirty marks, then compares sizes and sends notices.
 * Marking, in contrast, only sets flags between a rectangle and its layout root, and the marked
 * groups start the pass from their late update. Size records lie on one stack per thread, which a
 * nested pass extends and cuts back.
 */
#include "platform/ui/layout_rebuilder.h"

#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

RectTransform* AsRect(GameObject& o) { return dynamic_cast<RectTransform*>(&o.transform()); }

bool HasActiveGroup(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<LayoutGroup*>(c.get()) && !c->IsDestroyed() && c->isActiveAndEnabled()) return true;
    return false;
}

// Layout input bottom-up: children before their parent.
void Calculate(GameObject& o, int axis) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.childCount(); ++i) Calculate(o.GetChild(i), axis);
    // Walked by index with the size read again each round, since a call that adds a component
    // would invalidate an iterator.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    }
}

void RunControllers(GameObject& o, int axis, bool self) {
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        auto* l = dynamic_cast<ILayoutController*>(c);
        if (!l || l->controlsSelf() != self || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        axis == 0 ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
    }
}

// Arranging top-down: a parent sizes its children before they arrange theirs.
void Control(GameObject& o, int axis) {
    if (!o.activeInHierarchy()) return;
    // A fitter settles this object's own size first, so a group on the same object shares out the
    // final size.
    RunControllers(o, axis, true);
    RunControllers(o, axis, false);
    for (size_t i = 0; i < o.childCount(); ++i) Control(o.GetChild(i), axis);
}

struct SizeRecord {
    Ref<GameObject> object;
    Vector2 size;
};

void Record(GameObject& o, std::vector<SizeRecord>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = AsRect(o)) {
        Rect rc = r->rect();
        out.push_back({o.ref(), {rc.width, rc.height}});
    }
    for (size_t i = 0; i < o.childCount(); ++i) Record(o.GetChild(i), out);
}

// Goes through inactive objects and disabled components too, unlike the other walks.
void ClearMarks(GameObject& o) {
    for (auto& c : o.components()) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) g->Arranged();
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get())) f->Arranged();
    }
    for (size_t i = 0; i < o.childCount(); ++i) ClearMarks(o.GetChild(i));
}

void NotifySizeChanges(std::vector<SizeRecord>& records, size_t from) {
    for (size_t i = from; i < records.size(); ++i) {
        // Looked up by index each time because a nested pass may move the vector's storage; the
        // reference is empty once an earlier hook has destroyed the object.
        GameObject* o = records[i].object.get();
        if (!o || !o->activeInHierarchy()) continue;
        Rect rc = AsRect(*o)->rect();
        if (rc.width == records[i].size.x && rc.height == records[i].size.y) continue;
        const auto& components = o->components();
        for (size_t k = 0; k < components.size(); ++k) {
            // The copy keeps the component alive while its own hook runs, even if the hook removes
            // it.
            std::shared_ptr<Component> c = components[k];
            if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnRectTransformDimensionsChange();
        }
    }
}

// Reused between passes so a rebuild allocates nothing once it has grown; passes nest when a
// size-change hook rebuilds another layout, so each pass keeps its own range.
thread_local std::vector<SizeRecord> t_sizes;

}  // namespace

RectTransform& LayoutRebuilder::LayoutRoot(RectTransform& rect) {
    RectTransform* root = &rect;
    // Climbs while each parent in turn has an active group. With groups on A and B in A > B > C,
    // C's root is A; without one on B the climb stops at once and C is its own root.
    for (GameObject* p = rect.gameObject().parent(); p && HasActiveGroup(*p); p = p->parent())
        if (auto* r = AsRect(*p)) root = r;
    return *root;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    GameObject& root = LayoutRoot(rect).gameObject();
    // The pass started by the first marked group clears the marks of the others up to the root.
    for (GameObject* o = &rect.gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) g->MarkDirtyFlag();
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get())) f->MarkDirtyFlag();
        }
        if (o == &root) break;
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& root = LayoutRoot(rect).gameObject();
    size_t from = t_sizes.size();
    Record(root, t_sizes);
    Calculate(root, 0);
    Control(root, 0);
    // Height input comes after widths are arranged, because a height may depend on the width
    // given, as with wrapped text.
    Calculate(root, 1);
    Control(root, 1);
    // Marks go before the notices, so a mark set by a size-change hook survives until the next
    // late update.
    ClearMarks(root);
    NotifySizeChanges(t_sizes, from);
    for (size_t i = from; i < t_sizes.size(); ++i) t_sizes[i].object.Reset();
    // Drops this pass's records and leaves those of an outer pass below them untouched.
    t_sizes.resize(from);
}

}  // namespace kx
