// Set-up and layout of UIListView: holders, Init, content and panel sizes, the scroll view's
// switches, the layout group of the item panel, the list-wide input and alpha switches.
#include <algorithm>
#include <cstdint>

#include "foundation/transform_extension.h"
#include "foundation/ui_object_util.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/list_math.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

namespace {

// The downcast is unchecked, so it relies on the helper giving every object it makes a
// RectTransform as its transform.
kx::RectTransform& CreateUIObject(const char* name, kx::GameObject& parent) {
    auto go = KXCommon::UIObjectUtil::CreateUIObject(name, &parent);
    return static_cast<kx::RectTransform&>(go->transform());
}

kx::Vector2 LocalSize(const kx::RectTransform& rect) { return KXCommon::TransformExtension::LocalSize(rect); }

}  // namespace

// Builds the chain viewport, content, item panel, each the child of the one before, and overwrites
// whatever the out parameters held. The mask sits on the viewport, so views that stick out past
// its rectangle are clipped.
void UIListView::CreateHolders(kx::GameObject& parent, kx::Ref<kx::RectTransform>& viewport,
                               kx::Ref<kx::RectTransform>& content, kx::Ref<kx::RectTransform>& itemPanel) {
    auto& v = CreateUIObject("Viewport", parent);
    v.gameObject().AddComponent<kx::RectMask2D>();
    auto& c = CreateUIObject("Content", v.gameObject());
    auto& p = CreateUIObject("ItemPanel", c.gameObject());
    viewport = kx::RefTo(v);
    content = kx::RefTo(c);
    itemPanel = kx::RefTo(p);
    SetHolders(v, c, p);
}

// Gives the holders the shape the rest of the layout code relies on: the viewport stretched over
// its parent, content and panel pinned to the top left corner. y grows upwards here, so a panel
// moved down the content has a negative y, such as -52 for one skipped row of 42 plus a gap of 10.
void UIListView::SetHolders(kx::RectTransform& viewport, kx::RectTransform& content, kx::RectTransform& itemPanel) {
    viewport.anchorMin = {0, 0};
    viewport.anchorMax = {1, 1};
    viewport.sizeDelta = {0, 0};
    viewport.pivot = {0, 1};
    // Measured after the anchors and sizeDelta above are set, because they decide the size that
    // comes out.
    kx::Vector2 v = LocalSize(viewport);
    // With both anchors on one point sizeDelta is the plain size of the rectangle, which is why
    // SetViewsSize can write sizes straight into it.
    content.anchorMin = content.anchorMax = {0, 1};
    content.pivot = {0, 1};
    content.sizeDelta = v;
    itemPanel.localScale = {1, 1, 1};
    itemPanel.anchorMin = itemPanel.anchorMax = {0, 1};
    itemPanel.pivot = {0, 1};
    itemPanel.sizeDelta = v;
    itemPanel.SetAnchoredPosition({0, 0});
}

kx::Vector2 UIListView::ViewportLocalSize() const {
    auto* v = m_ScrollViewport.get();
    return v ? LocalSize(*v) : kx::Vector2{};
}

// Does its work once; later calls return early. Without a template m_inited stays false, so a call
// made after a template has been assigned still succeeds.
void UIListView::Init() {
    if (m_inited) return;
    auto* tmpl = m_ItemTemplate.get();
    if (!tmpl) {
        kx::Log::Warning("[UIListView] " + gameObject().name() + " has no item template with an item view; Init does nothing",
                         &gameObject());
        return;
    }
    InitView();
    m_scratchIndices.clear();
    // Just the length of the result matters here: one view is made and pooled per index found.
    // InitView must have run, since it creates the panel the new views are parented to.
    ComputeInView(ScrollOffset(), 10000, false, false, m_scratchIndices);
    for (size_t i = 0; i < m_scratchIndices.size(); ++i) {
        auto view = CreateItemView();
        if (!view) break;
        // Views enter the pool already released, as ReleaseItemView also leaves them.
        view->OnRelease();
        m_itemViewPool.push_back(view);
    }
    m_dataCollection.AddListChangedListener(
        [this](ListChangedKind kind, const ListChangedValue& value) { OnListChanged(kind, value); });
    // Set before the calls below, since SetScrollRectEnabled does nothing while the flag is false.
    m_inited = true;
    // Items present before Init count as added.
    if (m_LayoutSetting.autoItemSize) {
        // Rebuilt from empty so that entry i belongs to item i. With no typical view to measure
        // with, an item counts as zero by zero.
        m_measuredSizeList.clear();
        m_measuredSizeList.reserve(m_dataCollection.items().size());
        auto* typical = m_typicalItemView.get();
        for (auto& item : m_dataCollection)
            m_measuredSizeList.push_back(typical ? typical->MeasureSize(item) : kx::Vector2{});
        m_prefixStale[0] = m_prefixStale[1] = true;
        // No list is this long, so the next CalcContentSize finds its count too large and starts
        // the sum again from zero.
        m_measuredSumCount = SIZE_MAX;
    }
    // An empty list keeps the viewport-sized content from InitView; computing it for zero items
    // would give -10 with a gap of 10 and no padding.
    if (!m_dataCollection.Empty()) {
        CalcContentSize();
        SetScrollRectEnabled();
    }
    m_requestUpdateItems = true;
    m_requestApplyLayoutGroup = true;
}

