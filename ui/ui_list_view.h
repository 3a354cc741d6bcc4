// The virtualised list view: shows a collection of ListItem as a vertical list, a horizontal
// list or a grid inside a scroll view, with pooled item views only for the items in view.
// Every change only sets requests; one deferred refresh per frame (or UpdateNow) applies them.
// A refresh or a scroll costs the views in view plus a bisection, whatever the item count.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/ui/layout_types.h"
#include "ui/list_collection.h"
#include "ui/list_item.h"

namespace kx {
class CanvasGroup;
class GameObject;
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace kx

namespace Orvanta::UI {

class UIListItemViewBase;
class UIListItemViewStandard;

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

struct ItemAnimParams {
    bool playEnterAnim = true;  // views newly bound by a refresh enter animated
    float intervalAvg = 0.02f;  // average wait between two views, seconds
};

// Views queued for an enter or exit animation and those waiting for their turn.
struct ItemAnimInfo {
    struct QueueItem {
        OptionalText tag;
        kx::Ref<UIListItemViewBase> view;
    };
    std::vector<QueueItem> queue;
    std::vector<QueueItem> waittingQueue;
    std::vector<float> intervals;  // the wait before each waiting view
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

    // Configured on the scene object.
    kx::Ref<UIListItemViewBase> m_ItemTemplate;
    LayoutSetting m_LayoutSetting;
    kx::Vector2 m_ItemsOverflow;  // only y widens the in-view test, of vertical lists
    bool m_ScrollEnabled = true;
    kx::Ref<kx::ScrollRect> m_ScrollRect;
    kx::Ref<kx::RectTransform> m_ScrollViewport;
    kx::Ref<kx::RectTransform> m_ScrollContent;
    kx::Ref<kx::RectTransform> m_ItemPanel;
    ItemAnimParams m_ItemAnimParam;

    std::string itemSelectMethodName = "OnItemSelect";
    std::string itemDeselectMethodName = "OnItemDeselect";
    std::string itemCommitDataMethodName = "OnCommitData";
    bool allowSelectOnPointerClick = true;

    UIListView();
    ~UIListView() override;

    // Settings: a write stores the value and takes effect where it is next read.
    kx::Vector2 ItemSize() const { return m_LayoutSetting.itemSize; }
    void SetItemSize(kx::Vector2 v) { m_LayoutSetting.itemSize = v; }
    kx::Vector2 Spacing() const { return m_LayoutSetting.spacing; }
    void SetSpacing(kx::Vector2 v) { m_LayoutSetting.spacing = v; }
    kx::TextAnchor ItemAlignment() const { return m_LayoutSetting.itemAlignment; }
    void SetItemAlignment(kx::TextAnchor v) { m_LayoutSetting.itemAlignment = v; }
    kx::RectOffset Padding() const { return m_LayoutSetting.padding; }
    void SetPadding(kx::RectOffset v) { m_LayoutSetting.padding = v; }
    bool AutoItemSize() const { return m_LayoutSetting.autoItemSize; }
    void SetAutoItemSize(bool v) { m_LayoutSetting.autoItemSize = v; }
    kx::GridAxis StartAxis() const { return m_LayoutSetting.startAxis; }
    void SetStartAxis(kx::GridAxis v) { m_LayoutSetting.startAxis = v; }
    int LayoutColumn() const { return m_LayoutSetting.column; }
    void SetLayoutColumn(int v) { m_LayoutSetting.column = v; }
    int LayoutRow() const { return m_LayoutSetting.row; }
    void SetLayoutRow(int v) { m_LayoutSetting.row = v; }
    const ItemAnimParams& ItemAnimParam() const { return m_ItemAnimParam; }
    kx::Vector2 ContentSize() const { return mContentSize; }
    kx::Vector2 ViewportSize() const { return mViewportSize; }
    bool ScrollEnabled() const { return m_ScrollEnabled; }
    void SetScrollEnabled(bool v);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool v);
    float Alpha() const { return m_alpha; }
    void SetAlpha(float v);

    // Set-up.
    // Initialises once: holders, the first screen's views, the collection subscription.
    // Without a template carrying an item view: a warning, and nothing happens.
    void Init();
    static void CreateHolders(kx::GameObject& parent, kx::Ref<kx::RectTransform>& viewport,
                              kx::Ref<kx::RectTransform>& content, kx::Ref<kx::RectTransform>& itemPanel);
    static void SetHolders(kx::RectTransform& viewport, kx::RectTransform& content, kx::RectTransform& itemPanel);
    // A standard view template under parent: a background image and a caption.
    static kx::Ref<UIListItemViewStandard> CreateDefaultItemTemplate(kx::GameObject& parent);
    bool inited() const { return m_inited; }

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

