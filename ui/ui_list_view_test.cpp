/*
 * Runs UIListView inside a kx::Engine with a canvas and compares what the list reports with worked
 * numbers or with a plain recomputation. Make builds a list, its template and, if wanted, a scroll
 * view; a case then adds items, scrolls, and either forces the refresh with UpdateNow or lets
 * engine steps do it. Probe views copied from the template write commits, selection marks and
 * animations into one shared log, so cases clear it just before the step they check. Default items
 * are 160 by 42 with gaps of 10, so rows in a vertical list start 52 apart.
 */
#include "ui/ui_list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/testing/list_row_template.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/ui_list_item_view_standard.h"

namespace Orvanta::UI {
namespace {

using kx::Vector2;

// A standard view that writes what reaches it into a shared log.
class ProbeView : public UIListItemViewStandard {
public:
    // Null switches logging off. Copies of the template carry the pointer along, which is how
    // lines from views such as Row_0 reach the fixture's log.
    std::vector<std::string>* log = nullptr;
    Vector2 measured{0, 0};
    // The logging overrides call the standard view first and write second, so a line means that
    // the base behaviour has already run.
    void OnItemSelect() override {
        UIListItemViewStandard::OnItemSelect();
        Write("select");
    }
    void OnItemDeselect() override {
        UIListItemViewStandard::OnItemDeselect();
        Write("deselect");
    }
    // The start time is logged in whole units of 0.0001 s: 0.0153 s becomes 153, which the
    // timeline case turns back into seconds.
    void PlayEnterAnim(Vector2 move, const OptionalText& tag) override {
        UIListItemViewStandard::PlayEnterAnim(move, tag);
        Write("enter@" + std::to_string(static_cast<int>(std::lround(kx::Time::time() * 10000))));
    }
    void PlayExitAnim(Vector2 move, const OptionalText& tag) override {
        UIListItemViewStandard::PlayExitAnim(move, tag);
        Write("exit");
    }
    // The item's integer tag is its size on both axes, so AddItem(30) gives a 30 by 30 item when
    // autoItemSize is on. A null item gets the fixed value of the measured field.
    Vector2 MeasureSize(const ListItemPtr& item) override {
        if (!item) return measured;
        float tag = static_cast<float>(item->IntTag());
        return {tag, tag};
    }

protected:
    void OnCommitData(const ListItemPtr& item) override {
        UIListItemViewStandard::OnCommitData(item);
        Write("commit");
    }

private:
    // The name is read at the moment of writing, so a view not yet renamed by a new commit still
    // logs under its old index.
    void Write(const std::string& what) {
        if (log) log->push_back(gameObject().name() + ":" + what);
    }
};

// The engine is declared first, so it exists before the references below it and is destroyed after
// them.
struct ListView : ::testing::Test {
    kx::Engine engine;
    kx::Ref<kx::GameObject> canvas;
    kx::Ref<UIListView> list;
    kx::Ref<kx::ScrollRect> scroll;
    kx::Ref<ProbeView> tmpl;
    std::vector<std::string> log;

    ListView() {
        RegisterListViewTypes();
        // Registered with its base, because the list looks its views up as UIListItemViewBase.
        kx::TypeRegistry::Instance().Register<ProbeView>("Test.ProbeView").Base<UIListItemViewStandard>();
        engine.application().screenWidth = 1000;
        engine.application().screenHeight = 1000;
        canvas = kx::GameObject::Create("Canvas");
        canvas->AddComponent<kx::RectTransform>();
        canvas->AddComponent<kx::Canvas>();
        engine.Step(0.1);
    }

    // A template "Row": image, probe view, a "Caption" child with a text.
    kx::Ref<ProbeView> MakeTemplate() {
        auto view = Orvanta::UI::testing::MakeListRowTemplate<ProbeView>(*canvas);
        // Set on the template itself, before a list copies it.
        view->log = &log;
        return view;
    }

