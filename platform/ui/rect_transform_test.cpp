#include "platform/application.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/object_template.h"
#include "platform/ui/canvas.h"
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
    RectTransform& Child(GameObject* parent) {
        auto go = GameObject::Create("child");
        go->SetParent(parent, false);
        return *go->AddComponent<RectTransform>();
    }
    Engine engine;
    Ref<GameObject> canvas;
};

TEST_F(RectTransformTest, ComputesRectsFromAnchorsPivotAndOffsets) {
    struct Case { Vector2 aMin, aMax, pivot, pos, size; Rect world; } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 980, 1960}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}, {10, 1890, 200, 100}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30}, {965, 5, 30, 30}},
    };
    for (const auto& c : cases) {
        auto& rt = Child(canvas.get());
        rt.anchorMin = c.aMin, rt.anchorMax = c.aMax, rt.pivot = c.pivot, rt.SetAnchoredPosition(c.pos), rt.sizeDelta = c.size;
        EXPECT_EQ(rt.WorldRect(), c.world);
        EXPECT_EQ(rt.rect(), (Rect{-c.pivot.x * c.world.width, -c.pivot.y * c.world.height, c.world.width, c.world.height}));
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheCorners) {
    auto& rt = Child(canvas.get());
    rt.StretchToParent();
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.WorldRect(), (Rect{10, 20, 960, 1940}));
    EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
    auto& inner = Child(&rt.gameObject());
    inner.sizeDelta = {100, 100};
    EXPECT_EQ(inner.WorldRect(), (Rect{440, 940, 100, 100}));  // centred in the parent
}

TEST_F(RectTransformTest, ScreenPointToLocalPoint) {
    auto& rt = Child(canvas.get());
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.SetAnchoredPosition({100, 200});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {150, 260}, nullptr, local));
    EXPECT_EQ(local, (Vector2{50, 60}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {150, 260}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {99, 260}));
}

TEST_F(RectTransformTest, TemplateRectNodesBuildRectTransforms) {
    auto tmpl = ObjectTemplate::FromJson(R"({"name":"Root","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        "children":[{"name":"Box","rect":{"sizeDelta":[40,20],"anchoredPosition":[5,0]}}]})");
    auto root = tmpl->Instantiate(canvas.get());
    auto* box = dynamic_cast<RectTransform*>(&root->Find("Box")->transform());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->WorldRect(), (Rect{485, 990, 40, 20}));
    auto copy = Instantiate(*root, canvas.get());
    auto* boxCopy = dynamic_cast<RectTransform*>(&copy->Find("Box")->transform());
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_EQ(boxCopy->sizeDelta, (Vector2{40, 20}));
    EXPECT_THROW(ObjectTemplate::FromJson(R"({"rect":{"nope":1}})")->Instantiate(), InvalidArgumentError);
}

}  // namespace
}  // namespace kx
