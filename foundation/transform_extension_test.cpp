/*
 * Builds small object trees in a fresh engine per test and compares the helpers' results with
 * exact coordinates. Besides the transform helpers it covers creating and aligning UI objects,
 * colour channels and canvas group visibility. Most expected numbers follow from a rectangle's
 * size, its parent's size and its pivot or anchors, so a change to the layout rules shows up here
 * as well.
 */
#include "foundation/transform_extension.h"

#include <gtest/gtest.h>

#include "foundation/graphic_extension.h"
#include "foundation/ui_object_util.h"
#include "platform/engine.h"
#include "platform/ui/image.h"

namespace KXCommon {
namespace {

using kx::GameObject;
using kx::RectTransform;
using kx::Vector2;
using kx::Vector3;

class TransformExtensionTest : public ::testing::Test {
protected:
    // The reference is used after the local handle is gone, so the tests rely on the object
    // outliving the handle that created it. Parenting does not keep the world placement.
    RectTransform& Rect(const char* name, GameObject* parent = nullptr) {
        auto go = GameObject::Create(name);
        if (parent) go->SetParent(parent, false);
        return *go->AddComponent<RectTransform>();
    }
    kx::Engine engine;
};

TEST_F(TransformExtensionTest, SingleCoordinatesAndReset) {
    auto& t = GameObject::Create("t")->transform();
    t.localPosition = {1, 2, 3};
    TransformExtension::SetLocalPosZ(t, 5);
    EXPECT_EQ(t.localPosition, (Vector3{1, 2, 5}));
    TransformExtension::SetLocalPosX(t, 7);
    TransformExtension::SetLocalPosY(t, 8);
    EXPECT_EQ(t.localPosition, (Vector3{7, 8, 5}));
    EXPECT_EQ(TransformExtension::GetLocalPosY(t), 8);

    t.localEulerAngles = {0, 0, 45};
    t.localScale = {2, 3, 4};
    auto& parent = GameObject::Create("parent")->transform();
    parent.localPosition = {100, 0, 0};
    // Keeping the world placement under a parent at x = 100 would leave a local x of 7 - 100 =
    // -93; the reset that follows clears it along with rotation and scale.
    TransformExtension::SetParentAndReset(t, &parent);
    EXPECT_EQ(t.parent(), &parent);
    EXPECT_EQ(t.localPosition, (Vector3{}));
    EXPECT_EQ(t.localEulerAngles, (Vector3{}));
    EXPECT_EQ(t.localScale, (Vector3{1, 1, 1}));
}

// The rectangle starts with its pivot at the centre, so the new x is 10 - 200 * 0.5 = -90 and the
// new y is 20 - 100 * 0.5 = -30. The depth of 30 is dropped.
TEST_F(TransformExtensionTest, MovePivotKeepsTheRectangleAndZeroesDepth) {
    auto& r = Rect("r");
    r.sizeDelta = {200, 100};
    r.SetPosition({10, 20, 30});
    TransformExtension::MovePivot(r, {0, 0});
    EXPECT_EQ(r.position(), (Vector3{-90, -30, 0}));
    EXPECT_EQ(r.pivot, (Vector2{0, 0}));
}

TEST_F(TransformExtensionTest, StretchOffsetsAndLocalSize) {
    auto& parent = Rect("parent");
    parent.sizeDelta = {300, 200};
    auto& r = Rect("r", &parent.gameObject());
    r.SetAnchoredPosition({5, 6});
    r.sizeDelta = {40, 30};
    EXPECT_EQ(TransformExtension::LocalSize(r), (Vector2{40, 30}));
    TransformExtension::ToCenter(r);
    EXPECT_EQ(r.anchoredPosition(), (Vector2{}));

    // With the anchors on the parent's corners and zero offsets, the size is the parent's own,
    // whatever size and position were set before.
    TransformExtension::ToFull(r);
    EXPECT_EQ(r.anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(r.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(r.offsetMin(), (Vector2{}));
    EXPECT_EQ(r.offsetMax(), (Vector2{}));
    EXPECT_EQ(TransformExtension::LocalSize(r), (Vector2{300, 200}));

    // Raising the bottom edge by 25 takes the height from 200 to 175 and leaves the other three
    // edges in place.
    TransformExtension::SetBottomOffset(r, 25);
    EXPECT_EQ(r.offsetMin(), (Vector2{0, 25}));
    EXPECT_EQ(r.offsetMax(), (Vector2{}));
    EXPECT_EQ(TransformExtension::LocalSize(r), (Vector2{300, 175}));

    // Under stretched anchors the size delta is added to the parent's size, so 300 - 300 and 200 -
    // 200 give an empty rectangle.
    r.sizeDelta = {-300, -200};  // a rectangle of size 0
    EXPECT_EQ(TransformExtension::LocalSize(r), (Vector2{0, 0}));
}

// The expected distances are the overhang times the normalized position, with y counted from the
// top. For content 900 x 1000 in a 300 x 400 view the overhang is 600 both ways, so x = 0.5 gives
// 300, and x = 2 would give 1200 before the clamp.
TEST_F(TransformExtensionTest, ScrollPositionIsTheDistanceFromTheContentsTopLeft) {
    auto& view = Rect("view");
    view.sizeDelta = {300, 400};
    auto& content = Rect("content", &view.gameObject());
    auto scroll = view.gameObject().AddComponent<kx::ScrollRect>();
    // No viewport is set yet, so the scroll object's own rectangle serves as the view for the
    // cases in the table.
    scroll->content = kx::RefTo(content);
    struct Case { Vector2 content, normalized, want; } cases[] = {
        {{300, 1000}, {0, 1}, {0, 0}},     // top
        {{300, 1000}, {0, 0}, {0, 600}},   // bottom
        {{300, 1000}, {0, 0.25f}, {0, 450}},
        {{900, 1000}, {0.5f, 1}, {300, 0}},
        {{900, 1000}, {2, -1}, {600, 600}},  // past the ends: clamped to the overhang
        {{100, 200}, {1, 0}, {0, 0}},        // smaller than the viewport
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content.x << "x" << c.content.y << " at " << c.normalized.x << "," << c.normalized.y);
        content.sizeDelta = c.content;
        scroll->SetNormalizedPosition(c.normalized);
        EXPECT_EQ(TransformExtension::CalcScrollPostion(*scroll), c.want);
    }
    // Once a viewport is assigned, it replaces that rectangle: 1000 - 100 gives 900 where the 400
    // high view would give 600.
    auto& viewport = Rect("viewport", &view.gameObject());
    viewport.sizeDelta = {300, 100};
    scroll->viewport = kx::RefTo(viewport);
    content.sizeDelta = {300, 1000};
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(TransformExtension::CalcScrollPostion(*scroll), (Vector2{0, 900}));
    // Without content there is nothing to measure, and the result is zero rather than a failure.
    scroll->content = {};
    EXPECT_EQ(TransformExtension::CalcScrollPostion(*scroll), (Vector2{}));
}

// The tree is root with children a and c, and b below a. Only a lacks the tag, and only c is
// inactive.
TEST_F(TransformExtensionTest, ComponentsInChildrenByTagInEngineOrder) {
    auto root = GameObject::Create("root");
    auto a = GameObject::Create("a"), b = GameObject::Create("b"), c = GameObject::Create("c");
    a->SetParent(root.get());
    b->SetParent(a.get());
    c->SetParent(root.get());
    root->SetTag("Item");
    b->SetTag("Item");
    c->SetTag("Item");
    auto ir = root->AddComponent<kx::Image>(), ia = a->AddComponent<kx::Image>();
    auto ib = b->AddComponent<kx::Image>(), ic = c->AddComponent<kx::Image>();
    c->SetActive(false);

    // The untagged a is left out, yet the search still goes through it to b; c is missing because
    // it is inactive.
    auto active = TransformExtension::GetComponentsInChildrenByTag<kx::Image>(*root->GetComponent<kx::Transform>(), "Item");
    ASSERT_EQ(active.size(), 2u);
    EXPECT_TRUE(active[0] == ir && active[1] == ib);
    // Starting at a, the search stays within its subtree, so the tagged root and c are not found
    // even with inactive objects included.
    auto all = TransformExtension::GetComponentsInChildrenByTag<kx::Image>(*ia, "Item", true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0] == ib);
    EXPECT_EQ(TransformExtension::GetComponentsInChildrenByTag<kx::Image>(*ir, "Item", true).size(), 3u);
    (void)ic;
}

// The second call must return the component the first one added, which both the equal handles and
// the count of one confirm.
TEST_F(TransformExtensionTest, GetOrAddComponentAddsAtMostOne) {
    auto go = GameObject::Create("go");
    auto first = TransformExtension::GetOrAddComponent<kx::CanvasGroup>(go->transform());
    auto second = TransformExtension::GetOrAddComponent<kx::CanvasGroup>(go->transform());
    EXPECT_TRUE(first && first == second);
    EXPECT_EQ(go->GetComponents<kx::CanvasGroup>().size(), 1u);
}

TEST_F(TransformExtensionTest, UIObjectsAreCreatedAlignedUnderTheirParent) {
    auto parent = GameObject::Create("parent");
    parent->AddComponent<RectTransform>();
    // The parent's scale and rotation are deliberately not neutral: the checks below read local
    // values, which must come out neutral all the same.
    parent->transform().localScale = {2, 2, 2};
    parent->transform().localEulerAngles = {0, 0, 30};
    auto item = UIObjectUtil::CreateUIObject("Item", parent.get());
    // The cast confirms that adding the rectangle transform made it the object's own transform.
    auto* rt = dynamic_cast<RectTransform*>(&item->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(item->name(), "Item");
    EXPECT_EQ(item->parent(), parent.get());
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{}));
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(rt->localEulerAngles, (Vector3{}));