// Fills in missing holders, outermost first because each new one is parented to the one before. A
// missing viewport replaces all three references; a missing content or panel is added alone.
void UIListView::InitView() {
    if (!m_ScrollViewport) CreateHolders(gameObject(), m_ScrollViewport, m_ScrollContent, m_ItemPanel);
    if (!m_ScrollContent) m_ScrollContent = kx::RefTo(CreateUIObject("Content", m_ScrollViewport->gameObject()));
    if (!m_ItemPanel) m_ItemPanel = kx::RefTo(CreateUIObject("ItemPanel", m_ScrollContent->gameObject()));
    SetHolders(*m_ScrollViewport, *m_ScrollContent, *m_ItemPanel);
    m_ScrollViewport->gameObject().SetAsFirstSibling();
    // Comes after the holders, because a copied typical view is parented to the content.
    InitTypicalItemView();
    if (auto* scroll = m_ScrollRect.get()) {
        scroll->SetNormalizedPosition(m_normalizedPosition);
        scroll->viewport = m_ScrollViewport;
        scroll->content = m_ScrollContent;
        scroll->SetEnabled(m_ScrollEnabled);
        // The listener goes on last, so the position set above does not come back through
        // OnScrollChanged.
        scroll->onValueChanged.AddListener([this](kx::Vector2 p) { OnScrollChanged(p); });
    }
    mViewportSize = mContentSize = m_itemPreferredSizeAll = ViewportLocalSize();
}

// A line of n items has n - 1 gaps: four items 160 wide with a gap of 10 and no padding give 30 +
// 640 = 670. In the line modes the other axis is the plain item size. A mode that is neither
// horizontal nor grid is laid out as vertical.
void UIListView::CalcContentSize() {
    const auto& s = m_LayoutSetting;
    const float n = static_cast<float>(ItemCount());
    const kx::Vector2 sp = s.spacing, sz = s.itemSize, vp = mViewportSize;
    const float left = static_cast<float>(s.padding.left), right = static_cast<float>(s.padding.right);
    const float top = static_cast<float>(s.padding.top), bottom = static_cast<float>(s.padding.bottom);
    // The single-precision running sum, kept while items are only appended.
    auto measured = [&](int axis) {
        // Equal counts mean the stored sum is reused, so code that changes an entry already summed
        // must spoil the count, as Init does. A longer list adds only its tail: with 3 summed and
        // 5 present, entries 3 and 4 are added. A shorter list restarts from zero.
        if (m_measuredSumCount != m_measuredSizeList.size()) {
            if (m_measuredSumCount > m_measuredSizeList.size()) m_measuredSum = {}, m_measuredSumCount = 0;
            for (size_t i = m_measuredSumCount; i < m_measuredSizeList.size(); ++i)
                m_measuredSum = m_measuredSum + m_measuredSizeList[i];
            m_measuredSumCount = m_measuredSizeList.size();
        }
        return axis == 0 ? m_measuredSum.x : m_measuredSum.y;
    };
    if (s.layoutMode == LayoutMode::Horizontal) {
        float items = s.autoItemSize ? measured(0) : sz.x * n;
        mContentSize = {sp.x * (n - 1) + left + right + items, sz.y};
    } else if (s.layoutMode == LayoutMode::Grid && s.startAxis == kx::GridAxis::Vertical) {
        float row = static_cast<float>(GridCount(s.row, "row"));
        // Each row is counted with a gap and the surplus gap is taken off again: two rows of 100
        // with a gap of 10 make 210. Across the scrolling axis the grid is never smaller than the
        // viewport, so a viewport 300 high gives 300.
        float height = std::max(vp.y, (sz.y + sp.y) * row - sp.y + top + bottom);
        // A partly filled last column takes full width: five items in two rows need three columns,
        // 3 * 110 - 10 = 320 for cells 100 wide.
        float columns = static_cast<float>(CeilToInt(n / row));
        mContentSize = {columns * (sz.x + sp.x) - sp.x + left + right, height};
    } else if (s.layoutMode == LayoutMode::Grid) {
        float column = static_cast<float>(GridCount(s.column, "column"));
        float width = std::max(vp.x, (sz.x + sp.x) * column - sp.x + left + right);
        float rows = static_cast<float>(CeilToInt(n / column));
        mContentSize = {width, rows * (sz.y + sp.y) - sp.y + top + bottom};
    } else {
        float items = s.autoItemSize ? measured(1) : sz.y * n;
        mContentSize = {sz.x, sp.y * (n - 1) + top + bottom + items};
    }
}