    // Builds a fresh list whose own size equals the viewport argument, since the viewport is
    // stretched over it. With init false a case can add items or holders first and call Init
    // itself. Enter animations are off, so they add no lines to the log unless a case asks for
    // them.
    void Make(Vector2 viewport, LayoutSetting setting, bool withScroll = true, bool init = true) {
        // One list at a time: the previous one and its template go.
        for (auto* old : {list ? &list->gameObject() : nullptr, tmpl ? tmpl->gameObject().parent() : nullptr})
            if (old) kx::Destroy(*old);
        // A step of no time lets the destroyed objects go without moving the clock.
        engine.Step(0);
        scroll = {};
        auto go = kx::GameObject::Create("List");
        go->SetParent(canvas.get(), false);
        auto rect = go->AddComponent<kx::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = viewport;
        if (withScroll) scroll = go->AddComponent<kx::ScrollRect>();
        list = go->AddComponent<UIListView>();
        tmpl = MakeTemplate();
        // Has to be assigned before Init, which does nothing without a template.
        list->m_ItemTemplate = tmpl;
        list->m_ScrollRect = scroll;
        list->m_LayoutSetting = setting;
        list->m_ItemAnimParam.playEnterAnim = false;
        if (init) list->Init();
    }
    static LayoutSetting Vertical(kx::RectOffset padding = {}) {
        LayoutSetting s;
        s.padding = padding;
        return s;
    }
    // The count goes into both row and column, because the start axis decides which of the two is
    // read.
    static LayoutSetting Grid(kx::GridAxis axis, int count, Vector2 item = {100, 100}) {
        LayoutSetting s;
        s.layoutMode = LayoutMode::Grid;
        s.startAxis = axis;
        s.column = s.row = count;
        s.itemSize = item;
        return s;
    }
    void AddItems(int n) {
        for (int i = 0; i < n; ++i) list->AddItem("item" + std::to_string(i));
    }
    // Scrolls the list's offset to (x, y) local units by a normalised position.
    void ScrollBy(float x, float y) {
        // Normalised y runs from 1 at the top to 0 at the bottom, hence the inversion. Twenty
        // default rows are 1030 high; a viewport of 200 leaves 830 to scroll, so y = 60 becomes 1
        // - 60 / 830. Where nothing overhangs, the start of the axis is used instead of a division
        // by zero.
        Vector2 c = list->ContentSize(), v = list->ViewportSize();
        float dx = c.x - v.x, dy = c.y - v.y;
        list->ScrollTo(Vector2{dx > 0 ? x / dx : 0, dy > 0 ? 1 - y / dy : 1});
        list->UpdateNow();
    }
    std::vector<int> InView() const { return list->InViewItemIndices(); }
    // Both ends are included.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
    // Needs an existing panel, so call it after Init or CreateHolders.
    kx::RectTransform& Panel() { return *list->m_ItemPanel; }
};

TEST_F(ListView, ContentSizePerMode) {
    // The padded case is 3 * 42 + 2 * 10 + 5 + 5 = 156. Rows of 4 are 4 * 110 - 10 = 430 wide, and
    // ten items fill three of them, 320 high. The last case needs 210 of height but takes the
    // viewport's 300.
    struct Case { const char* name; LayoutSetting setting; Vector2 viewport; int items; Vector2 want; bool h, v; } cases[] = {
        {"vertical padded", Vertical({0, 0, 5, 5}), {160, 200}, 3, {160, 156}, false, false},
        {"vertical empty", Vertical(), {160, 200}, 0, {160, -10}, false, false},
        {"horizontal", [] { LayoutSetting s; s.layoutMode = LayoutMode::Horizontal; return s; }(), {300, 42}, 4, {670, 42}, true, false},
        {"grid rows of 4", Grid(kx::GridAxis::Horizontal, 4), {400, 300}, 10, {430, 320}, true, true},
        {"grid columns of 2", Grid(kx::GridAxis::Vertical, 2), {400, 300}, 5, {320, 300}, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.viewport, c.setting);
        AddItems(c.items);
        // Init leaves an empty list at viewport size and only a change recomputes it; zero items
        // then count as one gap less than none, -10.
        if (c.items == 0) {  // a change of an empty list: add one and remove it again
            list->AddItem("x");
            list->RemoveItem(0);
        }
        EXPECT_EQ(list->ContentSize(), c.want);
        EXPECT_EQ(scroll->horizontal, c.h);
        EXPECT_EQ(scroll->vertical, c.v);
    }
}

TEST_F(ListView, LayoutIndexPerMode) {
    // Pairs are column, then row: item 7 in three columns is column 7 % 3 = 1 and row 7 / 3 = 2,
    // and with the vertical start axis the two swap. An index outside the ten items gives -1
    // twice.
    struct Case { LayoutSetting setting; int index; std::array<int, 2> want; } cases[] = {
        {Grid(kx::GridAxis::Horizontal, 3), 7, {1, 2}},
        {Grid(kx::GridAxis::Vertical, 3), 7, {2, 1}},
        {Vertical(), 7, {0, 7}},
        {[] { LayoutSetting s; s.layoutMode = LayoutMode::Horizontal; return s; }(), 7, {7, 0}},
        {Vertical(), 10, {-1, -1}},
        {Vertical(), -1, {-1, -1}},
    };
    for (auto& c : cases) {
        Make({200, 200}, c.setting);
        AddItems(10);
        EXPECT_EQ(list->ItemLayoutIndexOf(c.index), c.want) << c.index;
    }
}

TEST_F(ListView, VerticalInViewWithOverflowAndScroll) {
    Make({160, 200}, Vertical());
    AddItems(20);
    list->UpdateNow();
    EXPECT_EQ(InView(), Range(0, 3));  // the item at 208 is beyond 200
    list->m_ItemsOverflow = {0, 60};
    list->SetUpdateState();
    list->UpdateNow();
    EXPECT_EQ(InView(), Range(0, 5));  // the item at 260 starts at the widened edge
    ScrollBy(0, 60);
    // The window now runs from 60 to 320: row 0 ends at 42 and drops out, row 6 starts at 312 and
    // counts, row 7 at 364 does not.
    EXPECT_EQ(InView(), Range(1, 6));
    // The panel holds just the views in use, so it is moved down by the one row and gap that are
    // skipped.
    EXPECT_EQ(Panel().anchoredPosition(), (Vector2{0, -52}));
    for (int i = 1; i <= 6; ++i) {
        auto view = list->ItemToView(i);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject().name(), "Row_" + std::to_string(i));
        // Order inside the panel must follow item order, because the layout group places children
        // by sibling index.
        EXPECT_EQ(view->gameObject().GetSiblingIndex(), static_cast<size_t>(i - 1));
        EXPECT_EQ(view->Data(), list->GetItem(i));
    }
    EXPECT_FALSE(list->ItemToView(0));
}

TEST_F(ListView, GridInViewAndFullyInView) {
    Make({330, 250}, Grid(kx::GridAxis::Horizontal, 3));
    AddItems(20);
    std::vector<std::vector<int>> told;
    list->onFullInViewChanged.AddListener([&](const std::vector<int>& full) { told.push_back(full); });
    list->UpdateNow();
    // Twenty items fill seven rows, 7 * 110 - 10 = 760. Three columns need 320, so the width stays
    // at the viewport's 330.
    EXPECT_EQ(list->ContentSize(), (Vector2{330, 760}));
    // Rows 0 to 2 reach into the viewport of 250; the grid's block also holds row 3, which starts
    // at 330.
    EXPECT_EQ(InView(), Range(0, 11));
    // Row 1 ends at 210 and fits, while row 2 would end at 320.
    EXPECT_EQ(list->FullInViewItemIndices(), Range(0, 5));
    list->SetUpdateState();
    list->UpdateNow();
    EXPECT_EQ(told.size(), 1u);  // announced once
    ScrollBy(0, 60);
    // Between 60 and 310 only row 1, from 110 to 210, fits whole.
    EXPECT_EQ(list->FullInViewItemIndices(), Range(3, 5));
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ListView, OneAddedItemEventOrder) {
    // At a height of 100 items 0 and 1 are shown; item 2 would start at 104.
    Make({160, 100}, Vertical());
    AddItems(3);
    list->UpdateNow();
    list->SelectItem(0);
    log.clear();
    list->onSelectChanged.AddListener([&](int i) { log.push_back("selectChanged:" + std::to_string(i)); });
    list->onItemCommit.AddListener([&](const ListItemPtr& item) { log.push_back("commit:" + *item->Caption()); });
    list->onItemRemoveFromView.AddListener([&](const ListItemPtr& item) { log.push_back("remove:" + *item->Caption()); });
    list->AddItemAt(0, "new");
    // The selection follows its item from index 0 to 1, and this is reported inside AddItemAt,
    // before any refresh.
    EXPECT_EQ(log, std::vector<std::string>{"selectChanged:1"});
    log.clear();
    // item1 no longer fits and is released before the new item is committed. Both marks read
    // Row_0: the first comes from item0's view, which is selected, the second from the new item's
    // view, which has just taken that name.
    list->UpdateNow();
    // Marks go in commit order; names change only at a commit, so item0's view is still Row_0.
    EXPECT_EQ(log, (std::vector<std::string>{"remove:item1", "commit:new", "Row_0:commit", "Row_0:select",
                                             "Row_0:deselect"}));
}

TEST_F(ListView, UpdateNowRightAfterAddGivesAViewInTheSameFrame) {
    Make({160, 200}, Vertical());
    auto item = list->AddItem("a");
    list->UpdateNow();
    // The item can reach its view's object as soon as UpdateNow returns, with no engine step in
    // between.
    ASSERT_TRUE(item->gameObject());
    EXPECT_EQ(item->gameObject()->name(), "Row_0");
    EXPECT_EQ(list->ItemToView(*item)->Data(), item);
}

TEST_F(ListView, SelectionByClicks) {
    // A height of 400 shows all eight items, the last one starting at 364, so each has a view to
    // click.
    Make({160, 400}, Vertical());
    AddItems(8);
    list->UpdateNow();
    std::vector<std::string> events;
    list->onSelectChanged.AddListener([&](int i) { events.push_back("changed:" + std::to_string(i)); });
    list->onItemPointerClick.AddListener([&](const ListItemPtr& item) { events.push_back("click:" + std::to_string(item->ItemIndex())); });
    auto click = [&](int i) { list->ItemToView(i)->OnPointerClick({}); };
    click(2);
    log.clear();
    click(4);
    click(4);
    // A selection change is reported before its click. The second click on item 4 changes nothing
    // in single selection, so it brings just the click event and no further marks.
    EXPECT_EQ(events, (std::vector<std::string>{"changed:2", "click:2", "changed:4", "click:4", "click:4"}));
    EXPECT_EQ(log[4], "Row_4:select");
    EXPECT_EQ(log.size(), 8u);  // one mark per committed view
    events.clear();
    list->SetAllowMultipleSelection(true);
    click(7);
    click(2);
    click(5);
    // Indices come back in ascending order, not in click order, and item 4 is still selected from
    // before multiple selection was allowed.
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{2, 4, 5, 7}));
    click(4);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(list->SelectedIndex(), 2);
    events.clear();
    list->SetAllowMultipleSelection(false);
    // Items 5 and 7 are dropped and 2 is kept; two reports of 2 are expected for this one call.
    EXPECT_EQ(events, (std::vector<std::string>{"changed:2", "changed:2"}));
    EXPECT_EQ(list->SelectedIndices(), std::vector<int>{2});
    list->allowSelectOnPointerClick = false;
    events.clear();
    click(3);
    EXPECT_EQ(events, std::vector<std::string>{"click:3"});
    list->DeselectItem(2);
    EXPECT_EQ(list->SelectedItem(), nullptr);
    EXPECT_TRUE(list->SelectedItems().empty());
}

