// The window stack with its modal overlay, and the widget list.
#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "ui/solid_color_modal_overlay.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

namespace {

kx::Ref<kx::RectTransform> RectOf(UIViewBase* view) {
    auto* rt = view ? view->rectTransform() : nullptr;
    return rt ? kx::RefTo(*rt) : kx::Ref<kx::RectTransform>();
}

kx::Ref<kx::RectTransform> RectOf(ModalOverlay* overlay) {
    auto* rt = overlay ? dynamic_cast<kx::RectTransform*>(&overlay->transform()) : nullptr;
    return rt ? kx::RefTo(*rt) : kx::Ref<kx::RectTransform>();
}

template <class List>
int IndexWhere(const List& list, auto pred) {
    for (size_t i = 0; i < list.size(); ++i)
        if (pred(*list[i])) return static_cast<int>(i);
    return -1;
}

// The list stays ordered by sortingOrder; a new group goes after those of equal order.
void AddSorted(std::vector<std::shared_ptr<PopupViewGroup>>& list, std::shared_ptr<PopupViewGroup> group) {
    auto at = std::upper_bound(list.begin(), list.end(), group->sortingOrder,
                               [](int order, const auto& g) { return order < g->sortingOrder; });
    list.insert(at, std::move(group));
}

}  // namespace

// Lookups

int UIManager::WindowIndexOf(const std::string& name) const {
    return IndexWhere(windowList, [&](const PopupViewGroup& g) { return g.key == name; });
}
int UIManager::WindowIndexOf(const UIViewBase& view) const {
    return IndexWhere(windowList, [&](const PopupViewGroup& g) { return g.view.get() == &view; });
}
int UIManager::WidgetIndexOf(const std::string& name) const {
    return IndexWhere(widgetList, [&](const PopupViewGroup& g) { return g.key == name; });
}
int UIManager::WidgetIndexOf(const UIViewBase& view) const {
    return IndexWhere(widgetList, [&](const PopupViewGroup& g) { return g.view.get() == &view; });
}

WindowView* UIManager::GetWindow(int index) const {
    if (index < 0 || index >= GetWindowCount()) return nullptr;
    return dynamic_cast<WindowView*>(windowList[static_cast<size_t>(index)]->view.get());
}
WindowView* UIManager::GetWindow(const std::string& name) const { return GetWindow(WindowIndexOf(name)); }

WidgetView* UIManager::GetWidget(int index) const {
    if (index < 0 || index >= GetWidgetCount()) return nullptr;
    return dynamic_cast<WidgetView*>(widgetList[static_cast<size_t>(index)]->view.get());
}
WidgetView* UIManager::GetWidget(const std::string& name) const { return GetWidget(WidgetIndexOf(name)); }

bool UIManager::IsWindowOpening() const {
    return std::any_of(windowList.begin(), windowList.end(), [](const auto& g) { return g->isOpening; });
}
bool UIManager::IsWindowClosing() const {
    return std::any_of(windowList.begin(), windowList.end(), [](const auto& g) { return g->isClosing; });
}

int UIManager::GetModalWindowCount() const {
    return static_cast<int>(std::count_if(windowList.begin(), windowList.end(), [](const auto& g) { return g->isModal; }));
}

PopupViewGroup* UIManager::GetModalWindowGroup(int modalIndex) const {
    for (auto& g : windowList)
        if (g->isModal && modalIndex-- == 0) return g.get();
    return nullptr;
}

PopupViewGroup* UIManager::GetTopModalWindowGroup() const {
    for (auto it = windowList.rbegin(); it != windowList.rend(); ++it)
        if ((*it)->isModal) return it->get();
    return nullptr;
}

void UIManager::AddWindowGroup(std::shared_ptr<PopupViewGroup> group) {
    ++_groupsWithoutOrder;
    AddSorted(windowList, std::move(group));
}

void UIManager::RemoveDialogGroup(const PopupViewGroup& group) {
    std::erase_if(windowList, [&](const auto& g) { return g.get() == &group; });
}

// Opening a window

