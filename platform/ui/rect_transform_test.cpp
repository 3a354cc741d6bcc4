/*
 * Checks the rectangle arithmetic of UI transforms on a 1000 by 2000 screen, where default anchors
 * put a child of the root canvas at (500, 1000). The fixture builds the canvas and Child() hangs
 * rectangles under it; the tests set anchors, pivot, offsets, scale or parents and compare the
 * resulting local and canvas-space rectangles with fixed numbers. Without a scaler one canvas unit
 * equals one screen pixel, so screen points can be compared with rectangles directly. The last
 * test changes the hierarchy in steps that build on one another.
 */
#include "platform/application.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/clock.h"
#include "platform/object_template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_types.h"

namespace kx {
namespace {

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        engine.application().screenWidth = 1000;
        engine.application().screenHeight = 2000;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // The returned reference outlives the local Ref, so it relies on the object staying under its
    // parent. Until a test changes them, the anchors and pivot are centred and the size is 100 by
    // 100.
    RectTransform& Child(GameObject* parent) {
        auto go = GameObject::Create("child");
        go->SetParent(parent, false);
        return *go->AddComponent<RectTransform>();
    }
    // Declared before canvas, so the canvas reference is released before the engine is destroyed.
    Engine engine;
    Ref<GameObject> canvas;
};

TEST_F(RectTransformTest, ComputesRectsFromAnchorsPivotAndOffsets) {
    // Worked examples: in the third case the size is the parent's plus the delta, 1000 - 20 by
    // 2000 - 40, and centring leaves margins of 10 and 20. In the fourth the pivot is the top left
    // corner at (10, 2000 - 10), so the bottom is 1990 - 100 = 1890. In the fifth the pivot is the
    // bottom right corner at x 995, so the left edge is 965.
    struct Case { Vector2 aMin, aMax, pivot, pos, size; Rect world; } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 980, 1960}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {10, 1890, 200, 100}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {965, 5, 30, 30}},
    };
    for (const auto& c : cases) {
        auto& rt = Child(canvas.get());
        // The size is written after the anchored position, so the case also needs the position to
        // hold while the size changes.
        rt.anchorMin = c.aMin, rt.anchorMax = c.aMax, rt.pivot = c.pivot, rt.SetAnchoredPosition(c.pos), rt.sizeDelta = c.size;
        EXPECT_EQ(rt.WorldRect(), c.world);
        // The local origin is the pivot, so the minimum corner is minus pivot times size: the
        // fifth case gives (-30, 0, 30, 30).
        EXPECT_EQ(rt.rect(), (Rect{-c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width, c.world.height}));
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCorners) {
    auto& rt = Child(canvas.get());
    rt.StretchToParent();
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // The corners lie at (0 + 10, 0 + 20) and (1000 - 30, 2000 - 40), hence a size of 960 by 1940.
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 20, 960, 1940}));
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    auto& inner = Child(&rt.gameObject());
    inner.sizeDelta = {100, 100};
    // The parent's centre is (10 + 480, 20 + 970) = (490, 990); half of the child's size comes off
    // each axis.
    EXPECT_EQ(inner.WorldRect(), (Rect{440, 940, 100, 100}));  // centred in the parent
}

TEST_F(RectTransformTest, ScreenPointToLocalPoint) {
    auto& rt = Child(canvas.get());
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition({100, 200});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {150, 260}, nullptr, local));
    // The pivot sits at (100, 200), so the local point is (150 - 100, 260 - 200).
    EXPECT_EQ(local, (Vector2{50, 60}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {150, 260}));
    // x 99 is one pixel left of the rectangle's left edge at 100.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {99, 260}));
}