TEST_F(ListView, SelectionFollowsInsertsAndRemovals) {
    Make({160, 200}, Vertical());
    AddItems(10);
    std::vector<int> told;
    list->onSelectChanged.AddListener([&](int i) { told.push_back(i); });
    list->SetAllowMultipleSelection(true);
    // Each case starts with items 2 and 5 selected, on the list the case before it left. Removing
    // item 3 moves 5 to 4; removing item 2 drops it and also moves 5 to 4. A change behind both
    // selected items raises no event.
    struct Case { std::function<void()> change; std::vector<int> want; size_t events; } cases[] = {
        {[&] { list->AddItemAt(3, "x"); }, {2, 6}, 1},
        {[&] { list->AddItemAt(7, "x"); }, {2, 5}, 0},
        {[&] { list->RemoveItem(3); }, {2, 4}, 1},
        {[&] { list->RemoveItem(2); }, {4}, 1},
        {[&] { list->RemoveItem(6); }, {2, 5}, 0},
    };
    for (auto& c : cases) {
        // The wanted pair is selected first and everything else cleared after it, which removes
        // leftovers of the previous case. These calls can report too, so told is emptied only
        // afterwards.
        list->SelectItem(2);
        list->SelectItem(5);
        for (int i = 0; i < list->ItemCount(); ++i)
            if (i != 2 && i != 5) list->DeselectItem(i);
        told.clear();
        c.change();
        EXPECT_EQ(list->SelectedIndices(), c.want);
        EXPECT_EQ(told.size(), c.events);
    }
    list->RemoveAllItems();
    // A second call on the now empty list must not disturb the last report, which is -1 for no
    // selection.
    list->RemoveAllItems();
    EXPECT_EQ(told.back(), -1);
}