std::string UIManager::DoPopupWindow(const std::string& templateName, bool modal, const std::string& tag, const std::any& args) {
    if (allWindowClosing) return {};
    SetInteractable(false);
    auto* v = static_cast<WindowView*>(AddViewForFlow(*_popupLayer, templateName, Kind<WindowView>()));
    if (!v) return {};
    auto group = std::make_shared<PopupViewGroup>();
    group->key = v->ViewName();
    group->isModal = modal;
    group->view = kx::RefTo(static_cast<UIView&>(*v));
    group->openEffectTag = tag;
    group->sortingOrder = GetViewTemplate(templateName)->sortingOrder;
    group->isOpening = true;
    RegisterPopup(RectOf(v), PopupSortingLayer::Dialog);
    AddWindowGroup(group);
    SetupModalOverlay();
    SortPopupViews(true);
    CallHook(v, "OnLoad", [&] { v->OnLoad(args); });
    StartCoroutine(FinishPopupWindow(group));
    return group->key;
}

std::string UIManager::PopupWindow(const std::string& templateName, const std::string& tag, const std::any& args) {
    return DoPopupWindow(templateName, true, tag, args);
}

void UIManager::SetupModalOverlay() {
    kx::Ref<ModalOverlay> overlay;
    for (auto it = windowList.rbegin(); it != windowList.rend() && !overlay; ++it)
        if ((*it)->overlay) overlay = std::exchange((*it)->overlay, {});
    if (!overlay) {
        auto* tmpl = m_ModelOverlayTemplate.get();
        if (!tmpl) {
            if (!std::exchange(_warnedNoOverlay, true))
                kx::Log::Warning("[" + FullTypeName() + "] no modal overlay template: windows open without an overlay",
                                 &gameObject());
            return;
        }
        auto copy = kx::Instantiate(tmpl->gameObject());
        copy->SetActive(true);
        copy->transform().SetParent(_popupLayer.get(), true);
        copy->transform().localEulerAngles = {};
        copy->transform().localScale = {1, 1, 1};
        auto o = copy->GetComponent<ModalOverlay>();
        if (!o) o = copy->AddComponent<SolidColorModalOverlay>();
        RegisterPopup(RectOf(o.get()), PopupSortingLayer::Dialog);
        o->SetViewManager(*this);
        overlay = o;
    }
    if (auto* top = GetTopModalWindowGroup()) top->overlay = overlay;
}

void UIManager::SortPopupViews(bool overlay) {
    if (windowList.empty() && widgetList.empty()) return;
    // Every group's view has its group's order: set it for new groups, and for all when an
    // order changed since the last sort that this manager did not make.
    const bool all = _popupSorter->orderRevision() != _sortedRevision;
    std::vector<kx::Ref<kx::RectTransform>> targets;
    std::vector<int> orders;
    if (all || _groupsWithoutOrder > 0)
        for (auto* list : {&windowList, &widgetList})
            for (auto& g : *list)
                if (all || !g->sortingOrderSet) {
                    targets.push_back(RectOf(g->view.get()));
                    orders.push_back(g->sortingOrder);
                    g->sortingOrderSet = true;
                }
    _groupsWithoutOrder = 0;
    _popupSorter->SetSortingOrders(targets, orders);
    PlaceOverlayAndSort(overlay);
    _sortedRevision = _popupSorter->orderRevision();
}

// Sorts, then moves the top modal window's overlay directly under it and sorts again. The
// children are arranged once, by the last sort: the first one's arrangement would be replaced.
void UIManager::PlaceOverlayAndSort(bool overlay) {
    auto* top = overlay ? GetTopModalWindowGroup() : nullptr;
    if (!top || !top->overlay) return _popupSorter->Sort();
    _popupSorter->SortLists(true);
    auto o = RectOf(top->overlay.get());
    auto w = RectOf(top->view.get());
    const int oi = _popupSorter->LayerNaturalIndexOf(o), wi = _popupSorter->LayerNaturalIndexOf(w);
    if (oi < 0 || wi < 0) {  // sorted once; the overlay's order takes effect at the next sort
        _popupSorter->Arrange();
        _popupSorter->SetSortingOrder(o, top->sortingOrder);
        return;
    }
    _popupSorter->SetSortingOrder(o, top->sortingOrder);
    _popupSorter->SetLayerNaturalIndex(o, oi > wi ? wi : std::max(0, wi - 1));
    _popupSorter->SortLists(false);  // nothing left the container since the first
    _popupSorter->Arrange();
}

