// Data operations, the id-to-index map and the selection of UIListView.
#include "ui/ui_list_view.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_item_view_standard.h"

namespace Orvanta::UI {

// Adds, replaces and removes the items of a list, finds an item's index from its id, and keeps the
// set of selected indices. The add methods create an item with NewItem, fill it through Filled,
// and store it through Append or InsertAt. The check installed here hands each store to
// BeforeStore, which refuses absent items and duplicate ids and patches the id-to-index map.
// Selection and item-to-index lookups rest on that map, which counts as valid only while its
// stamped version equals the collection's.
UIListView::UIListView() {
    m_dataCollection.SetStoreCheck([this](const ListItemPtr& item, int index, bool replacing) {
        BeforeStore(item, index, replacing);
    });
}

UIListView::~UIListView() = default;

void UIListView::Awake() { RegisterListViewTypes(); }

// Items

ListItemPtr UIListView::NewItem() {
    // The id is taken before the item is stored, and the owner link comes from shared_from_this,
    // so the list must already be held by a shared_ptr when an item is made.
    auto item = std::shared_ptr<ListItem>(new ListItem());
    item->m_uniqueId = ++ListItem::lastUniqueId;
    item->owner = kx::Ref<UIListView>(std::static_pointer_cast<UIListView>(shared_from_this()));
    return item;
}

ListItemPtr UIListView::Append(ListItemPtr item) {
    m_dataCollection.Add(item);
    return item;
}

ListItemPtr UIListView::InsertAt(int index, ListItemPtr item) {
    m_dataCollection.Insert(index, item);
    return item;
}

namespace {

// A null pointer means the overload does not offer that field, so its setter is not called. A
// pointer to an empty OptionalText still calls the setter, which is why the texts come as
// pointers.
ListItemPtr Filled(ListItemPtr item, const OptionalText* caption, const OptionalText* content,
                   const OptionalText* tag, const int* intTag, const CustomObject* object, bool interactable) {
    if (caption) item->SetCaption(*caption);
    if (content) item->SetContent(*content);
    if (tag) item->SetTag(*tag);
    if (intTag) item->SetIntTag(*intTag);
    if (object) item->SetCustomObject(*object);
    item->SetInteractable(interactable);
    return item;
}

}  // namespace

ListItemPtr UIListView::AddItem(OptionalText caption, CustomObject customObject, bool interactable) {
    return Append(Filled(NewItem(), &caption, nullptr, nullptr, nullptr, &customObject, interactable));
}
ListItemPtr UIListView::AddItem(OptionalText caption, OptionalText content, OptionalText tag, bool interactable) {
    return Append(Filled(NewItem(), &caption, &content, &tag, nullptr, nullptr, interactable));
}
ListItemPtr UIListView::AddItem(OptionalText caption, OptionalText content, int intTag, bool interactable) {
    return Append(Filled(NewItem(), &caption, &content, nullptr, &intTag, nullptr, interactable));
}
ListItemPtr UIListView::AddItem(int intTag, CustomObject customObject, bool interactable) {
    return Append(Filled(NewItem(), nullptr, nullptr, nullptr, &intTag, &customObject, interactable));
}
ListItemPtr UIListView::AddItemAt(int index, OptionalText caption, CustomObject customObject, bool interactable) {
    return InsertAt(index, Filled(NewItem(), &caption, nullptr, nullptr, nullptr, &customObject, interactable));
}
ListItemPtr UIListView::AddItemAt(int index, OptionalText caption, OptionalText content, OptionalText tag,
                                  bool interactable) {
    return InsertAt(index, Filled(NewItem(), &caption, &content, &tag, nullptr, nullptr, interactable));
}
ListItemPtr UIListView::AddItemAt(int index, OptionalText caption, OptionalText content, int intTag,
                                  bool interactable) {
    return InsertAt(index, Filled(NewItem(), &caption, &content, nullptr, &intTag, nullptr, interactable));
}
ListItemPtr UIListView::AddItemAt(int index, int intTag, CustomObject customObject, bool interactable) {
    return InsertAt(index, Filled(NewItem(), nullptr, nullptr, nullptr, &intTag, &customObject, interactable));
}

void UIListView::AddItemsByCustomObject(const std::vector<CustomObject>& objects) {
    for (auto& o : objects) AddItem(0, o, true);
}

void UIListView::SetItemsByCustomObject(const std::vector<CustomObject>& objects) {
    RemoveAllItems();
    AddItemsByCustomObject(objects);
}

void UIListView::RemoveItem(const ListItemPtr& item) { m_dataCollection.Remove(item); }
void UIListView::RemoveItem(int index) { m_dataCollection.RemoveAt(index); }
void UIListView::RemoveAllItems() { m_dataCollection.Clear(); }

// Puts a fresh item object in the slot, so whoever still holds the old object keeps the old data.
// An index outside the list is ignored without an error, unlike in RemoveItem.
void UIListView::UpdateItem(int index, int intTag, CustomObject customObject, bool interactable) {
    if (index < 0 || index >= ItemCount()) return;
    auto item = std::shared_ptr<ListItem>(new ListItem());
    // The new item keeps the old id, so the committed view can still be found by it, and
    // BeforeStore accepts the id because it is held at the very index being replaced.
    item->m_uniqueId = m_dataCollection[index]->uniqueId();
    item->owner = m_dataCollection[index]->owner;
    item->SetIntTag(intTag);
    item->SetCustomObject(std::move(customObject));
    item->SetInteractable(interactable);
    m_dataCollection.Set(index, item);
    // The in-view list and the committed entry hold their own pointers to the item, so both are
    // switched to the new object before listeners hear of the commit.
    for (auto& shown : m_inViewItems)
        if (shown->uniqueId() == item->uniqueId()) shown = item;
    Committed* entry = FindCommitted(item->uniqueId());
    if (entry) entry->item = item;
    if (auto* v = entry ? entry->view.get() : nullptr) {
        onItemCommit.Invoke(item);
        SendCommitMessage(*v, item);
    } else {
        // Without a view there is nothing to commit to now, so the change waits for the next
        // refresh.
        m_requestUpdateItems = true;
    }
}

ListItemPtr UIListView::GetItem(int index) const {
    if (index < 0 || index >= m_dataCollection.Count()) return nullptr;
    return m_dataCollection[index];
}

// Id-to-index map

void UIListView::RebuildIndexById() const {
    m_indexById.clear();
    m_indexById.reserve(m_dataCollection.items().size());
    int i = 0;
    for (auto& item : m_dataCollection) {
        if (item) m_indexById.emplace(item->uniqueId(), i);
        ++i;
    }
    m_indexVersion = m_dataCollection.version();
}

// Gives -1 for an unknown id. The first lookup after a change that BeforeStore did not patch in
// costs a pass over the whole collection; later ones are plain hash lookups.
int UIListView::IndexOfId(int id) const {
    if (m_indexVersion != m_dataCollection.version()) RebuildIndexById();
    auto it = m_indexById.find(id);
    return it == m_indexById.end() ? -1 : it->second;
}

int UIListView::ItemIndexOf(const ListItem& item) const { return IndexOfId(item.uniqueId()); }

void UIListView::BeforeStore(const ListItemPtr& item, int index, bool replacing) {
    if (!item) throw kx::InvalidArgumentError("a list item must not be absent");
    // This lookup also brings a stale map up to date, which the patches below rely on: they change
    // a single entry and then declare the whole map valid.
    int held = IndexOfId(item->uniqueId());
    if (held >= 0 && !(replacing && held == index))
        throw kx::InvalidArgumentError("the list already holds an item with id " + std::to_string(item->uniqueId()));
    // Keep the map current where that is cheap: appending and replacing in place.
    const int count = m_dataCollection.Count();
    if (replacing) {
        // The old id goes first. When old and new ids are equal, as in UpdateItem, erasing
        // afterwards would drop the entry just written.
        if (auto& old = m_dataCollection[index]) m_indexById.erase(old->uniqueId());
        m_indexById[item->uniqueId()] = index;
        // Stamped one ahead because the store itself has yet to raise the version. If the
        // collection ends up at another number, the next lookup rebuilds the map. An insert before
        // the end shifts later indices, so it is left to that rebuild.
        m_indexVersion = m_dataCollection.version() + 1;
    } else if (index == count) {
        m_indexById[item->uniqueId()] = index;
        m_indexVersion = m_dataCollection.version() + 1;
    }
}

// Selection

std::vector<ListItemPtr> UIListView::SelectedItems() const {
    std::vector<ListItemPtr> out;
    out.reserve(m_selectedIndices.size());
    for (int i : m_selectedIndices) out.push_back(GetItem(i));
    return out;
}

bool UIListView::ItemInSelection(const ListItem& item) const {
    int index = ItemIndexOf(item);
    return index >= 0 && std::binary_search(m_selectedIndices.begin(), m_selectedIndices.end(), index);
}

// Keeps m_selectedIndices ascending and without duplicates, as the binary searches and
// SelectedIndex need. With {2, 5} selected and multiple selection on, selecting 3 gives {2, 3, 5}
// and the event passes 2, the lowest index, not 3. With it off, 3 replaces whatever was selected.
void UIListView::SelectItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    if (std::binary_search(m_selectedIndices.begin(), m_selectedIndices.end(), index)) return;
    if (m_allowMultipleSelection)
        m_selectedIndices.insert(std::lower_bound(m_selectedIndices.begin(), m_selectedIndices.end(), index), index);
    else
        m_selectedIndices.assign(1, index);
    // Views are marked before the event, so listeners find them matching the new selection.
    UpdateSelectionMarks();
    onSelectChanged.Invoke(SelectedIndex());
}

