// Item views of UIListView: the typical view, creating, retrieving, committing and releasing
// pooled views, the pointer handlers on committed views, and the default item template.
#include <charconv>

#include "foundation/ui_object_util.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_item_view_standard.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

namespace {

// The copy is switched on explicitly because the template can be inactive: InitTypicalItemView
// turns it off when it lies inside the list. The result is empty when copying fails.
kx::Ref<UIListItemViewBase> CopyView(const UIListItemViewBase& tmpl, kx::GameObject& parent) {
    auto copy = kx::Instantiate(tmpl.gameObject());
    if (!copy) return {};
    copy->SetActive(true);
    KXCommon::UIObjectUtil::SetParentAndAlign(*copy, &parent);
    return copy->GetComponent<UIListItemViewBase>();
}

}  // namespace

// Picks the view that items are measured with. A template inside the list serves as its own
// typical view; one from elsewhere is copied into the content, so the original is not touched.
// Either way the view is inactive and ignored by layout, and so takes no place among the shown
// items.
void UIListView::InitTypicalItemView() {
    auto* tmpl = m_ItemTemplate.get();
    if (!tmpl) return;
    if (&tmpl->gameObject() == &gameObject() || tmpl->gameObject().IsChildOf(gameObject())) {
        m_typicalItemView = m_ItemTemplate;
    } else {
        m_typicalItemView = CopyView(*tmpl, m_ScrollContent->gameObject());
        if (auto* t = m_typicalItemView.get()) t->gameObject().SetName(tmpl->gameObject().name() + "Typical");
    }
    if (auto* t = m_typicalItemView.get()) {
        t->SetIgnoreLayout(true);
        t->gameObject().SetActive(false);
    }
}

kx::Ref<UIListItemViewBase> UIListView::CreateItemView() {
    auto* tmpl = m_ItemTemplate.get();
    auto* panel = m_ItemPanel.get();
    if (!tmpl || !panel) return {};
    return CopyView(*tmpl, panel->gameObject());
}

// Takes the view released last, drops pool entries whose view is gone, and copies the template
// when the pool runs dry. Returns null for an index out of range or when no view can be made.
UIListItemViewBase* UIListView::RetrieveItemView(int index) {
    if (index < 0 || index >= ItemCount()) return nullptr;
    kx::Ref<UIListItemViewBase> view;
    while (!view && !m_itemViewPool.empty()) {  // a view destroyed by someone else is dropped
        view = m_itemViewPool.back();
        m_itemViewPool.pop_back();
    }
    if (!view) view = CreateItemView();
    auto* v = view.get();
    if (!v) return nullptr;
    // OnRetrieve undoes the released state before Commit, so commit listeners meet a view that is
    // already in use.
    v->OnRetrieve();
    Commit(*v, index);
    return v;
}

// A linear search by item id. The pointer is good only until an entry is added or erased, so
// callers search again after running listeners.
UIListView::Committed* UIListView::FindCommitted(int id) {
    for (auto& c : m_inViewItemObjectDict)
        if (c.id == id) return &c;
    return nullptr;
}

const UIListView::Committed* UIListView::FindCommitted(int id) const {
    return const_cast<UIListView*>(this)->FindCommitted(id);
}

// Ties a view to the item at index, which must be in range; entries are keyed by the item's unique
// id, not by its index. An item that moves therefore keeps its entry, while name and size are
// written anew.
void UIListView::Commit(UIListItemViewBase& view, int index) {
    const ListItemPtr& item = m_dataCollection[index];
    Committed* entry = FindCommitted(item->uniqueId());
    // The item was shown by another view, whose handlers must go, or clicks on it would still be
    // reported. A zero in handlers[0] marks that none are attached, and FinishCommit then adds
    // them to the new view.
    if (entry && entry->view.get() != &view) {
        RemoveViewHandlers(*entry->view.get());
        entry->handlers[0] = 0;
    }
    if (!entry) {
        m_inViewItemObjectDict.push_back({});
        entry = &m_inViewItemObjectDict.back();
        entry->id = item->uniqueId();
    }
    entry->item = item;
    entry->view = kx::RefTo(view);
    // Stays false until FinishCommit has run to its end, so a commit cut short by an exception can
    // be recognised.
    entry->bound = false;
    // "{template}_{index}", written into a reused buffer.
    m_nameBuffer.assign(m_ItemTemplate ? m_ItemTemplate->gameObject().name() : std::string());
    // An int needs at most 11 characters with its sign, so 16 are enough and the conversion cannot
    // run out of room.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    m_nameBuffer.push_back('_');
    m_nameBuffer.append(digits, end);
    view.gameObject().SetName(m_nameBuffer);
    SetItemViewSize(view, index);
    FinishCommit(*entry, item);
}

// The commit steps a throwing listener may interrupt; the next refresh runs them again.
void UIListView::FinishCommit(Committed& entry, const ListItemPtr& item) {
    auto* view = entry.view.get();
    if (!view) return;
    // On a retry the handlers are already there, and this check keeps a second set from being
    // added.
    if (!entry.handlers[0]) AddViewHandlers(*view);
    // Copied out because a listener may add or erase entries and leave the reference dangling; the
    // entry is looked up again by id before it is marked.
    const int id = entry.id;
    onItemCommit.Invoke(item);
    SendCommitMessage(*view, item);
    if (Committed* e = FindCommitted(id)) e->bound = true;
}

// Uses the measured size when item sizes are automatic and the index has one, otherwise the fixed
// item size.
void UIListView::SetItemViewSize(UIListItemViewBase& view, int index) {
    kx::Vector2 size = m_LayoutSetting.itemSize;
    if (m_LayoutSetting.autoItemSize && index >= 0 && index < static_cast<int>(m_measuredSizeList.size()))
        size = m_measuredSizeList[index];
    view.SetMinWidth(size.x);
    view.SetMinHeight(size.y);
}