void UIManager::RegisterPopup(const kx::Ref<kx::RectTransform>& target, PopupSortingLayer layer) {
    // A new item changes no other item's order: it keeps the orders known as set.
    const bool known = _popupSorter->orderRevision() == _sortedRevision;
    _popupSorter->RegisterChild(target, layer, 0);
    if (known) _sortedRevision = _popupSorter->orderRevision();
}

bool UIManager::DropIfGone(std::vector<std::shared_ptr<PopupViewGroup>>& list, const std::shared_ptr<PopupViewGroup>& group) {
    if (group->view) return false;
    std::erase(list, group);
    if (auto overlay = std::exchange(group->overlay, {})) {
        if (auto* top = GetTopModalWindowGroup()) {
            top->overlay = overlay;
        } else {
            kx::Ref<UIManager> self = kx::RefTo(*this);
            overlay->Exit([self](ModalOverlay& o) {
                if (auto* m = self.get()) m->_popupSorter->UnregisterChild(RectOf(&o));
            });
        }
    }
    SortPopupViews(&list == &windowList);
    if (&list == &windowList && allWindowClosing) {
        if (!windowList.empty())
            DoCloseWindow(GetWindowCount() - 1, {});
        else
            allWindowClosing = false;
    }
    TrySetEnable();
    return true;
}

kx::Routine UIManager::FinishPopupWindow(std::shared_ptr<PopupViewGroup> group) {
    co_await kx::NextFrame{};
    if (DropIfGone(windowList, group)) co_return;
    if (auto* o = group->overlay.get()) {
        CallHook(this, "ModalOverlay.Enter", [o] { o->Enter(); });
        co_await kx::NextFrame{};
        if (DropIfGone(windowList, group)) co_return;
    }
    auto* v = group->view.get();
    v->SetVisible(true);
    CallHook(v, "OnEnterBegin", [v] { v->OnEnterBegin(); });
    co_await AwaitTransition(PlayTransition(group->view.get(), group->openEffectTag));
    if (DropIfGone(windowList, group)) co_return;
    CallHook(group->view.get(), "OnEnterEnd", [&] { group->view->OnEnterEnd(); });
    group->isOpening = false;
    TrySetEnable();
}

// Closing windows

void UIManager::CloseTopWindow(const std::string& tag) {
    if (allWindowClosing || windowList.empty()) return;
    DoCloseWindow(GetWindowCount() - 1, tag);
}

void UIManager::CloseWindow(const std::string& viewName, const std::string& tag) {
    if (!allWindowClosing) DoCloseWindow(WindowIndexOf(viewName), tag);
}

void UIManager::CloseWindow(WindowView& view, const std::string& tag) {
    if (!allWindowClosing) DoCloseWindow(WindowIndexOf(view), tag);
}

void UIManager::CloseAllWindow() {
    if (allWindowClosing || windowList.empty()) return;
    allWindowClosing = true;
    DoCloseWindow(GetWindowCount() - 1, {});
}

void UIManager::DoCloseWindow(int index, const std::string& tag) {
    if (index < 0 || index >= GetWindowCount()) return;
    auto group = windowList[static_cast<size_t>(index)];
    if (group->isClosing) return;  // its close goes on; a second one would close it twice
    SetInteractable(false);
    group->closeEffectTag = tag;
    group->isClosing = true;
    StartCoroutine(FinishCloseWindow(group));
}

