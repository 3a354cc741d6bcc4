/*
 * Turns screen points into handler calls on UI objects. A point is first resolved to the topmost
 * graphic, then the parent chain is searched for an object with the handler wanted. Press, hover
 * and selection live in one shared state, which starts afresh when the current engine changes.
 * PointerDown moves the pointer first and records the press, and PointerUp consumes that record to
 * decide on a click. Handlers can call back into this code, so state is updated before they run.
 */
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

// Walks depth first, numbering hits as found, so a parent gets a lower number than its children
// and an earlier sibling a lower one than a later sibling. An enabled canvas replaces the
// inherited sorting order for its whole subtree, and an inactive object cuts its subtree off.
void Collect(GameObject& o, int sortingOrder, Vector2 p, std::vector<Hit>& out, size_t& order) {
    if (!o.activeInHierarchy()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->enabled()) sortingOrder = c->sortingOrder;
    for (auto& g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget && g->Raycast(p) && CanvasGroup::AllowsRaycasts(o))
            out.push_back({g.get(), sortingOrder, order++});
    for (auto* child : o.children()) Collect(*child, sortingOrder, p, out, order);
}

// Routing state of one engine: what the pointer pressed, what it is over, what is selected.
struct PointerState {
    Engine* engine = nullptr;
    Ref<GameObject> press;        // took the down (or the click handler when nothing did)
    Ref<GameObject> clickTarget;  // the click handler under the press
    InputButton button = InputButton::Left;
    Vector2 pressPosition;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer and its parents
    Ref<GameObject> selected;
};

PointerState g_state;

// Press, hover and selection of a previous engine are dropped on the first use under another one.
// The engine pointer is only compared, not followed.
PointerState& State() {
    Engine* e = &Engine::Current();
    if (g_state.engine != e) {
        g_state = PointerState();
        g_state.engine = e;
    }
    return g_state;
}

GameObject* TopHit(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

Ref<GameObject> RefOf(GameObject* o) { return o ? o->ref() : Ref<GameObject>(); }

}  // namespace

EventSystem* EventSystem::current() { return Engine::Current().FindFirstObjectOfType<EventSystem>().get(); }

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<Hit> hits;
    size_t order = 0;
    // A root with no canvas in its tree is skipped. The walk starts at the root with sorting order
    // 0, which holds until an enabled canvas sets its own.
    for (auto* root : Engine::Current().RootObjects())
        if (root->GetComponentInChildren<Canvas>()) Collect(*root, 0, p, hits, order);
    // Higher sorting order first, then the later found: hits (order 0, number 2), (1, 0), (0, 1)
    // come out as (1, 0), (0, 2), (0, 1).
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.order > b.order;
    });
    std::vector<Graphic*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.graphic);
    return out;
}

void EventSystem::PointerMove(Vector2 p) {
    auto& s = State();
    std::vector<Ref<GameObject>> now;
    // The whole parent chain counts as hovered, so moving between two children of one object sends
    // that object neither exit nor enter.
    for (auto* o = TopHit(p); o; o = o->parent()) now.push_back(o->ref());
    PointerEventData data;
    data.position = p;
    data.pointerEnter = now.empty() ? nullptr : now.front().get();
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    auto before = std::move(s.hovered);
    // Stored before the handlers run, so a nested call sees the new hover list; the loops below
    // work on local copies.
    s.hovered = now;
    for (auto& o : before)
        if (o && !contains(now, o)) Execute<IPointerExitHandler>(*o, data, &IPointerExitHandler::OnPointerExit);
    // Exits ran from the innermost object outwards; enters run in reverse, parents before
    // children.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (*it && !contains(before, *it)) Execute<IPointerEnterHandler>(**it, data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::PointerDown(Vector2 p, InputButton button) {
    PointerMove(p);
    auto& s = State();
    GameObject* hit = TopHit(p);
    // A press outside the selected object clears the selection, and so does a press on nothing.
    // Nothing is selected here; that is left to the handlers.
    if (GetEventHandler<ISelectHandler>(hit) != s.selected.get()) SetSelectedGameObject(nullptr);
    PointerEventData data;
    data.position = data.pressPosition = p;
    data.button = button;
    data.pointerEnter = hit;
    GameObject* down = GetEventHandler<IPointerDownHandler>(hit);
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    // Without a down handler the click handler's object is recorded as pressed, so it still
    // receives the up.
    data.pointerPress = down ? down : click;
    // Recorded before the down handler runs, so a handler that releases the pointer itself finds
    // this press.
    s.press = RefOf(data.pointerPress);
    s.clickTarget = RefOf(click);
    s.button = button;
    s.pressPosition = p;
    if (down) Execute<IPointerDownHandler>(*down, data, &IPointerDownHandler::OnPointerDown);
}

