#include "platform/game_object.h"
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    size_t order;
};

void Collect(GameObject& o, int sortingOrder, Vector2 p, std::vector<Hit>& out, size_t& order) {
    if (!o.activeInHierarchy()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->enabled()) sortingOrder = c->sortingOrder;
    for (auto& g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(p) && CanvasGroup::AllowsRaycasts(o))
            out.push_back({g.get(), sortingOrder, order++});
    for (auto* child : o.children()) Collect(*child, sortingOrder, p, out, order);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<Hit> hits;
    size_t order = 0;
    for (auto* root : Engine::Current().RootObjects())
        if (root->GetComponentInChildren<Canvas>()) Collect(*root, 0, p, hits, order);
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.order > b.order;
    });
    std::vector<Graphic*> out;
    for (auto& h : hits) out.push_back(h.graphic);
    return out;
}

bool EventSystem::Click(Vector2 p) {
    auto hits = RaycastAll(p);
    if (hits.empty()) return false;
    for (GameObject* o = &hits.front()->gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get())) {
                PointerEventData e{p, p, nullptr, o};
                auto keep = c;  // the handler may destroy its own object
                h->OnPointerClick(e);
                return true;
            }
        }
    }
    return false;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 p, const void*,
                                                              Vector2& local) {
    Vector2 pivot = rect.PivotWorldPosition();
    local = p - pivot;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p) {
    return rect.WorldRect().Contains(p);
}

}  // namespace kx
