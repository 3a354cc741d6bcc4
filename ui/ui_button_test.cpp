/*
 * Drives a button through its handlers directly, without ray casts, and counts the listener's
 * calls on a hand-stepped clock. The timing tests set the time scale to 0, so they pass only if
 * intervals and fades run on unscaled time, and set it back to 1 at their end. The last test
 * covers the change-detecting setters on references, numbers, a flag and a vector.
 */
#include "ui/ui_button.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/set_property_util.h"

namespace Orvanta::UI {
namespace {

using kx::InputButton;
using kx::PointerEventData;
using kx::SelectionState;

class UIButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Moves the clock off zero first: the button treats a lastClickTime of 0 or less as no
        // earlier click, so a first click stamped at 0 would not start an interval.
        for (int i = 0; i < 3; ++i) engine.Step(0.1);
        auto go = kx::GameObject::Create("btn");
        go->AddComponent<kx::RectTransform>();
        image = go->AddComponent<kx::Image>();
        button = go->AddComponent<UIButton>();
        button->targetGraphic = image;
        button->onClick().AddListener([this](UIButton& b) {
            // The event must pass this very button, not a copy.
            EXPECT_EQ(&b, button.get());
            ++clicks;
        });
    }
    void Click(InputButton which = InputButton::Left) {
        PointerEventData e;
        e.button = which;
        button->OnPointerClick(e);
    }
    kx::Engine engine;
    kx::Ref<kx::Image> image;
    kx::Ref<UIButton> button;
    int clicks = 0;
};

TEST_F(UIButtonTest, PointerClicksKeepTheirIntervalOnUnscaledTime) {
    kx::Time::SetTimeScale(0);
    // Each row waits, sets the interactable flag, clicks, then compares the running total. The
    // clock carries over from row to row, so waits of 0.2 and 0.1 add up to the 0.3 interval.
    struct Row { double wait; InputButton which; bool interactable; int clicks; } rows[] = {
        {0.0, InputButton::Left, true, 1},    // the first click is never dropped
        {0.2, InputButton::Left, true, 1},    // inside 0.3 s: dropped, the interval still runs from the first
        {0.1, InputButton::Left, true, 2},    // 0.3 s after the first (a sum of 0.1 s steps)
        {0.0, InputButton::Right, true, 2},   // other buttons do nothing
        {0.3, InputButton::Left, false, 2},   // not interactable: nothing, but the interval restarts
        {0.2, InputButton::Left, true, 2},
        {0.1, InputButton::Left, true, 3},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // A wait of 0.2 gives two frames and 0.3 gives three; the 1e-9 margin keeps rounding in t
        // from adding another.
        for (double t = 0; t < rows[i].wait - 1e-9; t += 0.1) engine.Step(0.1);
        button->SetInteractable(rows[i].interactable);
        Click(rows[i].which);
        EXPECT_EQ(clicks, rows[i].clicks);
    }
    // An interval of 0 switches the throttle off, so both clicks of the same frame count: 3 + 2 =
    // 5.
    button->SetClickMinInterval(0);
    Click();
    Click();
    EXPECT_EQ(clicks, 5);
    kx::Time::SetTimeScale(1);
}

TEST_F(UIButtonTest, SubmitClicksWithoutIntervalAndFlashesPressed) {
    button->colors.fadeDuration = 0.2f;
    kx::Time::SetTimeScale(0);
    button->OnSubmit({});
    // A second submit in the same frame still clicks, since submits neither read nor set the
    // interval.
    button->OnSubmit({});
    EXPECT_EQ(clicks, 2);
    // The flash fades towards Pressed; once the fade duration has been counted (the submit
    // frame's time included) it fades back from where it got to.
    const float half = (1 + button->colors.pressedColor.r) / 2;
    // Fade 0.2 s, frames of 0.1 s: frame 1 gets halfway to the pressed colour. In frame 2 the
    // count reaches 0.2 and the fade back starts from there, so the tint is unchanged; frame 3 is
    // halfway back to 1 and frame 4 arrives.
    struct Row { float tint; } rows[] = {{half}, {half}, {(half + 1) / 2}, {1}};
    for (const auto& r : rows) {
        engine.Step(0.1);
        EXPECT_NEAR(image->tint().r, r.tint, 1e-5);
    }
    button->colors.fadeDuration = 0;
    // With a fade of 0 the coroutine's loop never waits, so the return transition runs inside
    // OnSubmit and no frame is stepped before the check.
    button->OnSubmit({});
    EXPECT_EQ(image->tint().r, 1);  // switched back at once
    kx::Time::SetTimeScale(1);
}

TEST_F(UIButtonTest, ResumeReleasesAStuckPress) {
    PointerEventData down;
    button->OnPointerDown(down);
    ASSERT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);  // no event system: nothing
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    kx::GameObject::Create("EventSystem")->AddComponent<kx::EventSystem>();
    // Going into pause releases nothing, even with an event system present; only the resume below
    // does.
    engine.SendApplicationPause(true);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    engine.SendApplicationPause(false);
    EXPECT_NE(button->currentSelectionState(), SelectionState::Pressed);
}

TEST(SetPropertyUtil, AssignsOnlyRealChanges) {
    kx::Engine engine;
    auto a = kx::GameObject::Create("a")->transform().GetComponent<kx::Transform>();
    auto b = kx::GameObject::Create("b")->transform().GetComponent<kx::Transform>();
    kx::Ref<kx::Transform> current;
    // Null over null is no change, whereas clearing a set reference further down is one.
    EXPECT_FALSE(SetPropertyUtil::SetClass(current, kx::Ref<kx::Transform>()));
    EXPECT_TRUE(SetPropertyUtil::SetClass(current, a));
    EXPECT_FALSE(SetPropertyUtil::SetClass(current, a));
    EXPECT_TRUE(SetPropertyUtil::SetClass(current, b));
    EXPECT_TRUE(SetPropertyUtil::SetClass(current, kx::Ref<kx::Transform>()));
    float f = 1.5f;
    EXPECT_FALSE(SetPropertyUtil::SetStruct(f, 1.5f));
    EXPECT_TRUE(SetPropertyUtil::SetStruct(f, 2.f));
    EXPECT_EQ(f, 2.f);
    bool flag = false;
    EXPECT_TRUE(SetPropertyUtil::SetStruct(flag, true));
    kx::Vector2 v{1, 2};
    // An equal vector built separately counts as unchanged, so the comparison is by value.
    EXPECT_FALSE(SetPropertyUtil::SetStruct(v, kx::Vector2{1, 2}));
}

}  // namespace
}  // namespace Orvanta::UI