    // Views.
    kx::Ref<UIListItemViewBase> ItemToView(const ListItem& item) const;
    kx::Ref<UIListItemViewBase> ItemToView(int index) const;
    // Released views, last in first out.
    const std::vector<kx::Ref<UIListItemViewBase>>& itemViewPool() const { return m_itemViewPool; }
    kx::Ref<UIListItemViewBase> typicalItemView() const { return m_typicalItemView; }
    kx::Ref<kx::LayoutGroup> layoutGroup() const { return m_layoutGroup; }

    // Update cycle.
    // Carries out the pending requests now; nothing before Init or while inactive.
    void UpdateNow();
    // Requests an item refresh and a scroll-position push.
    void SetUpdateState();
    const std::vector<ListItemPtr>& InViewItems() const { return m_inViewItems; }
    const std::vector<int>& InViewItemIndices() const { return m_inViewItemIndices; }
    const std::vector<int>& FullInViewItemIndices() const { return m_fullInViewItemIndices; }
    kx::Vector2 ItemPreferredSizeAll() const { return m_itemPreferredSizeAll; }
    const std::vector<kx::Vector2>& MeasuredSizeList() const { return m_measuredSizeList; }
    // With autoItemSize: measures (or sets) the item's size again. Throws kx::IndexError for an
    // index outside the measured sizes (always so without autoItemSize).
    void RemeasureItemSize(int index);
    void SetItemSize(int index, kx::Vector2 size);

    // Animations and scrolling.
    bool PlayItemEnterAnimAtCreate() const { return m_ItemAnimParam.playEnterAnim; }
    void SetPlayItemEnterAnimAtCreate(bool v) { m_ItemAnimParam.playEnterAnim = v; }
    void PlayItemsEnterAnim(int order = 1, OptionalText animTag = std::nullopt);
    void PlayItemsExitAnim(int order = -1, OptionalText animTag = std::nullopt);
    void ScrollTo(kx::Vector2 normalizedPosition);
    void ScrollTo(int itemIndex);
    kx::Vector2 GetScrollNormalizedPosition(int itemIndex) const;
    // The scroll view's position; without one a warning and the list's own position.
    kx::Vector2 GetScrollRectPos() const;
    kx::Vector2 normalizedPosition() const { return m_normalizedPosition; }
    kx::Vector2 prevNormalizedPosition() const { return m_prevNormalizedPosition; }

    bool requestUpdateItems() const { return m_requestUpdateItems; }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    // The remembered canvas group; else the object's; else one added to it.
    virtual kx::CanvasGroup& canvasGroup();

private:
    // A view committed to an item id, with the list's pointer handlers on it; bound once its
    // commit event and message went through (a throwing listener leaves it to the next refresh).
    struct Committed {
        int id = 0;
        ListItemPtr item;
        kx::Ref<UIListItemViewBase> view;
        int handlers[4] = {0, 0, 0, 0};
        bool bound = false;
    };
    struct Span {
        int first = 0, count = 0;
    };

    // Data.
    ListItemPtr NewItem();
    ListItemPtr Append(ListItemPtr item);
    ListItemPtr InsertAt(int index, ListItemPtr item);
    void RebuildIndexById() const;
    int IndexOfId(int id) const;
    void BeforeStore(const ListItemPtr& item, int index, bool replacing);
    int GridCount(int value, const char* what) const;

    // Set-up and layout.
    void InitView();
    void InitTypicalItemView();
    void CalcContentSize();
    void SetViewsSize();
    void SetScrollRectEnabled();
    void ApplyLayoutGroup();
    kx::Routine AddLayoutGroup(LayoutMode mode);
    void ConfigureLayoutGroup(kx::LayoutGroup& group);
    void SetGridLayoutConstraint(kx::LayoutGroup& group);
    kx::TextAnchor PanelAlignment() const;
    kx::Vector2 ViewportLocalSize() const;