// A node with a "rect" entry must yield a RectTransform as the object's transform, both when
// instantiated from the template and when that instance is copied.
TEST_F(RectTransformTest, TemplateRectNodesBuildRectTransforms) {
    auto tmpl = ObjectTemplate::FromJson(R"({"name":"Root","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        "children":[{"name":"Box","rect":{"sizeDelta":[40,20],"anchoredPosition":[5,0]}}]})");
    auto root = tmpl->Instantiate(canvas.get());
    auto* box = dynamic_cast<RectTransform*>(&root->Find("Box")->transform());
    ASSERT_NE(box, nullptr);
    // Box gives no anchors and keeps the centred defaults: its centre is (500 + 5, 1000), less
    // half of 40 by 20.
    EXPECT_EQ(box->WorldRect(), (Rect{485, 990, 40, 20}));
    auto copy = Instantiate(*root, canvas.get());
    auto* boxCopy = dynamic_cast<RectTransform*>(&copy->Find("Box")->transform());
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_EQ(boxCopy->sizeDelta, (Vector2{40, 20}));
    // An unknown key under "rect" must raise an error instead of being ignored.
    EXPECT_THROW(ObjectTemplate::FromJson(R"({"rect":{"nope":1}})")->Instantiate(), InvalidArgumentError);
}

TEST_F(RectTransformTest, LocalAndAnchoredPositionAreOnePlacement) {
    auto& parent = Child(canvas.get());
    parent.pivot = {0, 0};
    parent.sizeDelta = {200, 100};
    auto& rt = Child(&parent.gameObject());
    rt.SetAnchoredPosition({10, 5});
    // The parent's pivot is its bottom left corner, so its centre is (100, 50) in local space, and
    // the anchored (10, 5) is added to that.
    EXPECT_EQ(rt.localPosition, (Vector3{110, 55, 0}));  // the anchors' point is the parent's centre
    rt.localPosition.x = 0;                                // a local write moves the anchored one
    // Only x was written: 0 - 100 = -100, while y keeps its anchored 5.
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{-100, 5}));
    rt.SetAnchoredPosition({0, 0});                        // and the other way
    // The parent's bottom left corner is at (500, 1000) and its centre at (600, 1050); the child's
    // default 100 by 100 is centred there.
    EXPECT_EQ(rt.WorldRect(), (Rect{550, 1000, 100, 100}));
    EXPECT_EQ(rt.localPosition, (Vector3{100, 50, 0}));
    parent.sizeDelta = {400, 100};                         // the anchored position stays put
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, 0}));
    // The parent's centre moved from x 100 to x 200, and the local position follows it because the
    // anchored one is kept.
    EXPECT_EQ(rt.localPosition.x, 200);
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivot) {
    auto& rt = Child(canvas.get());
    rt.pivot = {0, 0};
    rt.sizeDelta = {100, 50};
    rt.localScale = {2, 0.5f, 1};
    EXPECT_EQ(rt.rect(), (Rect{0, 0, 100, 50}));
    // The pivot stays at (500, 1000) while the size becomes 100 * 2 by 50 * 0.5.
    EXPECT_EQ(rt.WorldRect(), (Rect{500, 1000, 200, 25}));
    auto& inner = Child(&rt.gameObject());
    inner.anchorMin = inner.anchorMax = inner.pivot = {0, 0};
    inner.sizeDelta = {10, 10};
    inner.SetAnchoredPosition({10, 10});
    // The parent's scale applies to the child's offset as well as its size: (500 + 10 * 2, 1000 +
    // 10 * 0.5), and 10 by 10 becomes 20 by 5.
    EXPECT_EQ(inner.WorldRect(), (Rect{520, 1005, 20, 5}));
    inner.gameObject().AddComponent<Image>();
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(inner, {539, 1009}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(inner, {530, 1006}, nullptr, local));
    // Going back to local space divides by the inherited scale: (530 - 520) / 2 = 5 and (1006 -
    // 1005) / 0.5 = 2.
    EXPECT_EQ(local, (Vector2{5, 2}));
}