TEST_F(ListView, PoolAfterASweepKeepsEveryViewAndReusesLastInFirstOut) {
    Make({160, 200}, Vertical());
    AddItems(200);
    list->UpdateNow();
    // Holds the address of every view met so far. If pool and committed views add up to less than
    // this set, a view was lost or destroyed; if the set outgrows the most views needed so far,
    // one was created although a pooled one was free.
    std::set<const UIListItemViewBase*> seen;
    size_t most = list->itemViewPool().size();
    for (int step = 0; step <= 100; ++step) {
        // 97 is not a multiple of the row distance of 52, so the viewport's edges cut the rows at
        // changing places.
        ScrollBy(0, step * 97.0f);
        size_t committed = 0;
        for (int i : InView()) {
            auto* v = list->ItemToView(i).get();
            ASSERT_TRUE(v);
            seen.insert(v);
            ++committed;
        }
        for (auto& v : list->itemViewPool()) seen.insert(v.get());
        most = std::max(most, committed);
        EXPECT_EQ(list->itemViewPool().size() + committed, seen.size()) << step;  // none destroyed
        EXPECT_EQ(seen.size(), most) << step;  // grows only to the most ever in view
    }
    // Pooled views stay active. They are hidden by an alpha of 0, take no input and are ignored by
    // layout, so they use no room among the shown ones.
    for (auto& v : list->itemViewPool()) {
        EXPECT_TRUE(v->isReleased());
        EXPECT_EQ(v->gameObject().name(), "Row_(-1)");
        EXPECT_EQ(v->Alpha(), 0);
        EXPECT_FALSE(v->interactable());
        EXPECT_TRUE(v->gameObject().activeSelf());
        EXPECT_TRUE(v->ignoreLayout());
    }
}

// A plain single-precision walk of the in-view rule, for comparison.
struct Walked {
    std::vector<int> inView;
    float panel = 0;
};
// An item counts as in view when its end lies past the scroll offset and its start is not beyond
// the far edge; starting exactly on that edge counts. The panel offset adds up sizes and gaps
// before the first such item but leaves out the padding, which the layout group applies itself.
Walked ReferenceWalk(const LayoutSetting& s, int axis, float scroll, float extent, const std::vector<float>& sizes) {
    Walked w;
    float pos = static_cast<float>(axis == 0 ? s.padding.left : s.padding.top);
    const float sp = axis == 0 ? s.spacing.x : s.spacing.y;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        float h = sizes[i];
        if (pos + h > scroll) {
            if (pos > scroll + extent) break;
            w.inView.push_back(i);
        }
        pos += h + sp;
    }
    if (!w.inView.empty())
        for (int i = 0; i < w.inView.front(); ++i) w.panel += sizes[i] + sp;
    return w;
}

