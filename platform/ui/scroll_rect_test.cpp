/*
 * Checks that setting a normalised scroll position moves the content, clamps the request and
 * raises one event per real change. The fixture centres a 200 by 100 scroll view on a 1000 by 1000
 * canvas, with a stretched viewport and a content of 600 by 500, so 400 units are hidden on each
 * axis. Every event's value is collected in a vector that the tests clear and count.
 */
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/testing/canvas_test.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

class ScrollRectTest : public CanvasTest {
protected:
    void SetUp() override {
        MakeCanvas(1000, 1000);
        auto root = GameObject::Create("Scroll");
        root->SetParent(canvas.get(), false);
        root->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        scroll = root->AddComponent<ScrollRect>();
        auto view = GameObject::Create("Viewport");
        view->SetParent(root.get(), false);
        viewport = view->AddComponent<RectTransform>();
        viewport->StretchToParent();
        auto c = GameObject::Create("Content");
        c->SetParent(view.get(), false);
        content = c->AddComponent<RectTransform>();
        // Pinned top left to top left, so an anchored (0, 0) is the start of the content, which
        // reads as (0, 1).
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        content->sizeDelta = {600, 500};
        scroll->viewport = viewport;
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { events.push_back(v); });
    }
    Ref<ScrollRect> scroll;
    Ref<RectTransform> viewport, content;
    std::vector<Vector2> events;
};

TEST_F(ScrollRectTest, SettingMovesTheContentClampedAndTellsAtOnce) {
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{0, 1}));
    // Anchored x is -400 * x and anchored y is 400 * (1 - y), so (0.25, 0.75) gives (-100, 100).
    // Each row differs from the position before it; a repeated one would raise no event.
    struct Case { Vector2 set; Vector2 want; Vector2 anchored; } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 200}},
        {{1, 0}, {1, 0}, {-400, 400}},
        {{-3, 7}, {0, 1}, {0, 0}},
        {{0.25f, 0.75f}, {0.25f, 0.75f}, {-100, 100}},
    };
    for (const auto& c : cases) {
        events.clear();
        scroll->SetNormalizedPosition(c.set);
        EXPECT_EQ(scroll->normalizedPosition(), c.want);
        EXPECT_EQ(content->anchoredPosition(), c.anchored);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], c.want);
    }
    events.clear();
    scroll->SetNormalizedPosition({0.25f, 0.75f});
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollRectTest, AxisNoLargerThanTheViewportStaysPut) {
    // The height of 80 is below the viewport's 100, so only x can move; the single event comes
    // from x.
    content->sizeDelta = {600, 80};
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_EQ(content->anchoredPosition(), (Vector2{-400, 0}));
    EXPECT_EQ(scroll->normalizedPosition(), (Vector2{1, 0}));
    ASSERT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace kx
