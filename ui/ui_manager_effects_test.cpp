// Screens and windows with the default transitions, frame by frame on a 0.1 s clock: where the
// views are, the hooks, the input lock and the one callback of every transition.
#include <cmath>
#include <numbers>

#include "ui/simple_view_effect.h"
#include "ui/testing/test_scene.h"

namespace Orvanta::UI::testing {
namespace {

using Lines = std::vector<std::string>;

// The default effects, journaling "<view>:<tag> done" when a transition calls back.
struct JournalingEffect : SimpleViewEffect {
    void PlayTransitionAnim(const std::string& tag, std::function<void()> callback = {}) override {
        SimpleViewEffect::PlayTransitionAnim(tag, [this, tag, cb = std::move(callback)] {
            Journal().push_back(gameObject().name() + ":" + tag + " done");
            if (cb) cb();
        });
    }
};

// Out-sine eased share of a 0.3 s transition whose tweens were made on frame `start`.
float Eased(int frame, int start) {
    const double t = std::clamp((frame - start) / 3.0, 0.0, 1.0);
    return static_cast<float>(std::sin(t * std::numbers::pi / 2));
}

class EffectFlowTest : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        kx::TypeRegistry::Instance().Register<JournalingEffect>("Test.JournalingEffect").Base<SimpleViewEffect>();
        for (const char* name : {"Home", "Shop"}) AddEffectTemplate<TestScreen>(name, ViewType::Screen, &SimpleViewEffect::SetScreenDefault);
        AddEffectTemplate<TestWindow>("W", ViewType::Window, &SimpleViewEffect::SetWindowDefault);
        Init();
        manager->GoToScreen("Home");
        Step(4);
        TakeJournal();
    }
    template <class T>
    void AddEffectTemplate(const std::string& name, ViewType type, void (*defaults)(SimpleViewEffect*)) {
        AddTemplate<T>(name, type);
        defaults(manager->ViewTemplates().back().value->gameObject().AddComponent<JournalingEffect>().get());
    }
    static kx::RectTransform& RectOf(UIViewBase* view) { return *view->gameObject().GetComponent<kx::RectTransform>(); }

    struct Row { Lines hooks; bool locked; };
    // One frame per row (row 0 is the request's frame): its hooks and the lock, then check(frame).
    void Walk(const std::vector<Row>& rows, const std::function<void(int)>& check) {
        for (int frame = 0; frame < static_cast<int>(rows.size()); ++frame) {
            SCOPED_TRACE(frame);
            if (frame) Step();
            EXPECT_EQ(TakeJournal(), rows[static_cast<size_t>(frame)].hooks);
            EXPECT_EQ(manager->Interactable(), !rows[static_cast<size_t>(frame)].locked);
            check(frame);
        }
    }
};

TEST_F(EffectFlowTest, ScreenChangeSlidesInFromTheRightAndOutToTheLeft) {
    auto* home = manager->CurrentScreen();
    ASSERT_NE(home, nullptr);
    const float w = RectOf(home).rect().width;
    ASSERT_EQ(w, 1080);
    EXPECT_EQ(manager->GoToScreenNormalEffect("Shop"), "Shop_2");
    auto* shop = manager->GetScreen("Shop_2");
    Walk({
        {{"Shop_2:OnLoad"}, true},
        {{"Home_1:OnExitBegin", "Shop_2:OnEnterBegin"}, true},  // both tweens made
        {{}, true},
        {{}, true},
        {{"Shop_2:enter done", "Home_1:exit done"}, true},
        {{"Home_1:OnExitEnd"}, true},
        {{"Home_1:OnUnload"}, true},
        {{"Shop_2:OnEnterEnd"}, false},
        {{}, false},
    }, [&](int frame) {
        const float k = Eased(frame, 1);
        EXPECT_NEAR(RectOf(shop).localPosition.x, frame ? w * (1 - k) : 0, 1e-3);
        if (frame < 6) {
            EXPECT_NEAR(RectOf(home).localPosition.x, -w * k, 1e-3);
        }
        EXPECT_EQ(RectOf(shop).localScale, (kx::Vector3{1, 1, 1}));
    });
    EXPECT_EQ(manager->CurrentScreen(), shop);
}

TEST_F(EffectFlowTest, WindowDropsInAndLeavesDownwardsWhileFading) {
    const std::string name = manager->PopupWindowNormalEffect("W");
    auto* w = manager->GetWindow(name);
    ASSERT_NE(w, nullptr);
    auto& group = *w->GetComponent<kx::CanvasGroup>();
    Walk({
        {{name + ":OnLoad"}, true},
        {{}, true},                            // the overlay enters
        {{name + ":OnEnterBegin"}, true},      // tweens made: 30 units up, transparent
        {{}, true},
        {{}, true},
        {{name + ":enter done"}, true},
        {{name + ":OnEnterEnd"}, false},
    }, [&](int frame) {
        if (frame < 2) return;
        const float k = Eased(frame, 2);
        EXPECT_NEAR(RectOf(w).localPosition.y, 30 * (1 - k), 1e-4);
        EXPECT_NEAR(group.alpha, k, 1e-5);
    });
    int closed = 0;
    w->onClose.AddListener([&](int) { ++closed; });
    manager->CloseWindowNormalEffect(name);
    Walk({
        {{}, true},
        {{}, true},                            // the overlay exits
        {{name + ":OnExitBegin"}, true},       // tweens made: from where it stands, opaque
        {{}, true},
        {{}, true},
        {{name + ":exit done"}, true},
        {{name + ":OnExitEnd"}, true},
        {{name + ":OnUnload"}, false},
    }, [&](int frame) {
        if (frame < 2 || frame > 5) return;
        const float k = Eased(frame, 2);
        EXPECT_NEAR(RectOf(w).localPosition.y, -30 * k, 1e-4);
        EXPECT_NEAR(group.alpha, 1 - k, 1e-5);
    });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager->GetWindowCount(), 0);
}

}  // namespace
}  // namespace Orvanta::UI::testing