    // Pool and selection.
    kx::Ref<UIListItemViewBase> CreateItemView();
    UIListItemViewBase* RetrieveItemView(int index);
    void ReleaseItemView(const ListItemPtr& item);
    void Commit(UIListItemViewBase& view, int index);
    void FinishCommit(Committed& entry, const ListItemPtr& item);
    void SetItemViewSize(UIListItemViewBase& view, int index);
    void SendCommitMessage(UIListItemViewBase& view, const ListItemPtr& item);
    void AddViewHandlers(UIListItemViewBase& view);
    void RemoveViewHandlers(UIListItemViewBase& view);
    void OnViewClicked(const ListItemPtr& item);
    void UpdateSelectionMarks();
    Committed* FindCommitted(int id);
    const Committed* FindCommitted(int id) const;

    // Virtualisation.
    kx::Vector2 ScrollOffset() const;
    void ComputeInView(kx::Vector2 offset, int count, bool measured, bool preferredSize, std::vector<int>& out);
    Span ListSpan(int axis, double scroll, double extent, int count, bool measured) const;
    double ItemStart(int axis, int index, bool measured) const;
    const std::vector<double>& Prefix(int axis) const;
    void Refresh();
    bool SameItemsInView() const;
    void PlacePanel();
    void FullInView();
    void OnListChanged(ListChangedKind kind, const ListChangedValue& value);
    void OnScrollChanged(kx::Vector2 position);
    void ShiftSelection(ListChangedKind kind, int index);

    // Animations.
    void QueueEnter(UIListItemViewBase& view, const OptionalText& tag);
    void QueueExit(UIListItemViewBase& view, const OptionalText& tag);
    void AnimationStep();
    kx::Routine AnimRoutine(bool enter);
    kx::Vector2 ScrollMovement() const { return m_prevNormalizedPosition - m_normalizedPosition; }

    ListCollection<ListItemPtr> m_dataCollection;
    mutable std::unordered_map<int, int> m_indexById;  // valid while its version is the collection's
    mutable unsigned long long m_indexVersion = ~0ull;

    kx::Vector2 mContentSize;
    kx::Vector2 mViewportSize;
    kx::Vector2 m_itemPreferredSizeAll;
    std::vector<kx::Vector2> m_measuredSizeList;
    // Running sums of measured widths or heights plus spacing, per axis; rebuilt when stale.
    mutable std::vector<double> m_prefix[2];
    mutable bool m_prefixStale[2] = {true, true};
    mutable bool m_prefixMonotone[2] = {true, true};
    // Sum of the first m_measuredSumCount measured sizes; reset when an entry before it changes.
    kx::Vector2 m_measuredSum;
    size_t m_measuredSumCount = 0;
    kx::Ref<kx::LayoutGroup> m_layoutGroup;
    bool m_layoutGroupIsOurs = false;
    kx::Ref<UIListItemViewBase> m_typicalItemView;

    // Committed views by item id, in commit order (a handful: a flat map).
    std::vector<Committed> m_inViewItemObjectDict;
    std::vector<kx::Ref<UIListItemViewBase>> m_itemViewPool;
    std::vector<int> m_inViewItemIndices;
    std::vector<int> m_fullInViewItemIndices;
    std::vector<ListItemPtr> m_inViewItems;
    int m_inViewRow = 0, m_inViewCol = 0;

    bool m_inited = false;
    bool m_requestApplyLayoutGroup = false;
    bool m_requestUpdateItems = false;
    bool m_requestPosScrollRect = false;
    bool m_requestResizeItems = false;
    kx::Vector2 m_normalizedPosition{0, 1};
    kx::Vector2 m_prevNormalizedPosition{0, 1};

    std::vector<int> m_selectedIndices;
    bool m_allowMultipleSelection = false;
    bool m_interactable = true;
    float m_alpha = 1;
    kx::Ref<kx::CanvasGroup> m_canvasGroup;

    ItemAnimInfo m_enterItemAnimInfo, m_exitItemAnimInfo;
    kx::RoutineHandle m_enterRoutine, m_exitRoutine;

    // Scratch reused by every refresh, so a refresh allocates nothing once grown.
    std::vector<ListItemPtr> m_scratchItems;
    std::vector<int> m_scratchIndices;
    std::vector<int> m_previousFull;
    std::vector<ItemAnimInfo::QueueItem> m_scratchQueue;
    std::any m_messageArg;
    std::string m_nameBuffer;
    mutable bool m_warnedGridCount = false;
};

}  // namespace Orvanta::UI
