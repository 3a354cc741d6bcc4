// The virtualised list view: shows a collection of ListItem as a vertical list, a horizontal
// list or a grid inside a scroll view, with pooled item views only for the items in view.
// Every change only sets requests; one deferred refresh per frame (or UpdateNow) applies them.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ui/layout_types.h"
#include "ui/list_collection.h"
#include "ui/list_item.h"

namespace Orvanta::UI {

class UIListItemViewBase;

enum class LayoutMode : int { Vertical = 1, Horizontal = 2, Grid = 3 };

struct LayoutSetting {
    LayoutMode layoutMode = LayoutMode::Vertical;
    int column = 1;  // items per row, grid filling rows (start axis Horizontal)
    int row = 1;     // items per column, grid filling columns (start axis Vertical)
    kx::GridAxis startAxis = kx::GridAxis::Vertical;
    kx::RectOffset padding;
    kx::Vector2 spacing{10, 10};
    bool autoItemSize = false;
    kx::Vector2 itemSize{160, 42};
    kx::TextAnchor itemAlignment = kx::TextAnchor::MiddleCenter;
};

class UIListView : public kx::Component {
public:
    using ListItemCustomEvent = kx::Event<const ListItemPtr&, const std::string&, const std::any&>;
    using ListItemEventWithObject = kx::Event<const ListItemPtr&>;
    using ListInViewEvent = kx::Event<const std::vector<int>&>;
    using ListItemEvent = kx::Event<int>;

    ListItemCustomEvent onItemCustomEvent;  // for item views and the game code; never raised here
    ListItemEventWithObject onItemPointerDown;
    ListItemEventWithObject onItemPointerEnter;
    ListItemEventWithObject onItemPointerExit;
    ListItemEventWithObject onItemRemoveFromView;
    ListItemEventWithObject onItemCommit;
    ListInViewEvent onFullInViewChanged;
    ListItemEventWithObject onItemPointerClick;
    ListItemEvent onSelectChanged;  // passes SelectedIndex

    LayoutSetting m_LayoutSetting;

    UIListView();
    ~UIListView() override;

    // Data.
    ListItemPtr AddItem(OptionalText caption, CustomObject customObject = {}, bool interactable = true);
    ListItemPtr AddItem(OptionalText caption, OptionalText content, OptionalText tag, bool interactable = true);
    ListItemPtr AddItem(OptionalText caption, OptionalText content, int intTag, bool interactable = true);
    ListItemPtr AddItem(int intTag, CustomObject customObject = {}, bool interactable = true);
    // Each throws kx::IndexError for an index outside 0..ItemCount (the id is used up).
    ListItemPtr AddItemAt(int index, OptionalText caption, CustomObject customObject = {}, bool interactable = true);
    ListItemPtr AddItemAt(int index, OptionalText caption, OptionalText content, OptionalText tag,
                          bool interactable = true);
    ListItemPtr AddItemAt(int index, OptionalText caption, OptionalText content, int intTag,
                          bool interactable = true);
    ListItemPtr AddItemAt(int index, int intTag, CustomObject customObject = {}, bool interactable = true);
    void AddItemsByCustomObject(const std::vector<CustomObject>& objects);
    void SetItemsByCustomObject(const std::vector<CustomObject>& objects);
    // Throw kx::IndexError for an item the list does not hold or an index outside it.
    void RemoveItem(const ListItemPtr& item);
    void RemoveItem(int index);
    void RemoveAllItems();
    // Replaces the item at index by a new one with the same id (no caption, content or tag).
    void UpdateItem(int index, int intTag, CustomObject customObject = {}, bool interactable = true);
    ListItemPtr GetItem(int index) const;
    int ItemIndexOf(const ListItem& item) const;
    int ItemIndexOf(const ListItemPtr& item) const { return item ? ItemIndexOf(*item) : -1; }
    int ItemCount() const { return m_dataCollection.Count(); }
    // Adding an item whose id the collection holds throws kx::InvalidArgumentError.
    ListCollection<ListItemPtr>& DataCollection() { return m_dataCollection; }

    // (column, row) of the item at index; (-1, -1) outside the list.
    std::array<int, 2> ItemLayoutIndexOf(int index) const;
    std::array<int, 2> ItemLayoutIndexOf(const ListItem& item) const { return ItemLayoutIndexOf(ItemIndexOf(item)); }

    // Selection.
    int SelectedIndex() const { return m_selectedIndices.empty() ? -1 : m_selectedIndices.front(); }
    ListItemPtr SelectedItem() const { return GetItem(SelectedIndex()); }
    const std::vector<int>& SelectedIndices() const { return m_selectedIndices; }
    std::vector<ListItemPtr> SelectedItems() const;
    bool AllowMultipleSelection() const { return m_allowMultipleSelection; }
    void SetAllowMultipleSelection(bool value);
    void SelectItem(int index);
    void SelectItem(const ListItem& item) { SelectItem(ItemIndexOf(item)); }
    void DeselectItem(int index);
    void DeselectItem(const ListItem& item) { DeselectItem(ItemIndexOf(item)); }
    bool ItemInSelection(const ListItem& item) const;
    bool allowSelectOnPointerClick = true;

    // Views.
    kx::Ref<UIListItemViewBase> ItemToView(const ListItem& item) const;
    kx::Ref<UIListItemViewBase> ItemToView(int index) const;

    std::string itemSelectMethodName = "OnItemSelect";
    std::string itemDeselectMethodName = "OnItemDeselect";
    std::string itemCommitDataMethodName = "OnCommitData";

    bool requestUpdateItems() const { return m_requestUpdateItems; }

private:
    ListItemPtr NewItem();
    ListItemPtr Append(ListItemPtr item);
    ListItemPtr InsertAt(int index, ListItemPtr item);
    void OnListChanged(ListChangedKind kind, const ListChangedValue& value);
    void ShiftSelection(ListChangedKind kind, int index);
    void UpdateSelectionMarks();
    void RebuildIndexById() const;
    void SendCommitMessage(UIListItemViewBase& view, const ListItemPtr& item);
    int IndexOfId(int id) const;
    void BeforeStore(const ListItemPtr& item, int index, bool replacing);
    // A grid's row or column count, at least 1 (one warning per list otherwise).
    int GridCount(int value, const char* what) const;

    ListCollection<ListItemPtr> m_dataCollection;
    // Item id to index, valid while its version equals the collection's.
    mutable std::unordered_map<int, int> m_indexById;
    mutable unsigned long long m_indexVersion = ~0ull;

    // Committed views by item id, in commit order (a handful: a flat map).
    std::vector<std::pair<int, kx::Ref<UIListItemViewBase>>> m_inViewItemObjectDict;
    std::vector<int> m_selectedIndices;
    std::vector<ListItemPtr> m_inViewItems;
    std::any m_messageArg;
    bool m_allowMultipleSelection = false;
    bool m_requestUpdateItems = false;
    bool m_inited = false;
    mutable bool m_warnedGridCount = false;
};

}  // namespace Orvanta::UI