void UIListView::DeselectItem(int index) {
    if (index < 0 || index >= ItemCount()) return;
    auto it = std::lower_bound(m_selectedIndices.begin(), m_selectedIndices.end(), index);
    if (it == m_selectedIndices.end() || *it != index) return;
    m_selectedIndices.erase(it);
    UpdateSelectionMarks();
    // Passes the lowest index still selected, or -1 once the selection is empty.
    onSelectChanged.Invoke(SelectedIndex());
}

void UIListView::SetAllowMultipleSelection(bool value) {
    m_allowMultipleSelection = value;
    if (value || m_selectedIndices.size() < 2) return;
    std::vector<ListItemPtr> rest;
    // Items are gathered first because each DeselectItem call shortens m_selectedIndices. Turning
    // multiple selection off with {2, 5, 7} keeps 2 and drops the items at 5 and 7, raising
    // onSelectChanged twice, both times with 2.
    for (size_t i = 1; i < m_selectedIndices.size(); ++i) rest.push_back(GetItem(m_selectedIndices[i]));
    for (auto& item : rest)
        if (item) DeselectItem(*item);
}

// Sends the select or deselect message to each committed view, changed or not, so receivers must
// accept repeats. An item no longer in the list has index -1 and is marked deselected.
void UIListView::UpdateSelectionMarks() {
    for (size_t k = 0; k < m_inViewItemObjectDict.size(); ++k) {
        auto* v = m_inViewItemObjectDict[k].view.get();
        if (!v) continue;
        int index = IndexOfId(m_inViewItemObjectDict[k].id);
        bool selected = index >= 0 && std::binary_search(m_selectedIndices.begin(), m_selectedIndices.end(), index);
        kx::SendMessage(v->gameObject(), selected ? itemSelectMethodName : itemDeselectMethodName);
    }
}