bool EventSystem::PointerUp(Vector2 p, InputButton button) {
    auto& s = State();
    // Taking the press out of the state makes it count once: a second up without a new down finds
    // no target and returns false.
    auto press = std::exchange(s.press, {});
    auto clickTarget = std::exchange(s.clickTarget, {});
    PointerEventData data;
    data.position = p;
    data.pressPosition = s.pressPosition;
    data.button = button;
    data.pointerPress = press.get();
    if (auto* o = press.get()) Execute<IPointerUpHandler>(*o, data, &IPointerUpHandler::OnPointerUp);
    // Read after the up handler has run, since that may have destroyed the object.
    GameObject* target = clickTarget.get();
    // Handlers are compared, not graphics: pressing a button's label and releasing on its
    // background still clicks. The hit test is made anew, so changes by the up handler count.
    if (!target || GetEventHandler<IPointerClickHandler>(TopHit(p)) != target) return false;
    auto keep = target->ref().lock();  // a handler may destroy its own object
    return Execute<IPointerClickHandler>(*target, data, &IPointerClickHandler::OnPointerClick) > 0;
}

bool EventSystem::Click(Vector2 p, InputButton button) {
    PointerDown(p, button);
    return PointerUp(p, button);
}

bool EventSystem::Submit() {
    // The selected object need not handle submit itself; the nearest parent that does receives it.
    GameObject* target = GetEventHandler<ISubmitHandler>(State().selected.get());
    if (!target || !target->activeInHierarchy()) return false;
    BaseEventData data;
    data.selectedObject = State().selected.get();
    return Execute<ISubmitHandler>(*target, data, &ISubmitHandler::OnSubmit) > 0;
}

GameObject* EventSystem::currentSelectedGameObject() { return State().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    auto& s = State();
    if (s.selected.get() == object) return;
    BaseEventData data;
    data.selectedObject = object;
    // The new selection is in place before the old object hears of it, and the data passed to
    // OnDeselect names the new object.
    auto old = std::exchange(s.selected, RefOf(object));
    if (auto* o = old.get()) Execute<ISelectHandler>(*o, data, &ISelectHandler::OnDeselect);
    // The deselect handler may have selected something else, in which case object gets no
    // OnSelect.
    if (object && s.selected.get() == object) Execute<ISelectHandler>(*object, data, &ISelectHandler::OnSelect);
}

Vector2 RectTransformUtility::ScreenToCanvas(const GameObject& object, Vector2 p) {
    auto canvas = object.GetComponentInParent<Canvas>();
    return canvas ? p * canvas->PixelsToCanvasScale() : p;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 p, const void*,
                                                              Vector2& local) {
    // Point and pivot are both in canvas units here. An x offset of 60 from the pivot under a
    // world scale of 2 gives a local x of 30.
    Vector2 at = ScreenToCanvas(rect.gameObject(), p) - rect.PivotWorldPosition();
    Vector2 scale = rect.WorldScale();
    // A zero scale has no inverse; local is left untouched.
    if (scale.x == 0 || scale.y == 0) return false;
    local = {at.x / scale.x, at.y / scale.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p) {
    return rect.WorldRect().Contains(ScreenToCanvas(rect.gameObject(), p));
}

}  // namespace kx
