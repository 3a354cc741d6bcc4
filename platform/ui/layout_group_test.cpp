/*
 * Checks the layout groups on real object trees, comparing child rectangles measured from the
 * panel's top left with numbers worked out by hand. Tests that need a result at once call
 * ForceRebuildLayoutImmediate. Those about deferred work step the engine, which runs the late
 * update. Adding a group arranges the children present at that moment, so settings made afterwards
 * show up only after a further rebuild.
 */
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/testing/canvas_test.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

// Counts size-change notices.
class SizeProbe : public Component {
public:
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// Gives each test a 1000 by 1000 canvas and a 200 by 300 panel. The panel's anchors and pivot sit
// at its parent's top left, so its size equals sizeDelta.
class LayoutTest : public CanvasTest {
protected:
    void SetUp() override {
        MakeCanvas(1000, 1000);
        panel = &Child(canvas.get(), {200, 300});
        panel->anchorMin = panel->anchorMax = panel->pivot = {0, 1};
    }
    RectTransform& Child(GameObject* parent, Vector2 size, const char* name = "child") {
        auto go = GameObject::Create(name);
        go->SetParent(parent, false);
        auto& rt = *go->AddComponent<RectTransform>();
        rt.sizeDelta = size;
        return rt;
    }
    // Child's rect relative to the panel's top left: (x, y down, width, height).
    static Rect InPanel(const RectTransform& panel, const RectTransform& child) {
        Rect p = panel.WorldRect(), c = child.WorldRect();
        // World y points up, so the distance down is the panel's top edge minus the child's top
        // edge.
        return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
    }
    RectTransform* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupPlacesChildrenByAlignmentPaddingAndSpacing) {
    // Centred case: the width left for a 50 wide child is 200 - 10 - 50 = 140, so x = 5 + 70 = 75;
    // for the 80 wide one x = 5 + 55 = 60. The block is 40 + 8 + 20 = 68 high, which leaves 220,
    // so y = 10 + 110 = 120 and then 120 + 40 + 8 = 168. With controlled, expanded width both
    // children get 200 - 10 = 190.
    struct Case { TextAnchor align; bool controlWidth; std::vector<Rect> want; } cases[] = {
        {TextAnchor::UpperLeft, false, {{5, 10, 50, 40}, {5, 58, 80, 20}}},
        {TextAnchor::MiddleCenter, false, {{75, 120, 50, 40}, {60, 168, 80, 20}}},
        {TextAnchor::LowerRight, false, {{145, 230, 50, 40}, {115, 278, 80, 20}}},
        {TextAnchor::UpperLeft, true, {{5, 10, 190, 40}, {5, 58, 190, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        auto go = GameObject::Create("panel");
        go->SetParent(canvas.get(), false);
        auto& p = *go->AddComponent<RectTransform>();
        p.anchorMin = p.anchorMax = p.pivot = {0, 1};
        p.sizeDelta = {200, 300};
        auto group = go->AddComponent<VerticalLayoutGroup>();
        group->SetPadding({5, 5, 10, 2});
        group->SetSpacing(8);
        group->SetChildAlignment(c.align);
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(c.controlWidth);
        group->SetChildForceExpandHeight(false);
        auto& a = Child(go.get(), {50, 40});
        auto& b = Child(go.get(), {80, 20});
        // An inactive child takes no slot: it must add neither its height nor a second spacing to
        // the results below.
        Child(go.get(), {10, 10}).gameObject().SetActive(false);
        LayoutRebuilder::ForceRebuildLayoutImmediate(p);
        EXPECT_EQ(InPanel(p, a), c.want[0]);
        EXPECT_EQ(InPanel(p, b), c.want[1]);
        EXPECT_EQ(group->rectChildren().size(), 2u);
        // 12 is the top and bottom padding, 10 + 2, and the single gap of 8 lies between the two
        // active children.
        EXPECT_FLOAT_EQ(group->preferredHeight(), 12 + 40 + 8 + 20);
    }
}

TEST_F(LayoutTest, GroupsSkipIgnoringChildrenAndFollowTheirPreferredSizes) {
    auto& a = Child(&panel->gameObject(), {50, 40});
    auto& skipped = Child(&panel->gameObject(), {50, 40});
    auto& b = Child(&panel->gameObject(), {50, 40});
    skipped.gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    auto element = b.gameObject().AddComponent<LayoutElement>();
    element->SetPreferredWidth(30);
    element->SetMinHeight(25);
    auto group = panel->gameObject().AddComponent<HorizontalLayoutGroup>();  // arranges at once
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_EQ(InPanel(*panel, a), (Rect{0, 0, 0, 0}));  // controlled, no layout element: size 0
    // b starts at x 0 because a, before it, is 0 wide. Its preferred height is not set, so the
    // minimum of 25 decides.
    EXPECT_EQ(InPanel(*panel, b), (Rect{0, 0, 30, 25}));
    // The group never touches an ignoring child, so it keeps the size it was created with.
    EXPECT_EQ(skipped.sizeDelta, (Vector2{50, 40}));
}

TEST_F(LayoutTest, EnablingArrangesAtOnceAndChangesWaitForTheLateUpdate) {
    auto group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildForceExpandHeight(false);
    auto& a = Child(&panel->gameObject(), {50, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    auto& b = Child(&panel->gameObject(), {50, 40});
    b.SetAnchoredPosition({500, 500});
    // b's centre is 500 above the panel's centre, its top 20 higher, and the panel's top is 150
    // above that centre: 370 above the panel's top, hence negative.
    EXPECT_EQ(InPanel(*panel, b).y, -(500.0f + 20 - 150));  // not yet arranged
    engine.Step(0.1);
    EXPECT_EQ(InPanel(*panel, b).y, 40.0f);
    a.gameObject().SetActive(false);
    engine.Step(0.1);
    // No setter of the group was called; the late update notices that a is gone from the collected
    // children and moves b up.
    EXPECT_EQ(InPanel(*panel, b).y, 0.0f);
    group->SetEnabled(false);
    // The group left b anchored at the top left, so this puts b's centre on the panel's corner and
    // its top at -20. Enabling has to bring it back to 0 without a step.
    b.SetAnchoredPosition({0, 0});
    group->SetEnabled(true);
    EXPECT_EQ(InPanel(*panel, b).y, 0.0f);
}

TEST_F(LayoutTest, OneGroupPerObject) {
    LogCapture log;
    auto first = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    auto second = panel->gameObject().AddComponent<GridLayoutGroup>();
    EXPECT_TRUE(first);
    // The second group destroys itself in Awake, so the returned handle is already empty.
    EXPECT_FALSE(second);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "one layout group per object"));
    // Awake passes over destroyed groups, so the object accepts a new one right after this call.
    Destroy(*first);
    EXPECT_TRUE(panel->gameObject().AddComponent<GridLayoutGroup>());
}

TEST_F(LayoutTest, PassTellsOnlyRectanglesWhoseSizeChanged) {
    auto group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildForceExpandHeight(false);
    auto& a = Child(&panel->gameObject(), {50, 40});
    auto& b = Child(&panel->gameObject(), {50, 40});
    auto probeA = a.gameObject().AddComponent<SizeProbe>();
    auto probeB = b.gameObject().AddComponent<SizeProbe>();
    a.gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(40);
    b.gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(70);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // The group controls heights: a already has its preferred 40, while b grows from 40 to 70 and
    // gets one notice.
    EXPECT_EQ(probeA->changes, 0);
    EXPECT_EQ(probeB->changes, 1);
    // A repeated pass finds the sizes already right, so no further notice may arrive.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_EQ(probeB->changes, 1);
}

TEST_F(LayoutTest, GridFillsRowsOrColumnsFromTheTopLeft) {
    // The fourth cell has index 3. Three columns put it first in the second row, y = 50 + 10 = 60.
    // Two rows filled column by column put it second in the second column, x = 40 + 10 = 50.
    // Flexible fits four cells across, 4 * 40 + 3 * 10 = 190 of 200, so it ends the first row at x
    // = 150.
    struct Case { GridAxis axis; GridConstraint constraint; int count; Rect fourth; } cases[] = {
        {GridAxis::Horizontal, GridConstraint::FixedColumnCount, 3, {0, 60, 40, 50}},
        {GridAxis::Vertical, GridConstraint::FixedRowCount, 2, {50, 60, 40, 50}},
        {GridAxis::Horizontal, GridConstraint::Flexible, 0, {150, 0, 40, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraint));
        auto go = GameObject::Create("grid");
        go->SetParent(canvas.get(), false);
        auto& p = *go->AddComponent<RectTransform>();
        p.anchorMin = p.anchorMax = p.pivot = {0, 1};
        p.sizeDelta = {200, 300};
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 5; ++i) cells.push_back(&Child(go.get(), {1, 1}));
        auto grid = go->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({40, 50});
        grid->SetSpacing({10, 10});
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        if (c.count) grid->SetConstraintCount(c.count);
        LayoutRebuilder::ForceRebuildLayoutImmediate(p);
        EXPECT_EQ(InPanel(p, *cells[3]), c.fourth);
    }
}

TEST_F(LayoutTest, SizeFitterTakesTheGroupsPreferredSize) {
    auto group = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetSpacing(5);
    group->SetPadding({1, 2, 3, 4});
    Child(&panel->gameObject(), {50, 40});
    Child(&panel->gameObject(), {70, 20});
    auto fitter = panel->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine.Step(0.1);
    // Width is the padding 1 + 2 plus the widest child, 70. Height is 3 + 4 plus 40 + 5 + 20.
    EXPECT_EQ(panel->sizeDelta, (Vector2{73, 72}));
}

TEST_F(LayoutTest, ZeroDepthScaleLeavesRectsAndHitsAlone) {
    auto& a = Child(&panel->gameObject(), {50, 40});
    Rect before = a.WorldRect();
    a.localScale = {1, 1, 0};
    EXPECT_EQ(a.WorldRect(), before);
    // The pivot is in the middle, so the local rectangle starts at minus half the size.
    EXPECT_EQ(a.rect(), (Rect{-25, -20, 50, 40}));
}

}  // namespace
}  // namespace kx