    auto loose = UIObjectUtil::CreateUIObject("Loose", nullptr);
    EXPECT_EQ(loose->parent(), nullptr);

    // This object keeps an ordinary transform, so alignment takes the branch that clears the whole
    // local position.
    auto plain = GameObject::Create("plain");
    plain->transform().localPosition = {4, 5, 6};
    plain->transform().localScale = {3, 3, 3};
    // Without a parent the call returns before aligning, so the scale of 3 stays.
    UIObjectUtil::SetParentAndAlign(*plain, nullptr);
    EXPECT_EQ(plain->transform().localScale, (Vector3{3, 3, 3}));
    UIObjectUtil::SetParentAndAlign(*plain, parent.get());
    EXPECT_EQ(plain->parent(), parent.get());
    EXPECT_EQ(plain->transform().localPosition, (Vector3{}));
    EXPECT_EQ(plain->transform().localScale, (Vector3{1, 1, 1}));
}

// Each setter must change its own channel and keep the others, so the half alpha set first is
// still there after the three colour changes. The canvas group call switches alpha, interaction
// and raycast blocking together.
TEST_F(TransformExtensionTest, GraphicChannelsAndCanvasGroupVisibility) {
    auto image = GameObject::Create("img")->AddComponent<kx::Image>();
    image->color = {1, 0, 0, 1};
    GraphicExtension::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->color, (kx::Color{1, 0, 0, 0.5f}));
    GraphicExtension::SetColorG(*image, 0.25f);
    GraphicExtension::SetColorB(*image, 0.75f);
    GraphicExtension::SetColorR(*image, 0);
    EXPECT_EQ(image->color, (kx::Color{0, 0.25f, 0.75f, 0.5f}));
    EXPECT_EQ(GraphicExtension::GetColorB(*image), 0.75f);

    auto group = image->gameObject().AddComponent<kx::CanvasGroup>();
    GraphicExtension::SetVisibleAndInteractable(*group, false);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    GraphicExtension::SetVisibleAndInteractable(*group, true);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
}

}  // namespace
}  // namespace KXCommon