// The content gets the full computed size, the panel m_itemPreferredSizeAll raised to the viewport
// where that is larger. In the line modes the panel matches the viewport across the scrolling
// direction, which leaves PanelAlignment room to place views there.
void UIListView::SetViewsSize() {
    if (!m_inited) return;
    const kx::Vector2 vp = mViewportSize, pref = m_itemPreferredSizeAll;
    if (auto* c = m_ScrollContent.get()) c->sizeDelta = mContentSize;
    auto* panel = m_ItemPanel.get();
    if (!panel) return;
    switch (m_LayoutSetting.layoutMode) {
        case LayoutMode::Grid: panel->sizeDelta = {std::max(vp.x, pref.x), std::max(vp.y, pref.y)}; break;
        case LayoutMode::Horizontal: panel->sizeDelta = {std::max(vp.x, pref.x), vp.y}; break;
        default: panel->sizeDelta = {vp.x, std::max(vp.y, pref.y)}; break;
    }
}

// An axis scrolls only when the content is strictly larger than the viewport; an exact fit does
// not. It compares both sizes, so run it after CalcContentSize.
void UIListView::SetScrollRectEnabled() {
    auto* scroll = m_ScrollRect.get();
    if (!m_inited || !scroll) return;
    scroll->SetEnabled(m_ScrollEnabled);
    scroll->horizontal = mContentSize.x > mViewportSize.x;
    scroll->vertical = mContentSize.y > mViewportSize.y;
}

void UIListView::SetScrollEnabled(bool v) {
    if (v == m_ScrollEnabled) return;
    m_ScrollEnabled = v;
    SetScrollRectEnabled();
}

// Looks the group up on first use, adds one if the object has none, and looks again if the
// remembered one is gone.
kx::CanvasGroup& UIListView::canvasGroup() {
    if (auto* g = m_canvasGroup.get()) return *g;
    m_canvasGroup = GetComponent<kx::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = gameObject().AddComponent<kx::CanvasGroup>();
    return *m_canvasGroup;
}

void UIListView::SetInteractable(bool v) {
    if (v == m_interactable) return;
    m_interactable = v;
    canvasGroup().SetInteractable(v);
    canvasGroup().SetBlocksRaycasts(v);
}

void UIListView::SetAlpha(float v) {
    m_alpha = v;
    canvasGroup().SetAlpha(v);
}

// Outside play mode the holders just follow the viewport and no items are counted. In play mode
// the viewport is measured first, because the grid's minimum size and the scroll switches are both
// derived from it.
void UIListView::OnRectTransformDimensionsChange() {
    if (!kx::Application::isPlaying()) {
        if (!m_ScrollViewport) return;
        mViewportSize = ViewportLocalSize();
        if (auto* c = m_ScrollContent.get()) c->sizeDelta = mViewportSize;
        if (auto* p = m_ItemPanel.get()) p->sizeDelta = mViewportSize;
        return;
    }
    if (!m_inited) return;
    mViewportSize = ViewportLocalSize();
    CalcContentSize();
    SetScrollRectEnabled();
    m_requestUpdateItems = true;
}

// Layout group

kx::TextAnchor UIListView::PanelAlignment() const {
    // Along the scrolling axis views start at the panel's leading edge; the alignment applies
    // across it only, so a block shorter than the panel does not move while scrolling.
    int a = static_cast<int>(m_LayoutSetting.itemAlignment);
    // Anchors count row by row, three to a row. Value 5 is column 2, row 1: a vertical list keeps
    // the column and returns 2, in the top row, while a sideways one keeps the row and returns 3,
    // in the left column.
    int column = a % 3, row = a / 3;
    bool scrollsSideways = m_LayoutSetting.layoutMode == LayoutMode::Horizontal ||
                           (m_LayoutSetting.layoutMode == LayoutMode::Grid && m_LayoutSetting.startAxis == kx::GridAxis::Vertical);
    return static_cast<kx::TextAnchor>(scrollsSideways ? row * 3 : column);
}