TEST_F(RectTransformTest, CanvasScalerExpandsAndOnlyRootCanvasesCoverTheScreen) {
    auto scaler = canvas->AddComponent<CanvasScaler>();
    // The scale is canvas units per pixel, the larger of reference over screen on the two axes, so
    // the canvas is never smaller than the reference on either axis.
    struct Case { Vector2 reference; float scale; } cases[] = {
        {{540, 960}, 0.54f},   // 540/960 > 1000/2000: width rules, 540 / 1000
        {{1000, 1000}, 1.0f},  // 1 > 0.5: 1000 / 1000
        {{400, 1000}, 0.5f},   // 0.4 < 0.5: height rules, 1000 / 2000
    };
    for (const auto& c : cases) {
        scaler->referenceResolution = c.reference;
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->PixelsToCanvasScale(), c.scale);
    }
    scaler->referenceResolution = {540, 960};
    auto& rt = *dynamic_cast<RectTransform*>(&canvas->transform());
    // 1000 * 0.54 by 2000 * 0.54: the height exceeds the reference's 960 because the width sets
    // the scale.
    EXPECT_EQ(rt.WorldRect(), (Rect{0, 0, 540, 1080}));
    auto& nested = Child(canvas.get());
    nested.gameObject().AddComponent<Canvas>();
    nested.sizeDelta = {100, 100};
    // The centre is now (270, 540) in canvas units, and the nested canvas keeps its own 100 by
    // 100.
    EXPECT_EQ(nested.WorldRect(), (Rect{220, 490, 100, 100}));  // a rectangle like any other
    EXPECT_EQ(&nested.gameObject().GetComponent<Canvas>()->rootCanvas(), canvas->GetComponent<Canvas>().get());
    EXPECT_EQ(Canvas::FindRootCanvas(), canvas->GetComponent<Canvas>().get());
    nested.gameObject().AddComponent<Image>();
    // Screen points are in pixels, so canvas coordinates are divided by 0.54; the first point lies
    // one unit inside the corner, the second one unit left of the edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(nested, {(220 + 1) / 0.54f, (490 + 1) / 0.54f}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nested, {219 / 0.54f, 500 / 0.54f}));
    canvas->SetActive(false);
    EXPECT_EQ(Canvas::FindRootCanvas(), nullptr);
}

TEST_F(RectTransformTest, RootCanvasFollowsEveryChangeOfCanvasesAndParents) {
    auto& rt = Child(canvas.get());
    rt.sizeDelta = {100, 50};
    auto& root = *dynamic_cast<RectTransform*>(&canvas->transform());
    // Filled by one step and used by a later one, so the steps work only in the order listed.
    Ref<Canvas> own;
    Ref<CanvasScaler> scaler;
    // Each step changes what lies on or above rt; its rectangle answers at once.
    struct Step { const char* name; std::function<void()> change; Rect rect; } steps[] = {
        {"under the root", [] {}, {-50, -25, 100, 50}},
        {"own canvas below the root", [&] { own = rt.gameObject().AddComponent<Canvas>(); }, {-50, -25, 100, 50}},
        {"taken out: a root itself", [&] { rt.gameObject().SetParent(nullptr, false); }, {-500, -1000, 1000, 2000}},
        {"scaled by its scaler", [&] { scaler = rt.gameObject().AddComponent<CanvasScaler>(); scaler->referenceResolution = {500, 500}; },
         {-250, -500, 500, 1000}},
        {"scaler gone", [&] { Destroy(*scaler); }, {-500, -1000, 1000, 2000}},
        {"canvas gone", [&] { Destroy(*own); }, {-50, -25, 100, 50}},
        {"back under the root", [&] { rt.gameObject().SetParent(canvas.get(), false); }, {-50, -25, 100, 50}},
        {"root's canvas gone: no canvas at all", [&] { Destroy(*canvas->GetComponent<Canvas>()); }, {-50, -25, 100, 50}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // Reading after every step matters: the transform caches its root canvas and parent, and a
        // cache that missed a change would show the previous step's rectangle. As a root it covers
        // 1000 by 2000 about its centred pivot, or 500 by 1000 at scale 0.5; otherwise its own 100
        // by 50 returns.
        EXPECT_EQ(rt.rect(), s.rect);
    }
    EXPECT_EQ(root.rect(), (Rect{-50, -50, 100, 100}));  // a plain rectangle now
}

}  // namespace
}  // namespace kx
