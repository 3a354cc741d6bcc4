// The update cycle of UIListView: which items are in view (arithmetic for fixed sizes, running
// sums and bisection for measured ones), the deferred refresh that keeps exactly those items
// bound to views, the reactions to collection and scroll changes, and scrolling to an item.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/list_math.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

namespace {

// Axis 0 selects x and any other value y; the per-axis caches such as m_prefix use the same
// numbering.
float Along(kx::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Limits a double to an index range without overflowing an int.
int ClampIndex(double v, int lo, int hi) {
    if (!(v >= lo)) return lo;  // NaN too
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

}  // namespace

// Scroll offset and in-view computation

kx::Vector2 UIListView::ScrollOffset() const {
    // Normalized y is 1 at the top and 0 at the bottom, so it is flipped to give a distance from
    // the top. With content 1000 high, a viewport of 400 and n.y = 0.75, the offset is (1 - 0.75)
    // * 600 = 150. Content smaller than the viewport makes dx or dy negative, and the outer max
    // turns that into 0.
    const float dx = mContentSize.x - mViewportSize.x, dy = mContentSize.y - mViewportSize.y;
    const kx::Vector2 n = m_normalizedPosition;
    return {std::max(0.0f, std::min(dx, n.x * dx)), std::max(0.0f, std::min(dy, (1 - n.y) * dy))};
}

// Running sums for measured sizes, rebuilt lazily when the axis is marked stale. Entry i is the
// start of item i without padding, and there is one entry more than there are items. Sizes 10 and
// 20 with spacing 5 give 0, 15, 35, so the last entry includes a trailing spacing. Code that
// changes m_measuredSizeList must set the stale flags, or old positions are served from here.
const std::vector<double>& UIListView::Prefix(int axis) const {
    auto& p = m_prefix[axis];
    if (m_prefixStale[axis]) {
        const double sp = Along(m_LayoutSetting.spacing, axis);
        p.resize(m_measuredSizeList.size() + 1);
        p[0] = 0;
        m_prefixMonotone[axis] = true;
        for (size_t i = 0; i < m_measuredSizeList.size(); ++i) {
            p[i + 1] = p[i] + Along(m_measuredSizeList[i], axis) + sp;
            // One negative size plus spacing breaks the ascending order that bisection needs, so
            // ListSpan is told to walk instead.
            if (p[i + 1] < p[i]) m_prefixMonotone[axis] = false;
        }
        m_prefixStale[axis] = false;
    }
    return p;
}

// Distance of item index from the leading edge of the items (padding excluded).
double UIListView::ItemStart(int axis, int index, bool measured) const {
    // There is no bounds check: a measured index must not exceed the number of measured sizes.
    if (measured) return Prefix(axis)[index];
    return static_cast<double>(Along(m_LayoutSetting.itemSize, axis) + Along(m_LayoutSetting.spacing, axis)) * index;
}

// The items of a list whose far edge lies beyond scroll and whose near edge is not beyond
// scroll + extent, along axis. Positions grow with the index when no pitch is negative; then
// the range follows by arithmetic or bisection. Otherwise the items are walked one by one.
UIListView::Span UIListView::ListSpan(int axis, double scroll, double extent, int count, bool measured) const {
    // For measured lists, count must not exceed the number of measured sizes, since both the walk
    // and the bisection index by it.
    const auto& s = m_LayoutSetting;
    const double lead = axis == 0 ? s.padding.left : s.padding.top;
    const double sp = Along(s.spacing, axis), sz = Along(s.itemSize, axis);
    auto size = [&](int i) { return measured ? static_cast<double>(Along(m_measuredSizeList[i], axis)) : sz; };
    // The pitch must be strictly positive here because it is the divisor in the fixed-size branch
    // below.
    bool monotone = sz + sp > 0;
    if (measured) {
        // Called for its side effect: m_prefixMonotone is only current once stale sums have been
        // rebuilt, so this has to come before the flag is read.
        Prefix(axis);
        monotone = m_prefixMonotone[axis];
    }
    if (!monotone) {
        // Degenerate sizes: the plain walk.
        Span span{0, 0};
        double pos = lead;
        for (int i = 0; i < count; ++i) {
            double w = size(i);
            if (pos + w > scroll) {
                if (pos > scroll + extent) break;
                if (span.count == 0) span.first = i;
                ++span.count;
            }
            pos += w + sp;
        }
        return span;
    }
    int first, last;
    if (measured) {
        // Example with sizes 10, 20, 30, spacing 5 and no padding: the sums are 0, 15, 40, 75. For
        // scroll 12 and extent 20 the first search looks for a value above 17, finds 40 at
        // position 2 and gives first = 1. The second looks for a value above 32, also stops at 40
        // and gives last = 1. Item 1 covers 15 to 35, the only one touching 12 to 32.
        const auto& p = Prefix(axis);
        // First item whose far edge (lead + p[i + 1] - sp) lies beyond scroll.
        auto f = std::upper_bound(p.begin() + 1, p.begin() + 1 + count, scroll - lead + sp);
        // If no far edge lies beyond scroll, the search ends one past its range and first becomes
        // count, which the final check treats as empty.
        first = static_cast<int>(f - p.begin()) - 1;
        // Last item whose start (lead + p[i]) is not beyond the far edge.
        auto l = std::upper_bound(p.begin(), p.begin() + count, scroll + extent - lead);
        last = static_cast<int>(l - p.begin()) - 1;
    } else {
        const double pitch = sz + sp;
        // Size 20, spacing 5, no padding and scroll 45 give floor(25 / 25) + 1 = 2: item 1 ends
        // exactly at 45 and is out. The division may round to a neighbouring index, so the two
        // loops after it settle first with the exact edge comparison.
        first = ClampIndex(std::floor((scroll - lead - sz) / pitch) + 1, 0, count);
        while (first > 0 && lead + (first - 1) * pitch + sz > scroll) --first;
        while (first < count && !(lead + first * pitch + sz > scroll)) ++first;
        // The lower limit is -1 rather than 0 so that "no item starts early enough" stays
        // distinguishable from "item 0 is the last".
        last = ClampIndex(std::floor((scroll + extent - lead) / pitch), -1, count - 1);
        while (last + 1 < count && lead + (last + 1) * pitch <= scroll + extent) ++last;
        while (last >= 0 && lead + last * pitch > scroll + extent) --last;
    }
    // Covers an empty list as well: with count 0, first is 0 and already equals count.
    if (first >= count || last < first) return {first, 0};
    return {first, last - first + 1};
}

// Fills out with ascending indices, an order that the binary searches in Refresh and the front()
// in PlacePanel depend on. In grid mode it also stores m_inViewRow and m_inViewCol, and with
// preferredSize set it stores m_itemPreferredSizeAll.
void UIListView::ComputeInView(kx::Vector2 offset, int count, bool measured, bool preferredSize, std::vector<int>& out) {
    out.clear();
    const auto& s = m_LayoutSetting;
    const kx::Vector2 sp = s.spacing, sz = s.itemSize, vp = mViewportSize;
    const float left = static_cast<float>(s.padding.left), right = static_cast<float>(s.padding.right);
    const float top = static_cast<float>(s.padding.top), bottom = static_cast<float>(s.padding.bottom);
    if (s.layoutMode == LayoutMode::Grid) {
        long long first;
        if (s.startAxis == kx::GridAxis::Vertical) {
            // Items run down the columns here, so the row count is fixed and the column count
            // follows from the viewport.
            m_inViewRow = GridCount(s.row, "row");
            // The extra column covers a view that cuts through a column at each edge. Width 100,
            // size 30 and spacing 10 give ceil(110 / 40) + 1 = 4.
            m_inViewCol = CeilToInt((vp.x + sp.x) / (sp.x + sz.x)) + 1;
            // The leading padding counts, so a partly visible first column keeps its views.
            first = static_cast<long long>(m_inViewRow) * FloorToInt((offset.x - left) / (sz.x + sp.x));
        } else {
            m_inViewCol = GridCount(s.column, "column");
            m_inViewRow = CeilToInt((vp.y + sp.y) / (sp.y + sz.y)) + 1;
            first = static_cast<long long>(m_inViewCol) * FloorToInt((offset.y - top) / (sz.y + sp.y));
        }
        m_inViewRow = std::max(m_inViewRow, 0);
        m_inViewCol = std::max(m_inViewCol, 0);
        // While the view still shows the leading padding the floor is negative, and the block has
        // to begin at item 0.
        first = std::max(0LL, first);
        if (preferredSize)
            m_itemPreferredSizeAll = {(sz.x + sp.x) * static_cast<float>(m_inViewCol) + left + right - sp.x,
                                      (sz.y + sp.y) * static_cast<float>(m_inViewRow) + top + bottom - sp.y};
        // Computed in 64 bits so that rows times columns, and the sum with first, cannot overflow
        // an int. The min with count cuts off a block that reaches past the last item.
        long long block = static_cast<long long>(m_inViewRow) * m_inViewCol;
        long long end = std::min<long long>(count, first + block);
        for (long long i = first; i < end; ++i) out.push_back(static_cast<int>(i));
        return;
    }
    const int axis = s.layoutMode == LayoutMode::Horizontal ? 0 : 1;
    // A vertical list adds m_ItemsOverflow.y to its window past the bottom of the viewport; a
    // horizontal one uses the viewport width alone.
    const double extent = axis == 0 ? vp.x : static_cast<double>(vp.y) + m_ItemsOverflow.y;
    Span span = ListSpan(axis, Along(offset, axis), extent, count, measured);
    for (int i = 0; i < span.count; ++i) out.push_back(span.first + i);
    if (!preferredSize) return;
    // Spacing is counted between items, hence k - 1 gaps: three items of 20 with spacing 5 and
    // padding 10 on both sides need 5 * 2 + 20 + 60 = 90.
    const float k = static_cast<float>(span.count);
    float items = 0;
    if (measured)
        for (int i = 0; i < span.count; ++i) items += Along(m_measuredSizeList[span.first + i], axis);
    else
        items = Along(sz, axis) * k;
    if (axis == 0)
        m_itemPreferredSizeAll = {sp.x * (k - 1) + left + right + items, sz.y};
    else
        m_itemPreferredSizeAll = {sz.x, sp.y * (k - 1) + top + bottom + items};
}

// Requests

void UIListView::SetUpdateState() {
    // Only raises flags; the work is done by UpdateNow. Until the position has been handed to the
    // scroll rect, the second flag also makes OnScrollChanged ignore what the rect reports.
    m_requestUpdateItems = true;
    m_requestPosScrollRect = true;
}

void UIListView::Update() {
    if (!kx::Application::isPlaying()) return;
    // This flag alone opens the way to UpdateNow, so a resize or position request raised without
    // it waits until an item update is requested too.
    if (m_requestUpdateItems) UpdateNow();
    AnimationStep();
}

void UIListView::OnEnable() {
    // UpdateNow leaves the flags standing while the component is inactive, so a request made in
    // that time is served here.
    if (m_requestUpdateItems) UpdateNow();
}

void UIListView::UpdateNow() {
    // Requests made before Init wait for it.
    if (!m_inited || !isActiveAndEnabled()) return;
    if (m_requestUpdateItems) {
        Refresh();
        // Cleared after Refresh, so an exception from it leaves the request standing and the next
        // Update tries again.
        m_requestUpdateItems = false;
    }
    if (m_requestResizeItems) {
        // Runs after Refresh so that the sizes go to the views that are in view now, not to ones
        // just released.
        for (auto& c : m_inViewItemObjectDict)
            if (auto* v = c.view.get()) SetItemViewSize(*v, IndexOfId(c.id));
        m_requestResizeItems = false;
    }
    if (m_requestPosScrollRect) {
        SetScrollRectEnabled();
        if (auto* scroll = m_ScrollRect.get()) scroll->SetNormalizedPosition(m_normalizedPosition);
        // Cleared only after the position has been set: a change notification raised during that
        // call still finds the flag up and is dropped by OnScrollChanged.
        m_requestPosScrollRect = false;
    }
    if (m_requestApplyLayoutGroup) {
        ApplyLayoutGroup();
        m_requestApplyLayoutGroup = false;
    }
}

// Refresh

bool UIListView::SameItemsInView() const {
    // Compares the current index of each shown item with the wanted index at the same place. An
    // insertion above the view shifts those indices, so it counts as a difference even if the
    // scroll position did not move.
    if (m_inViewItems.size() != m_inViewItemIndices.size()) return false;
    for (size_t k = 0; k < m_inViewItems.size(); ++k)
        if (IndexOfId(m_inViewItems[k]->uniqueId()) != m_inViewItemIndices[k]) return false;
    return true;
}

void UIListView::Refresh() {
    ComputeInView(ScrollOffset(), ItemCount(), m_LayoutSetting.autoItemSize, true, m_inViewItemIndices);
    SetViewsSize();
    if (SameItemsInView()) {
        // The panel follows size changes above the view even when the items stay.
        PlacePanel();
        // A small scroll can keep the same items yet change which of them are completely visible.
        if (m_LayoutSetting.layoutMode == LayoutMode::Grid) FullInView();
        return;
    }
    const auto& inView = m_inViewItemIndices;
    auto isInView = [&](int index) { return std::binary_search(inView.begin(), inView.end(), index); };

    // Stale views go back to the pool before new ones are taken.
    m_scratchItems.clear();
    // The stale items are collected first and released afterwards, so that the dictionary is not
    // being iterated while views are given back.
    for (auto& c : m_inViewItemObjectDict)
        if (!isInView(IndexOfId(c.id))) m_scratchItems.push_back(c.item);
    for (auto& item : m_scratchItems) ReleaseItemView(item);
    m_scratchItems.clear();

    for (int index : inView) {
        const ListItemPtr& item = m_dataCollection[index];
        Committed* entry = FindCommitted(item->uniqueId());
        // A bound view stays as it is; only newly wanted or interrupted items cost any work.
        if (entry && entry->bound) continue;
        if (entry) {  // a commit a throwing listener interrupted
            if (auto* v = entry->view.get()) Commit(*v, index);
            continue;
        }
        UIListItemViewBase* view = RetrieveItemView(index);
        // Only views taken in this pass get the enter animation, not ones committed again above.
        if (view && m_ItemAnimParam.playEnterAnim) QueueEnter(*view, std::nullopt);
    }

    // Views come from the pool in no particular order, so the sibling order is set again to follow
    // the item indices.
    for (size_t k = 0; k < inView.size(); ++k)
        if (const Committed* c = FindCommitted(m_dataCollection[inView[k]]->uniqueId()))
            if (auto* v = c->view.get()) v->gameObject().SetSiblingIndex(k);
    PlacePanel();
    // Replaced only once the views are committed. If a commit throws, the old list remains and
    // SameItemsInView does not mistake the half-finished pass for a complete one.
    m_inViewItems.clear();
    for (int index : inView) m_inViewItems.push_back(m_dataCollection[index]);
    UpdateSelectionMarks();
    if (auto* group = m_layoutGroup.get()) {
        group->SetEnabled(false);
        group->SetEnabled(true);
    }
    if (m_LayoutSetting.layoutMode == LayoutMode::Grid) FullInView();
}

// Moves the panel to the start of the first item in view, padding left out; y is negative because
// the list grows downwards. In a grid the integer division gives the line: with 3 rows, first item
// 6 lies in column 2, and at size 30 plus spacing 10 the panel goes to x = 80.
void UIListView::PlacePanel() {
    auto* panel = m_ItemPanel.get();
    if (!panel || m_inViewItemIndices.empty()) return;
    const int a = m_inViewItemIndices.front();
    const auto& s = m_LayoutSetting;
    const kx::Vector2 sp = s.spacing, sz = s.itemSize;
    kx::Vector2 at;
    if (s.layoutMode == LayoutMode::Grid && s.startAxis == kx::GridAxis::Vertical)
        at = {(sz.x + sp.x) * static_cast<float>(a / GridCount(s.row, "row")), 0};
    else if (s.layoutMode == LayoutMode::Grid)
        at = {0, -(sz.y + sp.y) * static_cast<float>(a / GridCount(s.column, "column"))};
    else if (s.layoutMode == LayoutMode::Horizontal)
        at = {s.autoItemSize ? static_cast<float>(Prefix(0)[a]) : (sz.x + sp.x) * static_cast<float>(a), 0};
    else
        at = {0, -(s.autoItemSize ? static_cast<float>(Prefix(1)[a]) : (sz.y + sp.y) * static_cast<float>(a))};
    panel->SetAnchoredPosition(at);
}

// An item is fully in view when its rectangle lies inside the viewport, within 0.1 units.
void UIListView::FullInView() {
    const auto& s = m_LayoutSetting;
    const kx::Vector2 off = ScrollOffset(), sp = s.spacing, sz = s.itemSize, vp = mViewportSize;
    constexpr double kSlack = 0.1;
    // The former set is saved before the rebuild so that the event is raised only for a real
    // change.
    m_previousFull.assign(m_fullInViewItemIndices.begin(), m_fullInViewItemIndices.end());
    m_fullInViewItemIndices.clear();
    for (int index : m_inViewItemIndices) {
        auto [col, row] = ItemLayoutIndexOf(index);
        double x = s.padding.left + static_cast<double>(sz.x + sp.x) * col;
        double y = s.padding.top + static_cast<double>(sz.y + sp.y) * row;
        // The slack absorbs rounding: at offset 40.05 an item starting at 40 still counts, since
        // 40 >= 39.95.
        if (x >= off.x - kSlack && x + sz.x <= off.x + vp.x + kSlack && y >= off.y - kSlack &&
            y + sz.y <= off.y + vp.y + kSlack)
            m_fullInViewItemIndices.push_back(index);
    }
    // Neither list holds duplicates, so equal sizes plus finding each old index in the new list
    // prove the two sets equal.
    bool changed = m_previousFull.size() != m_fullInViewItemIndices.size();
    for (size_t i = 0; !changed && i < m_previousFull.size(); ++i)
        changed = !std::binary_search(m_fullInViewItemIndices.begin(), m_fullInViewItemIndices.end(), m_previousFull[i]);
    if (changed) onFullInViewChanged.Invoke(m_fullInViewItemIndices);
}

// Reactions

void UIListView::OnListChanged(ListChangedKind kind, const ListChangedValue& value) {
    // The list's own state first; the selection's listeners last, so an error in one of them
    // leaves the list consistent.
    bool selectionMoved = false;
    const bool measured = m_LayoutSetting.autoItemSize;
    if (kind == ListChangedKind::Add || kind == ListChangedKind::Insert) {
        // m_selectedIndices is kept ascending, so its last entry tells whether anything has to
        // shift. Inserting at 3 turns a selection of 2, 5 into 2, 6.
        if (!m_selectedIndices.empty() && m_selectedIndices.back() >= value.index) {
            for (int& i : m_selectedIndices)
                if (i >= value.index) ++i;
            selectionMoved = true;
        }
        if (measured) {
            // The pointer form of any_cast yields null instead of throwing when the payload is of
            // another type. A zero size is then stored, so later entries still line up with their
            // items.
            auto* item = std::any_cast<ListItemPtr>(&value.data);
            auto* typical = m_typicalItemView.get();
            kx::Vector2 size = typical && item ? typical->MeasureSize(*item) : kx::Vector2{};
            m_measuredSizeList.insert(m_measuredSizeList.begin() + std::min<size_t>(value.index, m_measuredSizeList.size()), size);
        }
    } else if (kind == ListChangedKind::Remove) {
        if (!m_selectedIndices.empty() && m_selectedIndices.back() >= value.index) {
            // The removed index must go before the shift. With 3 and 4 selected, removing 3 leaves
            // 4, which then becomes 3; shifting first would have the erase take that one too.
            std::erase(m_selectedIndices, value.index);
            for (int& i : m_selectedIndices)
                if (i > value.index) --i;
            selectionMoved = true;
        }
        if (measured && value.index < static_cast<int>(m_measuredSizeList.size()))
            m_measuredSizeList.erase(m_measuredSizeList.begin() + value.index);
    } else {
        // The remaining kinds are handled as a reset: selection and measured sizes are dropped,
        // and the selection event is raised even if nothing was selected.
        m_selectedIndices.clear();
        selectionMoved = true;
        m_measuredSizeList.clear();
    }
    m_prefixStale[0] = m_prefixStale[1] = true;
    // An append leaves the earlier sizes untouched, so the sum so far can stand; an insertion or
    // removal invalidates it.
    if (!(kind == ListChangedKind::Add && measured)) m_measuredSumCount = SIZE_MAX;  // summed again
    CalcContentSize();
    SetScrollRectEnabled();
    m_requestUpdateItems = true;
    if (selectionMoved) onSelectChanged.Invoke(SelectedIndex());
}

void UIListView::OnScrollChanged(kx::Vector2 position) {
    // A position set by ScrollTo is still waiting to be pushed, and a report from the scroll rect
    // must not overwrite it.
    if (m_requestPosScrollRect) return;
    if (position == m_normalizedPosition) return;
    m_prevNormalizedPosition = m_normalizedPosition;
    m_normalizedPosition = position;
    m_requestUpdateItems = true;
}

// Measured sizes

void UIListView::RemeasureItemSize(int index) {
    if (index < 0 || index >= static_cast<int>(m_measuredSizeList.size()))
        throw kx::IndexError("RemeasureItemSize: index " + std::to_string(index) + " has no measured size");
    auto* typical = m_typicalItemView.get();
    // SetItemSize marks the sums stale and raises the requests; without a typical view the size
    // becomes zero.
    SetItemSize(index, typical ? typical->MeasureSize(m_dataCollection[index]) : kx::Vector2{});
}

void UIListView::SetItemSize(int index, kx::Vector2 size) {
    if (index < 0 || index >= static_cast<int>(m_measuredSizeList.size()))
        throw kx::IndexError("SetItemSize: index " + std::to_string(index) + " has no measured size");
    m_measuredSizeList[index] = size;
    m_prefixStale[0] = m_prefixStale[1] = true;
    m_measuredSumCount = SIZE_MAX;
    CalcContentSize();
    m_requestUpdateItems = true;
    // The views in view must take the new size even when the set of items stays the same, a case
    // in which Refresh returns early.
    m_requestResizeItems = true;
}

// Scrolling

void UIListView::ScrollTo(kx::Vector2 position) {
    // The position is taken over at once, but the scroll rect receives it only in the next
    // UpdateNow.
    m_prevNormalizedPosition = m_normalizedPosition;
    m_normalizedPosition = position;
    SetUpdateState();
}

// An index out of range scrolls to the nearest end, because it is clamped during the conversion.
void UIListView::ScrollTo(int itemIndex) { ScrollTo(GetScrollNormalizedPosition(itemIndex)); }

namespace {

// offset / overhang limited to 0..1; an undefined quotient gives fallback (the axis's start).
float Quotient01(float offset, float overhang, float fallback) {
    // A zero overhang gives infinity for a positive offset, which clamps to 1, and NaN for 0 / 0,
    // which needs the fallback because clamp would let it through. A negative overhang, with
    // content smaller than the viewport, gives 0 for a positive offset.
    float q = offset / overhang;
    if (std::isnan(q)) return fallback;
    return std::clamp(q, 0.0f, 1.0f);
}

}  // namespace

kx::Vector2 UIListView::GetScrollNormalizedPosition(int itemIndex) const {
    const int count = ItemCount();
    const int i = count == 0 ? 0 : std::clamp(itemIndex, 0, count - 1);
    const auto& s = m_LayoutSetting;
    const kx::Vector2 sp = s.spacing, sz = s.itemSize;
    const float dx = mContentSize.x - mViewportSize.x, dy = mContentSize.y - mViewportSize.y;
    // An item without a measured size yet falls back to the fixed-size arithmetic instead of
    // reading past the list.
    const bool measured = s.autoItemSize && i < static_cast<int>(m_measuredSizeList.size());
    switch (s.layoutMode) {
        case LayoutMode::Grid: {
            auto [c, r] = ItemLayoutIndexOf(i);
            c = std::max(c, 0);
            r = std::max(r, 0);
            // Row 4 at size 30 plus spacing 10 starts at 160; with an overhang of 400 that is 0.4
            // from the top, so normalized y is 0.6.
            return {Quotient01((sz.x + sp.x) * static_cast<float>(c), dx, 0),
                    1 - Quotient01((sz.y + sp.y) * static_cast<float>(r), dy, 0)};
        }
        case LayoutMode::Horizontal: {
            float offset = measured ? static_cast<float>(Prefix(0)[i])
                                    : (sp.x + sz.x) * static_cast<float>(i) + static_cast<float>(s.padding.left);
            return {Quotient01(offset, dx, 0), 1};
        }
        case LayoutMode::Vertical: {
            float offset = measured ? static_cast<float>(Prefix(1)[i])
                                    : (sp.y + sz.y) * static_cast<float>(i) + static_cast<float>(s.padding.top);
            // Size 20, spacing 5, top padding 10 and index 4 give an offset of 110; with an
            // overhang of 220 the result is y = 0.5. The cross axis is fixed at 1.
            return {1, 1 - Quotient01(offset, dy, 0)};
        }
    }
    return {1, 1};
}

kx::Vector2 UIListView::GetScrollRectPos() const {
    // The scroll rect's own value can differ from m_normalizedPosition while a ScrollTo is still
    // waiting for UpdateNow.
    if (auto* scroll = m_ScrollRect.get()) return scroll->normalizedPosition();
    kx::Log::Warning("[UIListView] " + gameObject().name() + " has no scroll view; GetScrollRectPos gives its own position",
                     &gameObject());
    return m_normalizedPosition;
}

}  // namespace Orvanta::UI