namespace {

bool IsKind(const kx::LayoutGroup& g, LayoutMode mode) {
    if (mode == LayoutMode::Horizontal) return dynamic_cast<const kx::HorizontalLayoutGroup*>(&g) != nullptr;
    if (mode == LayoutMode::Grid) return dynamic_cast<const kx::GridLayoutGroup*>(&g) != nullptr;
    return dynamic_cast<const kx::VerticalLayoutGroup*>(&g) != nullptr;
}

}  // namespace

void UIListView::ApplyLayoutGroup() {
    auto* panel = m_ItemPanel.get();
    if (!panel) return;
    const LayoutMode mode = m_LayoutSetting.layoutMode;
    // A group the list did not make is adopted as remembered.
    if (!m_layoutGroup) m_layoutGroup = panel->gameObject().GetComponent<kx::LayoutGroup>();
    if (auto* g = m_layoutGroup.get(); g && !IsKind(*g, mode)) {
        // Destruction may take effect later, so the reference is dropped at once and
        // AddLayoutGroup waits until the panel has no group.
        kx::Destroy(*g);
        m_layoutGroup.Reset();
    }
    if (auto* g = m_layoutGroup.get()) {
        // A group that stays gets just its grid constraint refreshed here; padding, spacing and
        // alignment are left as they are.
        if (mode == LayoutMode::Grid) SetGridLayoutConstraint(*g);
        return;
    }
    StartCoroutine(AddLayoutGroup(mode));
}

// The mode is passed by value, so the kind of group is fixed when the coroutine starts, while the
// settings are read when the group is configured.
kx::Routine UIListView::AddLayoutGroup(LayoutMode mode) {
    auto* panelRect = m_ItemPanel.get();
    if (!panelRect) co_return;
    // Held as a reference, not a raw pointer, because the panel can be destroyed while the
    // coroutine waits; the check after the loop catches that.
    kx::Ref<kx::GameObject> panel = panelRect->gameObject().ref();
    while (panel && panel->GetComponent<kx::LayoutGroup>()) co_await kx::NextFrame{};
    if (!panel) co_return;
    // Added while the panel is off, so its first arrangement (when the panel comes back on)
    // already has the list's settings.
    const bool wasActive = panel->activeSelf();
    panel->SetActive(false);
    kx::Ref<kx::LayoutGroup> group;
    if (mode == LayoutMode::Horizontal)
        group = panel->AddComponent<kx::HorizontalLayoutGroup>();
    else if (mode == LayoutMode::Grid)
        group = panel->AddComponent<kx::GridLayoutGroup>();
    else
        group = panel->AddComponent<kx::VerticalLayoutGroup>();
    if (group) ConfigureLayoutGroup(*group);
    // Restored before the failure check, so the panel is not left switched off when no group could
    // be added.
    panel->SetActive(wasActive);
    if (!group) co_return;
    m_layoutGroup = group;
    m_requestUpdateItems = true;
}

void UIListView::ConfigureLayoutGroup(kx::LayoutGroup& group) {
    const auto& s = m_LayoutSetting;
    group.SetPadding(s.padding);
    group.SetChildAlignment(PanelAlignment());
    if (auto* grid = dynamic_cast<kx::GridLayoutGroup*>(&group)) {
        grid->SetSpacing(s.spacing);
        grid->SetCellSize(s.itemSize);
        SetGridLayoutConstraint(*grid);
    } else if (auto* line = dynamic_cast<kx::HorizontalOrVerticalLayoutGroup*>(&group)) {
        // The group sizes views along the scrolling axis only: width in a horizontal list, height
        // in a vertical one. With forced expansion off, a few items do not stretch to fill the
        // panel.
        bool horizontal = dynamic_cast<kx::HorizontalLayoutGroup*>(&group) != nullptr;
        line->SetSpacing(horizontal ? s.spacing.x : s.spacing.y);
        line->SetChildControlWidth(horizontal);
        line->SetChildControlHeight(!horizontal);
        line->SetChildForceExpandWidth(false);
        line->SetChildForceExpandHeight(false);
    }
}

// Fixes the number of lines across the scrolling axis: rows when the grid fills column by column,
// columns otherwise. The count goes through GridCount as in CalcContentSize, so the group and the
// computed size agree.
void UIListView::SetGridLayoutConstraint(kx::LayoutGroup& group) {
    auto* grid = dynamic_cast<kx::GridLayoutGroup*>(&group);
    if (!grid) return;
    const auto& s = m_LayoutSetting;
    grid->SetStartAxis(s.startAxis);
    if (s.startAxis == kx::GridAxis::Vertical) {
        grid->SetConstraint(kx::GridConstraint::FixedRowCount);
        grid->SetConstraintCount(GridCount(s.row, "row"));
    } else {
        grid->SetConstraint(kx::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(GridCount(s.column, "column"));
    }
}

}  // namespace Orvanta::UI