// Grid position

int UIListView::GridCount(int value, const char* what) const {
    // A count below 1 becomes 1, which keeps the divisions in ItemLayoutIndexOf away from zero.
    // The warning is given once per list, for rows and columns together.
    if (value >= 1) return value;
    if (!m_warnedGridCount) {
        m_warnedGridCount = true;
        kx::Log::Warning(kx::Format("[UIListView] grid {0} is {1}; laid out as 1", what, value), &gameObject());
    }
    return 1;
}

std::array<int, 2> UIListView::ItemLayoutIndexOf(int index) const {
    if (index < 0 || index >= ItemCount()) return {-1, -1};
    const auto& s = m_LayoutSetting;
    if (s.layoutMode == LayoutMode::Horizontal) return {index, 0};
    if (s.layoutMode == LayoutMode::Grid) {
        if (s.startAxis == kx::GridAxis::Vertical) {
            int row = GridCount(s.row, "row");
            // Columns fill from top to bottom: with 3 rows, index 7 lies in column 2, row 1.
            return {index / row, index % row};
        }
        int column = GridCount(s.column, "column");
        // Rows fill from left to right: with 4 columns, index 7 lies in column 3, row 1.
        return {index % column, index / column};
    }
    return {0, index};
}

// Views

kx::Ref<UIListItemViewBase> UIListView::ItemToView(const ListItem& item) const {
    // Only items with a committed entry have a view; others give an empty reference.
    const Committed* entry = FindCommitted(item.uniqueId());
    return entry ? entry->view : kx::Ref<UIListItemViewBase>();
}

kx::Ref<UIListItemViewBase> UIListView::ItemToView(int index) const {
    auto item = GetItem(index);
    return item ? ItemToView(*item) : kx::Ref<UIListItemViewBase>();
}

}  // namespace Orvanta::UI