kx::Routine UIManager::FinishCloseWindow(std::shared_ptr<PopupViewGroup> group) {
    co_await kx::NextFrame{};
    while (group->isOpening && group->view) co_await kx::NextFrame{};  // an opening ends first
    if (DropIfGone(windowList, group)) co_return;
    if (group->isModal) {
        int n = GetModalWindowCount();
        if (n <= 1) {
            if (auto overlay = std::exchange(group->overlay, {})) {
                kx::Ref<UIManager> self = kx::RefTo(*this);
                CallHook(this, "ModalOverlay.Exit", [&] {
                    overlay->Exit([self](ModalOverlay& o) {
                        if (auto* m = self.get()) m->_popupSorter->UnregisterChild(RectOf(&o));
                    });
                });
            }
            co_await kx::NextFrame{};
            if (DropIfGone(windowList, group)) co_return;
        } else if (group->overlay) {
            if (auto* below = GetModalWindowGroup(n - 2); below && below != group.get())
                below->overlay = std::exchange(group->overlay, {});
        }
    }
    CallHook(group->view.get(), "OnExitBegin", [&] { group->view->OnExitBegin(); });
    co_await AwaitTransition(PlayTransition(group->view.get(), group->closeEffectTag));
    if (DropIfGone(windowList, group)) co_return;
    CallHook(group->view.get(), "OnExitEnd", [&] { group->view->OnExitEnd(); });
    co_await kx::NextFrame{};
    if (DropIfGone(windowList, group)) co_return;
    InternalCloseView(*group->view);
    group->isClosing = false;
    RemoveDialogGroup(*group);
    SortPopupViews(true);
    if (allWindowClosing) {
        if (!windowList.empty()) {
            DoCloseWindow(GetWindowCount() - 1, {});
            co_return;
        }
        allWindowClosing = false;
    }
    TrySetEnable();
}

// Widgets

std::string UIManager::AddWidget(const std::string& templateName, const std::string& tag, const std::any& args) {
    return DoAddWidget(templateName, tag, args);
}

std::string UIManager::DoAddWidget(const std::string& templateName, const std::string& tag, const std::any& args) {
    auto* v = static_cast<WidgetView*>(InternalAddView(*_popupLayer, templateName, false, Kind<WidgetView>()));
    if (!v) return {};
    auto group = std::make_shared<PopupViewGroup>();
    group->key = v->ViewName();
    group->view = kx::RefTo(static_cast<UIView&>(*v));
    group->openEffectTag = tag;
    group->sortingOrder = GetViewTemplate(templateName)->sortingOrder;
    group->isOpening = true;
    RegisterPopup(RectOf(v), PopupSortingLayer::Widget);
    ++_groupsWithoutOrder;
    AddSorted(widgetList, group);
    SortPopupViews(false);
    CallHook(v, "OnLoad", [&] { v->OnLoad(args); });
    StartCoroutine(FinishAddWidget(group));
    return group->key;
}

kx::Routine UIManager::FinishAddWidget(std::shared_ptr<PopupViewGroup> group) {
    co_await kx::NextFrame{};
    if (DropIfGone(widgetList, group)) co_return;
    auto* v = group->view.get();
    v->SetVisible(true);
    CallHook(v, "OnEnterBegin", [v] { v->OnEnterBegin(); });
    co_await AwaitTransition(PlayTransition(group->view.get(), group->openEffectTag));
    if (DropIfGone(widgetList, group)) co_return;
    CallHook(group->view.get(), "OnEnterEnd", [&] { group->view->OnEnterEnd(); });
    group->isOpening = false;
}

void UIManager::RemoveWidget(const std::string& viewName, const std::string& tag) { DoCloseWidget(WidgetIndexOf(viewName), tag); }

void UIManager::RemoveWidget(WidgetView& view, const std::string& tag) { DoCloseWidget(WidgetIndexOf(view), tag); }

void UIManager::DoCloseWidget(int index, const std::string& tag) {
    if (index < 0 || index >= GetWidgetCount()) return;
    auto group = widgetList[static_cast<size_t>(index)];
    if (group->isClosing) return;
    group->closeEffectTag = tag;
    group->isClosing = true;
    StartCoroutine(FinishCloseWidget(group));
}

kx::Routine UIManager::FinishCloseWidget(std::shared_ptr<PopupViewGroup> group) {
    co_await kx::NextFrame{};
    while (group->isOpening && group->view) co_await kx::NextFrame{};
    if (DropIfGone(widgetList, group)) co_return;
    CallHook(group->view.get(), "OnExitBegin", [&] { group->view->OnExitBegin(); });
    co_await AwaitTransition(PlayTransition(group->view.get(), group->closeEffectTag));
    if (DropIfGone(widgetList, group)) co_return;
    CallHook(group->view.get(), "OnExitEnd", [&] { group->view->OnExitEnd(); });
    co_await kx::NextFrame{};
    if (DropIfGone(widgetList, group)) co_return;
    InternalCloseView(*group->view);
    group->isClosing = false;
    std::erase(widgetList, group);
    SortPopupViews(false);
}

}  // namespace Orvanta::UI