TEST_F(ListView, InViewMatchesAPlainWalkOnRandomLists) {
    // The fixed seed makes a failing round repeatable, and the trace below gives its number.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        LayoutSetting s;
        const int axis = pick(0, 1);
        s.layoutMode = axis == 0 ? LayoutMode::Horizontal : LayoutMode::Vertical;
        s.autoItemSize = pick(0, 1) == 1;
        s.itemSize = {static_cast<float>(pick(0, 60)), static_cast<float>(pick(0, 60))};
        // Gaps can be negative and sizes zero, so neighbouring items may overlap or start at the
        // same place.
        s.spacing = {static_cast<float>(pick(-3, 15)), static_cast<float>(pick(-3, 15))};
        s.padding = {pick(0, 20), pick(0, 20), pick(0, 20), pick(0, 20)};
        Vector2 viewport{static_cast<float>(pick(40, 200)), static_cast<float>(pick(40, 200))};
        Make(viewport, s);
        // The first factor is 0 or 1, so about half of the rounds have no overflow at all.
        list->m_ItemsOverflow = {0, static_cast<float>(pick(0, 1) * pick(0, 50))};
        const int n = pick(0, 30);
        std::vector<float> sizes;
        for (int i = 0; i < n; ++i) {
            int tag = pick(0, 50);
            // The number is passed as the item's tag, which ProbeView::MeasureSize turns into its
            // size when sizes are automatic.
            list->AddItem(tag);
            sizes.push_back(s.autoItemSize ? static_cast<float>(tag) : (axis == 0 ? s.itemSize.x : s.itemSize.y));
        }
        const Vector2 c = list->ContentSize(), v = list->ViewportSize();
        const float overhang = axis == 0 ? c.x - v.x : c.y - v.y;
        const float at = static_cast<float>(pick(0, 100)) / 100.0f;
        list->ScrollTo(axis == 0 ? Vector2{at, 1} : Vector2{0, at});
        list->UpdateNow();
        // Rebuilds the offset from the normalised position, turned round for the vertical axis.
        // The outer max matters when the content is shorter than the viewport: the overhang is
        // negative then, and the offset has to be 0.
        const float scroll = std::max(0.0f, std::min(overhang, (axis == 0 ? at : 1 - at) * overhang));
        const float extent = axis == 0 ? v.x : v.y + list->m_ItemsOverflow.y;
        Walked want = ReferenceWalk(s, axis, scroll, extent, sizes);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(InView(), want.inView);
        for (int i : want.inView) ASSERT_TRUE(list->ItemToView(i));
        if (!want.inView.empty()) {
            // A panel that moves down has a negative y, so the sign is turned for vertical lists.
            // With nothing in view there is no first item to place it by, and the check is
            // skipped.
            Vector2 panel = Panel().anchoredPosition();
            EXPECT_FLOAT_EQ(axis == 0 ? panel.x : -panel.y, want.panel);
        }
    }
}

TEST_F(ListView, GridBlockHoldsEveryFullyVisibleItem) {
    std::mt19937 rng(11);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 200; ++round) {
        const bool rows = pick(0, 1) == 1;
        LayoutSetting s = Grid(rows ? kx::GridAxis::Horizontal : kx::GridAxis::Vertical, pick(1, 4),
                               {static_cast<float>(pick(20, 80)), static_cast<float>(pick(20, 80))});
        s.spacing = {static_cast<float>(pick(0, 15)), static_cast<float>(pick(0, 15))};
        s.padding = {pick(0, 30), pick(0, 30), pick(0, 30), pick(0, 30)};
        Make({static_cast<float>(pick(60, 300)), static_cast<float>(pick(60, 300))}, s);
        const int n = pick(0, 40);
        AddItems(n);
        const float at = static_cast<float>(pick(0, 100)) / 100.0f;
        list->ScrollTo(rows ? Vector2{0, at} : Vector2{at, 1});
        list->UpdateNow();
        const Vector2 c = list->ContentSize(), v = list->ViewportSize();
        // The axis that does not scroll gets the factor 0 and stays at offset 0. On the other one,
        // content 760 high in a viewport of 250 with at = 0.25 gives 0.75 * 510 = 382.5.
        const float ox = std::max(0.0f, std::min(c.x - v.x, (rows ? 0 : at) * (c.x - v.x)));
        const float oy = std::max(0.0f, std::min(c.y - v.y, (1 - (rows ? at : 1)) * (c.y - v.y)));
        std::vector<int> full;
        for (int i = 0; i < n; ++i) {
            // Every cell is placed from its own column and row, so the expected list does not
            // depend on how the view finds its range.
            auto [col, row] = list->ItemLayoutIndexOf(i);
            float x = s.padding.left + (s.itemSize.x + s.spacing.x) * col;
            float y = s.padding.top + (s.itemSize.y + s.spacing.y) * row;
            // The tolerance of 0.1 on each edge keeps rounding from dropping an item that fits
            // exactly.
            if (x >= ox - 0.1f && x + s.itemSize.x <= ox + v.x + 0.1f && y >= oy - 0.1f && y + s.itemSize.y <= oy + v.y + 0.1f)
                full.push_back(i);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(list->FullInViewItemIndices(), full);
    }
}

TEST_F(ListView, ScrollNormalizedPositionOfAnItem) {
    Make({160, 200}, Vertical());
    AddItems(20);
    // Item 5 starts at 5 * 52 = 260, and 1030 - 200 = 830 can be scrolled. Item 19 starts at 988,
    // past the last possible offset, so the end is the answer. Indices beyond either end are
    // treated like that end.
    struct Case { int index; Vector2 want; } cases[] = {{5, {1, 1 - 260.0f / 830}}, {19, {1, 0}}, {40, {1, 0}}, {-3, {1, 1}}};
    for (auto& c : cases) EXPECT_EQ(list->GetScrollNormalizedPosition(c.index), c.want) << c.index;
    Make({330, 250}, Grid(kx::GridAxis::Horizontal, 3));
    AddItems(20);
    // Item 10 lies in row 3, which starts at 330, and 760 - 250 = 510 can be scrolled.
    EXPECT_EQ(list->GetScrollNormalizedPosition(10), (Vector2{1, 1 - 330.0f / 510}));
    Make({160, 42}, Vertical());
    list->AddItem("only");  // content exactly as large as the viewport: the start of the axis
    EXPECT_EQ(list->GetScrollNormalizedPosition(0), (Vector2{1, 1}));
    LayoutSetting other;
    // A value the layout code has no branch for: the scroll position falls back to the start of
    // the axis.
    other.layoutMode = static_cast<LayoutMode>(7);
    Make({160, 100}, other);
    AddItems(5);
    EXPECT_EQ(list->GetScrollNormalizedPosition(3), (Vector2{1, 1}));
    EXPECT_EQ(list->ItemLayoutIndexOf(3), (std::array<int, 2>{0, 3}));  // lays out like a vertical list
}