// The slot must only ever hold a ListItemPtr: any_cast returns null for another type, and that
// pointer is dereferenced. It is emptied after the message so that it does not hold on to the
// item.
void UIListView::SendCommitMessage(UIListItemViewBase& view, const ListItemPtr& item) {
    // The argument slot is reused: assigning the held pointer in place allocates nothing.
    if (!m_messageArg.has_value()) m_messageArg = ListItemPtr();
    *std::any_cast<ListItemPtr>(&m_messageArg) = item;
    kx::SendMessage(view.gameObject(), itemCommitDataMethodName, m_messageArg);
    *std::any_cast<ListItemPtr>(&m_messageArg) = nullptr;
}

// Throws when the item has no committed view. Otherwise it detaches the handlers, tells the
// listeners, erases the entry and only then pools the view, so a pooled view no longer has an
// entry of its own.
void UIListView::ReleaseItemView(const ListItemPtr& item) {
    Committed* entry = FindCommitted(item->uniqueId());
    if (!entry) throw kx::KeyNotFoundError("no view is committed to item " + std::to_string(item->uniqueId()));
    // A copy, because the entry is erased before the view goes to the pool.
    kx::Ref<UIListItemViewBase> view = entry->view;
    if (auto* v = view.get()) {
        m_nameBuffer.assign(m_ItemTemplate ? m_ItemTemplate->gameObject().name() : std::string());
        m_nameBuffer.append("_(-1)");
        v->gameObject().SetName(m_nameBuffer);
        RemoveViewHandlers(*v);
    }
    entry->handlers[0] = 0;
    onItemRemoveFromView.Invoke(item);
    // Searched again, since a listener may have shifted or removed the entry; the pointer
    // difference gives its position.
    if (Committed* e = FindCommitted(item->uniqueId())) m_inViewItemObjectDict.erase(m_inViewItemObjectDict.begin() + (e - m_inViewItemObjectDict.data()));
    if (auto* v = view.get()) {
        v->OnRelease();
        m_itemViewPool.push_back(view);
    }
}

// Finds the entry through its view, so Commit must have stored the view first. The keys are kept
// as click, down, enter, exit, the order in which RemoveViewHandlers reads them back.
void UIListView::AddViewHandlers(UIListItemViewBase& view) {
    Committed* entry = nullptr;
    for (auto& c : m_inViewItemObjectDict)
        if (c.view.get() == &view) entry = &c;
    if (!entry) return;
    entry->handlers[0] = view.onPointerClick.AddListener(
        [this](const kx::PointerEventData&, const ListItemPtr& item) { OnViewClicked(item); });
    entry->handlers[1] = view.onPointerDown.AddListener(
        [this](const kx::PointerEventData&, const ListItemPtr& item) { onItemPointerDown.Invoke(item); });
    entry->handlers[2] = view.onPointerEnter.AddListener(
        [this](const kx::PointerEventData&, const ListItemPtr& item) { onItemPointerEnter.Invoke(item); });
    entry->handlers[3] = view.onPointerExit.AddListener(
        [this](const kx::PointerEventData&, const ListItemPtr& item) { onItemPointerExit.Invoke(item); });
}

void UIListView::RemoveViewHandlers(UIListItemViewBase& view) {
    for (auto& c : m_inViewItemObjectDict) {
        // Entries without attached handlers are skipped, so calling this twice does nothing the
        // second time.
        if (c.view.get() != &view || !c.handlers[0]) continue;
        view.onPointerClick.RemoveListener(c.handlers[0]);
        view.onPointerDown.RemoveListener(c.handlers[1]);
        view.onPointerEnter.RemoveListener(c.handlers[2]);
        view.onPointerExit.RemoveListener(c.handlers[3]);
        for (int& k : c.handlers) k = 0;
    }
}

// With multiple selection a click toggles the item; with single selection it only selects, so
// clicking the selected item again does not clear it. The click event follows the selection
// change, so its listeners see the new selection.
void UIListView::OnViewClicked(const ListItemPtr& item) {
    if (allowSelectOnPointerClick && item) {
        if (m_allowMultipleSelection && ItemInSelection(*item))
            DeselectItem(*item);
        else
            SelectItem(*item);
    }
    onItemPointerClick.Invoke(item);
}

kx::Ref<UIListItemViewStandard> UIListView::CreateDefaultItemTemplate(kx::GameObject& parent) {
    auto go = KXCommon::UIObjectUtil::CreateUIObject("ItemTemplate", &parent);
    auto* rect = static_cast<kx::RectTransform*>(&go->transform());
    auto image = go->AddComponent<kx::Image>();
    auto view = go->AddComponent<UIListItemViewStandard>();
    rect->sizeDelta = {160, 42};
    auto caption = KXCommon::UIObjectUtil::CreateUIObject("Caption", go.get());
    auto* captionRect = static_cast<kx::RectTransform*>(&caption->transform());
    auto text = caption->AddComponent<kx::Text>();
    text->fontSize = 20;
    text->color = {0.19607843f, 0.19607843f, 0.19607843f, 1};
    captionRect->anchorMin = {0, 0};
    captionRect->anchorMax = {1, 1};
    // Insets measured from the stretched anchors: in the 160 by 42 template the caption gets 148
    // by 38.
    captionRect->SetOffsetMin({6, 2});
    captionRect->SetOffsetMax({-6, -2});
    text->SetText("Caption");
    view->m_BgImage = image;
    view->m_CaptionText = text;
    return view;
}

}  // namespace Orvanta::UI
