#include "ui/ui_list_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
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
    std::vector<std::string>* log = nullptr;
    Vector2 measured{0, 0};
    void OnItemSelect() override {
        UIListItemViewStandard::OnItemSelect();
        Write("select");
    }
    void OnItemDeselect() override {
        UIListItemViewStandard::OnItemDeselect();
        Write("deselect");
    }
    void PlayEnterAnim(Vector2 move, const OptionalText& tag) override {
        UIListItemViewStandard::PlayEnterAnim(move, tag);
        Write("enter@" + std::to_string(static_cast<int>(std::lround(kx::Time::time() * 10000))));
    }
    void PlayExitAnim(Vector2 move, const OptionalText& tag) override {
        UIListItemViewStandard::PlayExitAnim(move, tag);
        Write("exit");
    }
    Vector2 MeasureSize(const ListItemPtr& item) override {
        return item ? Vector2{measured.x, static_cast<float>(item->IntTag())} : measured;
    }

protected:
    void OnCommitData(const ListItemPtr& item) override {
        UIListItemViewStandard::OnCommitData(item);
        Write("commit");
    }

private:
    void Write(const std::string& what) {
        if (log) log->push_back(gameObject().name() + ":" + what);
    }
};

struct ListView : ::testing::Test {
    kx::Engine engine;
    kx::Ref<kx::GameObject> canvas;
    kx::Ref<UIListView> list;
    kx::Ref<kx::ScrollRect> scroll;
    kx::Ref<ProbeView> tmpl;
    std::vector<std::string> log;

    ListView() {
        RegisterListViewTypes();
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
        auto holder = kx::GameObject::Create("Templates");
        holder->SetParent(canvas.get(), false);
        holder->AddComponent<kx::RectTransform>();
        auto row = kx::GameObject::Create("Row");
        row->SetParent(holder.get(), false);
        row->AddComponent<kx::RectTransform>()->sizeDelta = {160, 42};
        auto image = row->AddComponent<kx::Image>();
        auto view = row->AddComponent<ProbeView>();
        auto caption = kx::GameObject::Create("Caption");
        caption->SetParent(row.get(), false);
        caption->AddComponent<kx::RectTransform>();
        view->m_CaptionText = caption->AddComponent<kx::Text>();
        view->m_BgImage = image;
        view->log = &log;
        holder->SetActive(false);
        return view;
    }

    void Make(Vector2 viewport, LayoutSetting setting, bool withScroll = true, bool init = true) {
        auto go = kx::GameObject::Create("List");
        go->SetParent(canvas.get(), false);
        auto rect = go->AddComponent<kx::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = viewport;
        if (withScroll) scroll = go->AddComponent<kx::ScrollRect>();
        list = go->AddComponent<UIListView>();
        tmpl = MakeTemplate();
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
        Vector2 c = list->ContentSize(), v = list->ViewportSize();
        float dx = c.x - v.x, dy = c.y - v.y;
        list->ScrollTo(Vector2{dx > 0 ? x / dx : 0, dy > 0 ? 1 - y / dy : 1});
        list->UpdateNow();
    }
    std::vector<int> InView() const { return list->InViewItemIndices(); }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i <= to; ++i) r.push_back(i);
        return r;
    }
    kx::RectTransform& Panel() { return *list->m_ItemPanel; }
};

TEST_F(ListView, ContentSizePerMode) {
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
    EXPECT_EQ(InView(), Range(1, 6));
    EXPECT_EQ(Panel().anchoredPosition(), (Vector2{0, -52}));
    for (int i = 1; i <= 6; ++i) {
        auto view = list->ItemToView(i);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->gameObject().name(), "Row_" + std::to_string(i));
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
    EXPECT_EQ(list->ContentSize(), (Vector2{330, 760}));
    EXPECT_EQ(InView(), Range(0, 11));
    EXPECT_EQ(list->FullInViewItemIndices(), Range(0, 5));
    list->SetUpdateState();
    list->UpdateNow();
    EXPECT_EQ(told.size(), 1u);  // announced once
    ScrollBy(0, 60);
    EXPECT_EQ(list->FullInViewItemIndices(), Range(3, 5));
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ListView, OneAddedItemEventOrder) {
    Make({160, 100}, Vertical());
    AddItems(3);
    list->UpdateNow();
    list->SelectItem(0);
    log.clear();
    list->onSelectChanged.AddListener([&](int i) { log.push_back("selectChanged:" + std::to_string(i)); });
    list->onItemCommit.AddListener([&](const ListItemPtr& item) { log.push_back("commit:" + *item->Caption()); });
    list->onItemRemoveFromView.AddListener([&](const ListItemPtr& item) { log.push_back("remove:" + *item->Caption()); });
    list->AddItemAt(0, "new");
    EXPECT_EQ(log, std::vector<std::string>{"selectChanged:1"});
    log.clear();
    list->UpdateNow();
    // Marks go in commit order; names change only at a commit, so item0's view is still Row_0.
    EXPECT_EQ(log, (std::vector<std::string>{"remove:item1", "commit:new", "Row_0:commit", "Row_0:select",
                                             "Row_0:deselect"}));
}

TEST_F(ListView, UpdateNowRightAfterAddGivesAViewInTheSameFrame) {
    Make({160, 200}, Vertical());
    auto item = list->AddItem("a");
    list->UpdateNow();
    ASSERT_TRUE(item->gameObject());
    EXPECT_EQ(item->gameObject()->name(), "Row_0");
    EXPECT_EQ(list->ItemToView(*item)->Data(), item);
}

TEST_F(ListView, SelectionByClicks) {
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
    EXPECT_EQ(events, (std::vector<std::string>{"changed:2", "click:2", "changed:4", "click:4", "click:4"}));
    EXPECT_EQ(log[4], "Row_4:select");
    EXPECT_EQ(log.size(), 8u);  // one mark per committed view
    events.clear();
    list->SetAllowMultipleSelection(true);
    click(7);
    click(2);
    click(5);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{2, 4, 5, 7}));
    click(4);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(list->SelectedIndex(), 2);
    events.clear();
    list->SetAllowMultipleSelection(false);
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
    struct Case { std::function<void()> change; std::vector<int> want; size_t events; } cases[] = {
        {[&] { list->AddItemAt(3, "x"); }, {2, 6}, 1},
        {[&] { list->AddItemAt(7, "x"); }, {2, 5}, 0},
        {[&] { list->RemoveItem(3); }, {2, 4}, 1},
        {[&] { list->RemoveItem(2); }, {4}, 1},
        {[&] { list->RemoveItem(6); }, {2, 5}, 0},
    };
    for (auto& c : cases) {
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
    list->RemoveAllItems();
    EXPECT_EQ(told.back(), -1);
}

TEST_F(ListView, PoolAfterASweepKeepsEveryViewAndReusesLastInFirstOut) {
    Make({160, 200}, Vertical());
    AddItems(200);
    list->UpdateNow();
    std::set<const UIListItemViewBase*> seen;
    size_t most = list->itemViewPool().size();
    for (int step = 0; step <= 100; ++step) {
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
    for (auto& v : list->itemViewPool()) {
        EXPECT_TRUE(v->isReleased());
        EXPECT_EQ(v->gameObject().name(), "Row_(-1)");
        EXPECT_EQ(v->Alpha(), 0);
        EXPECT_FALSE(v->interactable());
        EXPECT_TRUE(v->gameObject().activeSelf());
        EXPECT_TRUE(v->ignoreLayout());
    }
}

}  // namespace
}  // namespace Orvanta::UI