TEST_F(ListView, TwoScrollEventsInOneFrameRefreshOnce) {
    Make({160, 200}, Vertical());
    AddItems(50);
    // Settles the first refresh, so the counter below sees just the commits caused by scrolling.
    engine.Step(0.1);
    int commits = 0;
    list->onItemCommit.AddListener([&](const ListItemPtr&) { ++commits; });
    scroll->SetNormalizedPosition({0, 0.5f});
    Vector2 first = list->normalizedPosition();
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_EQ(list->prevNormalizedPosition(), first);
    EXPECT_EQ(list->normalizedPosition(), scroll->normalizedPosition());
    EXPECT_EQ(commits, 0);
    engine.Step(0.1);
    // The target lies far below the first rows, so each view in sight is committed anew. A refresh
    // at the first position would have added its own commits to the count.
    EXPECT_EQ(commits, static_cast<int>(InView().size()));  // one refresh, straight to the last place
    // Two ScrollTo calls: only the last is pushed, the previous position is the first's.
    list->ScrollTo(Vector2{0, 0.9f});
    list->ScrollTo(Vector2{0, 0.1f});
    EXPECT_EQ(list->prevNormalizedPosition(), (Vector2{0, 0.9f}));
    // ScrollTo records a position at once, but the scroll view receives it during the step.
    engine.Step(0.1);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.1f, 1e-5);
}

TEST_F(ListView, EnterAnimationsStartOnACosineTimeline) {
    // Five rows are in view at this height, the last one starting at 208.
    Make({160, 250}, Vertical());
    list->m_ItemAnimParam.playEnterAnim = true;
    engine.Step(0.1);
    AddItems(5);
    engine.Step(0.0001);  // the refresh queues five views; the animation step starts the routine
    const double t0 = kx::Time::time();
    log.clear();
    // A thousand steps of 0.0001 s cover 0.1 s, enough for a timeline whose last start is at 0.08
    // s.
    for (int i = 0; i < 1000; ++i) engine.Step(0.0001);
    std::vector<double> starts;
    for (auto& line : log)
        if (auto at = line.find(":enter@"); at != std::string::npos) starts.push_back(std::stoi(line.substr(at + 7)) / 10000.0 - t0);
    ASSERT_EQ(starts.size(), 5u);
    // Counting views from 1, view k of 5 starts at 0.08 * (1 - cos(k / 5 * 90 degrees)): the first
    // at 0.08 * (1 - 0.9511) = 0.0039, the last at the full 0.08. The tolerance below equals six
    // engine steps.
    const double want[] = {0.0039, 0.0153, 0.0330, 0.0553, 0.08};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(starts[k], want[k], 0.0006) << k;
    EXPECT_EQ(log.front().substr(0, 6), "Row_0:");
    // Scale and fade reach the animated part: the caption child.
    auto caption = list->ItemToView(4)->gameObject().GetChild(0).GetComponent<kx::CanvasGroup>();
    ASSERT_TRUE(caption);
    engine.Run(0.5, 0.05);
    EXPECT_FLOAT_EQ(caption->alpha, 1);
    EXPECT_EQ(list->ItemToView(4)->gameObject().GetChild(0).transform().localScale, (kx::Vector3{1, 1, 0}));
}

TEST_F(ListView, ExitAnimationsRunFromTheLastViewAndStopEnterOnes) {
    Make({160, 250}, Vertical());
    AddItems(3);
    list->UpdateNow();
    list->PlayItemsEnterAnim();
    list->PlayItemsExitAnim();  // drops the queued enter views
    log.clear();
    engine.Run(0.2, 0.01);
    // Views leave last to first, and the absence of enter lines shows that the queued ones were
    // dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"Row_2:exit", "Row_1:exit", "Row_0:exit"}));
    engine.Run(0.5, 0.05);
    auto& part = list->ItemToView(0)->gameObject().GetChild(0);
    // When its exit is done the animated part rests at a height of 100, fully faded.
    EXPECT_FLOAT_EQ(part.transform().localPosition.y, 100);
    EXPECT_FLOAT_EQ(part.GetComponent<kx::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(list->ItemToView(0)->Data(), list->GetItem(0));  // still bound and in view
}

// One case per mended fault.

TEST_F(ListView, MendNothingHappensBeforeInit) {
    // Init is held back, so the calls below must neither create views nor fail.
    Make({160, 200}, Vertical(), true, false);
    AddItems(3);
    list->ScrollTo(2);
    list->UpdateItem(0, 4);
    list->UpdateNow();
    engine.Step(0.1);
    EXPECT_TRUE(InView().empty());
    EXPECT_TRUE(list->itemViewPool().empty());
    list->Init();
    EXPECT_EQ(list->ContentSize(), (Vector2{160, 146}));  // present items count as added
    // 3 * 42 + 2 * 10 = 146 fits into 200, so there is nothing to scroll.
    EXPECT_TRUE(scroll->vertical == false);
    list->UpdateNow();
    EXPECT_EQ(InView(), Range(0, 2));
}

TEST_F(ListView, MendInitMeasuresItemsAlreadyPresent) {
    LayoutSetting s = Vertical();
    s.autoItemSize = true;
    Make({160, 100}, s, true, false);
    list->AddItem(30);
    list->AddItem(80);
    list->Init();
    EXPECT_EQ(list->MeasuredSizeList(), (std::vector<Vector2>{{30, 30}, {80, 80}}));
    // Along the list 30 + 80 + 10 = 120, more than the viewport's 100. The width stays the fixed
    // item width even though items are measured.
    EXPECT_EQ(list->ContentSize(), (Vector2{160, 120}));
    EXPECT_TRUE(scroll->vertical);
    Make({160, 100}, Vertical());  // an empty list keeps the viewport-sized content
    EXPECT_EQ(list->ContentSize(), (Vector2{160, 100}));
}

TEST_F(ListView, MendGridCountBelowOneIsOneWithOneWarning) {
    kx::LogCapture capture;
    Make({330, 250}, Grid(kx::GridAxis::Horizontal, 0));
    AddItems(4);
    list->UpdateNow();
    // A count of 0 is read as 1, which turns the grid into a single column: item 3 lands in row 3,
    // and the height is 4 * 110 - 10 = 430.
    EXPECT_EQ(list->ItemLayoutIndexOf(3), (std::array<int, 2>{0, 3}));
    EXPECT_EQ(list->ContentSize(), (Vector2{330, 430}));
    // The count is read both for the content size and for the grid's constraint, yet just one
    // warning may come out.
    EXPECT_EQ(capture.Count(kx::LogLevel::Warning), 1u);
}

TEST_F(ListView, MendViewsStartAtTheLeadingEdgeAlongTheScrollAxis) {
    Make({300, 200}, Vertical({0, 0, 7, 0}));
    AddItems(2);
    list->UpdateNow();
    ASSERT_TRUE(list->layoutGroup());
    kx::Rect panel = Panel().WorldRect();
    kx::Rect first = static_cast<kx::RectTransform&>(list->ItemToView(0)->transform()).WorldRect();
    EXPECT_FLOAT_EQ(panel.yMax() - first.yMax(), 7);                  // top, after the padding
    // Across the scrolling axis the default alignment centres the view: 300 - 160 leaves 70 on
    // each side.
    EXPECT_FLOAT_EQ(first.x - panel.x, (300 - 160) / 2.0f);           // centred across
}

TEST_F(ListView, MendAForeignGroupIsAdoptedOrReplaced) {
    Make({330, 250}, Grid(kx::GridAxis::Horizontal, 3), true, false);
    // Holders are made by hand so that a group can sit on the panel before Init.
    UIListView::CreateHolders(list->gameObject(), list->m_ScrollViewport, list->m_ScrollContent, list->m_ItemPanel);
    auto foreign = Panel().gameObject().AddComponent<kx::VerticalLayoutGroup>();
    list->Init();
    AddItems(5);
    list->UpdateNow();
    // Gives the coroutine a frame in which the old group is gone and the grid can be added.
    engine.Step(0.1);
    EXPECT_FALSE(foreign);
    ASSERT_TRUE(list->layoutGroup());
    EXPECT_TRUE(list->layoutGroup().As<kx::GridLayoutGroup>());
}

TEST_F(ListView, MendExactFitRowsAreFullyInView) {
    // Three columns need exactly 320 and two rows exactly 210, so an edge that coincides with the
    // viewport's has to count as inside.
    Make({320, 210}, Grid(kx::GridAxis::Horizontal, 3));
    AddItems(20);
    list->UpdateNow();
    EXPECT_EQ(list->FullInViewItemIndices(), Range(0, 5));
}

TEST_F(ListView, MendGridFirstRowCountsTheLeadingPadding) {
    LayoutSetting s = Grid(kx::GridAxis::Horizontal, 3);
    s.padding.top = 30;
    Make({330, 250}, s);
    AddItems(30);
    ScrollBy(0, 115);  // row 0 spans 30..130: still partly in view
    ASSERT_FALSE(InView().empty());
    // If the padding were left out, row 0 would seem to end at 100 and be gone at an offset of
    // 115.
    EXPECT_EQ(InView().front(), 0);
}

TEST_F(ListView, MendPanelFollowsASizeChangeAboveTheView) {
    LayoutSetting s = Vertical();
    s.autoItemSize = true;
    s.spacing = {10, 10};
    Make({160, 100}, s);
    for (int i = 0; i < 30; ++i) list->AddItem(40);
    list->UpdateNow();
    ScrollBy(0, 510);
    // Items are 50 apart: item 10 runs from 500 to 540, and item 12 starts at 600, inside the
    // window that ends at 610.
    EXPECT_EQ(InView(), Range(10, 12));
    EXPECT_EQ(Panel().anchoredPosition().y, -500);
    list->SetItemSize(0, {41, 41});
    list->UpdateNow();
    // The same items stay in view, so the panel's move to -501 has to come from the changed size
    // above them and not from a new range.
    EXPECT_EQ(InView(), Range(10, 12));
    EXPECT_EQ(Panel().anchoredPosition().y, -501);
}

TEST_F(ListView, MendRetryCompletesAnInterruptedCommit) {
    Make({160, 200}, Vertical());
    AddItems(3);
    bool fail = true;
    list->onItemCommit.AddListener([&](const ListItemPtr&) {
        // exchange returns true just once, so the first commit throws and later ones pass.
        if (std::exchange(fail, false)) throw std::runtime_error("listener");
    });
    EXPECT_THROW(list->UpdateNow(), std::runtime_error);
    // The request survives the exception, which lets the next refresh take up the work again.
    EXPECT_TRUE(list->requestUpdateItems());
    list->UpdateNow();
    for (int i = 0; i < 3; ++i) {
        auto view = list->ItemToView(i);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Data(), list->GetItem(i));
        // One listener and not two: the retry must not attach a second set of handlers.
        EXPECT_EQ(view->onPointerClick.listenerCount(), 1u);
    }
}

TEST_F(ListView, MendUpdateItemReplacesTheShownItem) {
    Make({160, 200}, Vertical());
    AddItems(3);
    list->UpdateNow();
    log.clear();
    list->UpdateItem(1, 9);
    EXPECT_EQ(list->InViewItems()[1], list->GetItem(1));
    EXPECT_EQ(list->ItemToView(1)->Data(), list->GetItem(1));
    // The replacement goes into the view at once, without UpdateNow, and the other rows are not
    // committed again.
    EXPECT_EQ(log, std::vector<std::string>{"Row_1:commit"});
}

TEST_F(ListView, MendStandardViewFollowsInteractable) {
    Make({160, 200}, Vertical());
    auto item = list->AddItem("a");
    list->UpdateNow();
    auto view = list->ItemToView(0);
    EXPECT_TRUE(view->interactable());
    // A change on the item reaches its bound view directly, with no refresh in between.
    item->SetInteractable(false);
    EXPECT_FALSE(view->interactable());
    EXPECT_FLOAT_EQ(view->Alpha(), 0.5f);
    EXPECT_FALSE(kx::CanvasGroup::AllowsRaycasts(view->gameObject()));
    item->SetCaption("b");
    EXPECT_EQ(view.As<UIListItemViewStandard>()->m_CaptionText->text(), "b");
}

TEST_F(ListView, MendReleasedViewSkipsItsQueuedAnimation) {
    Make({160, 200}, Vertical());
    list->m_ItemAnimParam.playEnterAnim = true;
    AddItems(3);
    list->UpdateNow();
    engine.Step(0.001);  // queued and waiting
    list->RemoveAllItems();
    // Releases the views while their enter animations are still waiting to start.
    list->UpdateNow();
    log.clear();
    engine.Run(0.3, 0.01);
    EXPECT_TRUE(log.empty());
    // A pooled view must not keep a faded caption, because the next item shown in it would inherit
    // that.
    for (auto& v : list->itemViewPool())
        EXPECT_FLOAT_EQ(v->gameObject().GetChild(0).GetComponent<kx::CanvasGroup>()->alpha, 1);
}

TEST_F(ListView, BadInput) {
    kx::LogCapture capture;
    Make({160, 200}, Vertical(), false, false);
    list->m_ItemTemplate = {};
    // Init refuses without a template and leaves the list as it was, so the second call can
    // succeed.
    list->Init();
    EXPECT_FALSE(list->inited());
    EXPECT_TRUE(capture.Contains(kx::LogLevel::Warning, "no item template"));
    list->m_ItemTemplate = tmpl;
    list->Init();
    EXPECT_TRUE(list->inited());
    AddItems(2);
    EXPECT_THROW(list->RemeasureItemSize(0), kx::IndexError);  // no measured sizes without autoItemSize
    EXPECT_THROW(list->SetItemSize(0, {1, 1}), kx::IndexError);
    // Without a scroll view the start position is reported together with a warning.
    EXPECT_EQ(list->GetScrollRectPos(), (Vector2{0, 1}));
    EXPECT_TRUE(capture.Contains(kx::LogLevel::Warning, "no scroll view"));
    list->ScrollTo(1);
    list->UpdateNow();  // without a scroll view the list still refreshes
    EXPECT_EQ(InView(), Range(0, 1));
    // Degenerate sizes stay defined.
    list->m_LayoutSetting.itemSize = {0, 0};
    list->m_LayoutSetting.spacing = {-5, -5};
    // Two items of no size with a gap of -5 give a content length of -5; the refresh has to get
    // through that.
    list->SetUpdateState();
    list->UpdateNow();
    LayoutSetting g = Grid(kx::GridAxis::Horizontal, 3, {0, 0});
    // With neither cell size nor gap a row has no height, so there is nothing to count rows by,
    // and the range in view is expected to be empty.
    g.spacing = {0, 0};
    Make({160, 200}, g);
    AddItems(10);
    list->UpdateNow();
    EXPECT_TRUE(InView().empty());
}

}  // namespace
}  // namespace Orvanta::UI
