/*
 * Steps an engine by hand and compares tween values, callbacks and handle answers after chosen
 * frames. Tests on the fixture share one pattern: create objects, start tweens, step by fixed
 * amounts, then check. Because a tween counts from the clock of the frame it was made in, the
 * first step after creation already shows one step of progress. The handle test builds its own
 * engine so that it can outlive it, and the ease and curve tests call the functions directly
 * without one.
 */
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

// A manual clock past 0.3 s (three 0.1 s frames) so frame sums carry rounding errors.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) engine.Step(0.1);
    }
    // The test framework builds a new fixture for each test, so no tween carries over and the
    // ActiveCount checks can expect exactly 0.
    Engine engine;
};

TEST_F(TweenTest, EndlessLinearRotationRestartsEachLoop) {
    auto go = GameObject::Create("spinner");
    // FastBeyond360 is needed for a full turn: Fast would reduce the -360 degree difference to 0
    // and nothing would move.
    auto tw = Tweens::DORotate(go->transform(), {0, 0, -360}, 2, RotateMode::FastBeyond360);
    tw->SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // Total times are 0.5, 1, 2, 2.5 and 6.5 s. At exactly 2 s the second loop has begun, so the
    // angle is back at 0; at 6.5 s three loops are done and 0.5 s of the fourth gives -90. The
    // last step covers several loops at once.
    struct Step { double dt; float z; int loops; } steps[] = {
        {0.5, -90, 0}, {0.5, -180, 0}, {1.0, 0, 1}, {0.5, -90, 1}, {4.0, -90, 3},
    };
    for (const auto& s : steps) {
        engine.Step(s.dt);
        EXPECT_NEAR(go->transform().localEulerAngles.z, s.z, 1e-3);
        EXPECT_EQ(tw->completedLoops(), s.loops);
    }
    // A plain kill leaves the angle where the last tick put it, so the step after it must still
    // find -90.
    tw->Kill();
    engine.Step(0.5);
    EXPECT_NEAR(go->transform().localEulerAngles.z, -90, 1e-3);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, StartsNextFrameAndEndsOnTheStepThatReachesTheEnd) {
    auto go = GameObject::Create("a");
    std::vector<std::pair<int, std::string>> journal;
    int frame = 0;
    auto tw = Tweens::DOLocalMoveX(go->transform(), 30, 0.3);
    tw->SetEase(Ease::Linear).OnComplete([&] { journal.push_back({frame, "complete"}); }).OnKill([&] {
        journal.push_back({frame, "kill"});
    });
    // Linear over three steps of 0.1 s gives 10 per step. The third must finish the tween despite
    // rounding in the summed clock, and the fourth shows that nothing changes afterwards.
    struct Row { float x; bool active; } rows[] = {{10, true}, {20, true}, {30, false}, {30, false}};
    for (const auto& r : rows) {
        ++frame;
        engine.Step(0.1);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(go->transform().localPosition.x, r.x, 1e-4);
        EXPECT_EQ(tw->IsActive(), r.active);
    }
    // Both callbacks belong to the same frame, OnComplete first.
    EXPECT_EQ(journal, (std::vector<std::pair<int, std::string>>{{3, "complete"}, {3, "kill"}}));
}

TEST_F(TweenTest, ZeroDurationEndsInTheNextTweenPhase) {
    auto go = GameObject::Create("a");
    int done = 0;
    Tweens::DOScale(go->transform(), 2.f, 0)->OnComplete([&] { ++done; });
    // Creating the tween neither writes the target nor runs a callback, even with no duration;
    // both wait for the step.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(go->transform().localScale.x, 1);
    engine.Step(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform().localScale, (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, SecondsWaitsEndWithinTheEpsilon) {
    auto go = GameObject::Create("a");
    struct Waiter : Component {};
    auto w = go->AddComponent<Waiter>();
    int scaled = -1, real = -1, frame = 0;
    // The outputs are parameters, not captures: the lambda object is gone before the coroutine
    // resumes, and captures would go with it, while reference parameters still lead to the test's
    // locals.
    w->StartCoroutine([](int& out, int& f) -> Routine { co_await Seconds{0.3}; out = f; }(scaled, frame));
    w->StartCoroutine([](int& out, int& f) -> Routine { co_await RealtimeSeconds{0.3}; out = f; }(real, frame));
    // The loop variable is the same frame the coroutines read, so each stores the number of the
    // step in which it resumed. A wait that never ended would leave -1.
    for (frame = 1; frame <= 4; ++frame) engine.Step(0.1);
    EXPECT_EQ(scaled, 3);
    EXPECT_EQ(real, 3);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    auto go = GameObject::Create("a");
    auto scaled = Tweens::DOLocalMoveY(go->transform(), 10, 0.2);
    auto other = GameObject::Create("b");
    auto unscaled = Tweens::DOLocalMoveY(other->transform(), 10, 0.2);
    // Stays on scaled time as the counterpart: the same duration and steps, but its clock stands
    // still.
    scaled->SetEase(Ease::Linear);
    unscaled->SetEase(Ease::Linear).SetUpdate(true);
    // Set after both tweens are made, so from here on only the unscaled clock advances, reaching
    // the 0.2 s duration in two steps.
    Time::SetTimeScale(0);
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_EQ(go->transform().localPosition.y, 0);
    EXPECT_FALSE(unscaled->IsActive());
    EXPECT_EQ(other->transform().localPosition.y, 10);
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, FromJumpsAtOnceAndTweensBack) {
    auto go = GameObject::Create("a");
    go->AddComponent<RectTransform>();
    auto& rt = *go->GetComponent<RectTransform>();
    auto group = go->AddComponent<CanvasGroup>();
    auto image = go->AddComponent<Image>();
    // Without an argument, From swaps the ends: the position jumps to 100 and returns to the 0 it
    // had. The fade below gives its own start, 0, and keeps 1 as its end.
    Tweens::DOAnchorPos(rt, {100, 0}, 0.2)->SetEase(Ease::Linear).From();
    Tweens::DOFade(*group, 1, 0.2)->SetEase(Ease::Linear).From(0.f);
    Tweens::DOColor(*image, {0, 0, 0, 1}, 0.2)->SetEase(Ease::Linear);
    // Checked before any step, because From writes at once.
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(group->alpha, 0);
    engine.Step(0.1);
    EXPECT_NEAR(rt.anchoredPosition().x, 50, 1e-4);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    // The color tween has no From, so it starts from the image's own color; red at 0.5 halfway to
    // 0 means it began at 1.
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
    engine.Step(0.1);
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(image->color, (Color{0, 0, 0, 1}));
}

TEST_F(TweenTest, YoyoLoopsAndFloatTweens) {
    float value = 0;
    // The getter reads the variable that the setter writes. This works because the start value is
    // taken once, at creation, and not again each frame.
    auto tw = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.2);
    tw->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Forward for 0.2 s, then backward for 0.2 s. At 0.2 s the second loop begins at its reversed
    // start, which is 10, and after two loops the value is back at 0.
    float want[] = {5, 10, 5, 0};
    for (float w : want) {
        engine.Step(0.1);
        EXPECT_NEAR(value, w, 1e-4);
    }
    // Ending at the start value still counts as completed.
    EXPECT_TRUE(tw->IsComplete());
}

TEST_F(TweenTest, EachTweenEndsOnceByAnyRoad) {
    auto go = GameObject::Create("a");
    auto holder = GameObject::Create("holder");
    struct Counts { int complete = 0, kill = 0; } a, b, c, d, e;
    // Counts both callbacks of a tween. The counters are captured by reference and outlive the
    // tweens' callbacks in this test.
    auto count = [](Counts& n, const TweenPtr& t) {
        t->OnComplete([&n] { ++n.complete; }).OnKill([&n] { ++n.kill; });
    };
    // No handle to this tween or the next is kept, yet both run on and can still be found by their
    // target.
    count(a, Tweens::DOLocalMoveX(go->transform(), 1, 1));
    count(b, Tweens::DOScale(go->transform(), 2.f, 1));
    auto other = GameObject::Create("other");
    auto tc = Tweens::DOLocalMoveX(other->transform(), 1, 1);
    count(c, tc);
    float v = 0;
    auto td = Tweens::To([] { return 0.f; }, [&](float x) { v = x; }, 1, 1);
    // A float tween has no target of its own; this ties it to the holder, so that destroying the
    // holder ends it.
    td->SetTarget(RefTo(holder->transform()));
    count(d, td);
    auto te = Tweens::DOLocalMoveY(other->transform(), 5, 1);
    count(e, te);

    EXPECT_EQ(Tweens::Kill(go->transform()), 2);       // by target: killed, not completed
    // The ended records may still be in the store, but they are skipped and not counted again.
    EXPECT_EQ(Tweens::Kill(go->transform()), 0);
    te->Kill(true);                                      // completes at once
    EXPECT_EQ(other->transform().localPosition.y, 5);
    // A second completing kill must not run OnComplete again; the count of 1 below checks it.
    te->Kill(true);
    Destroy(*holder);                                    // target dies: killed in the next tween phase
    engine.Step(0.1);
    tc->Kill();
    // Further frames give a wrongly repeated callback the chance to show up in the counts.
    engine.Run(2, 0.1);
    for (auto* n : {&a, &b, &c, &d}) EXPECT_EQ(n->complete, 0);
    for (auto* n : {&a, &b, &c, &d, &e}) EXPECT_EQ(n->kill, 1);
    EXPECT_EQ(e.complete, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesKeepTheirTweenAfterItEnds) {
    auto go = GameObject::Create("a");
    auto done = Tweens::DOLocalMoveX(go->transform(), 1, 0.1);
    auto copy = done;
    engine.Step(0.1);
    engine.Step(0.1);  // the ended tween's record is gone; its handles still answer
    int kills = 0;
    // The two old handles still hold the ended tween's slot, so this tween gets another one, and
    // calls through them cannot reach it.
    auto next = Tweens::DOLocalMoveY(go->transform(), 5, 0.2);
    next->SetEase(Ease::Linear).OnKill([&] { ++kills; });
    EXPECT_FALSE(copy->IsActive());
    EXPECT_TRUE(copy->IsComplete());
    // A tween with the default single loop reports one completed loop.
    EXPECT_EQ(copy->completedLoops(), 1);
    EXPECT_EQ(copy->duration(), 0.1);
    copy->Kill();  // an ended tween's handle reaches no other tween
    copy->SetLoops(3).OnComplete([&] { ++kills; });
    // With both handles gone the old slot is freed for reuse while the newer tween is running,
    // which must not disturb it.
    done.reset();
    copy = TweenPtr();
    EXPECT_FALSE(done);
    engine.Step(0.1);
    EXPECT_TRUE(next->IsActive());
    EXPECT_NEAR(go->transform().localPosition.y, 2.5f, 1e-4);
    engine.Step(0.1);
    // Just the newer tween's OnKill counts; the callback set through the ended handle was ignored.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(go->transform().localPosition.x, 1);
}

TEST_F(TweenTest, TargetsDestroyedDuringThePassAreNotWritten) {
    auto killer = GameObject::Create("killer");
    auto victim = GameObject::Create("victim");
    std::vector<std::string> journal;
    // Made first, so it is advanced first, and the victim dies before its own two tweens are
    // reached in the same pass.
    Tweens::DOLocalMoveX(killer->transform(), 1, 0.1)->OnComplete([&] {
        journal.push_back("destroy");
        Destroy(*victim);
    });
    auto later = Tweens::DOLocalMoveX(victim->transform(), 1, 1);  // after the killer in the pass
    later->OnKill([&] { journal.push_back("kill"); });
    auto scale = Tweens::DOScale(victim->transform(), 2.f, 1);
    engine.Step(0.1);
    // The kill follows within the same step: Tick looks for dead targets again after the callback,
    // so the victim's tweens are ended instead of written.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy", "kill"}));
    EXPECT_FALSE(scale->IsActive());
    EXPECT_FALSE(later->IsComplete());
    engine.Step(0.1);  // the victim is freed at the end of the last frame
    // The tween has already ended, so this returns before it looks at the target.
    later->Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(TweenHandle, OutlivesItsEngine) {
    TweenPtr tw;
    int kills = 0;
    {
        Engine engine;
        auto go = GameObject::Create("a");
        // The handle shares ownership of the store, so the calls after the block still find their
        // slot once the engine is gone.
        tw = Tweens::DOLocalMoveX(go->transform(), 1, 1);
        tw->OnKill([&] { ++kills; });
        engine.Step(0.1);
    }
    tw->From(3.f).SetEase(Ease::Linear);
    tw->Kill(true);  // the target is gone: nothing is written, the tween ends once
    tw->Kill(true);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CustomCurveEasesByHermiteKeys) {
    auto go = GameObject::Create("a");
    auto tw = Tweens::DOLocalMoveX(go->transform(), 100, 0.4);
    tw->SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // With s as the share of 0.4 s elapsed, the first step has s = 0.25: 3 * 0.0625 - 2 * 0.015625
    // = 0.15625, or 15.625 of 100.
    float want[] = {15.625f, 50, 84.375f, 100};  // 3s^2 - 2s^3
    for (float w : want) {
        engine.Step(0.1);
        EXPECT_NEAR(go->transform().localPosition.x, w, 1e-3);
    }
}

TEST(Ease, NamesAndClosedForms) {
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast relies on the eases being numbered from 0 without gaps.
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
        // Tweens depend on these ends: From writes the eased value at 0, and completion writes the
        // eased value at 1.
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
    EXPECT_FALSE(EaseFromName("customcurve"));
    // The enumerator's own spelling is not accepted as a name, only the form that EaseName
    // returns.
    EXPECT_FALSE(EaseFromName("OutQuad"));
    // Wanted values come from the formulas, not from the code under test. The back eases leave the
    // range on purpose: InBack at 0.5 is about -0.088 and OutBack about 1.088, so a tween may pass
    // its ends.
    struct Case { Ease e; float t, want; } cases[] = {
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(pi / 4))},
        {Ease::InExpo, 0.5f, std::pow(2.f, -5.f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2 * 1.70158f)},
        {Ease::OutBack, 0.5f, 1 + 0.25f * (-0.5f * 2.70158f + 1.70158f)},
        {Ease::OutElastic, 0.5f, std::pow(2.f, -5.f) * std::sin((0.5f - 0.075f) * 2 * pi / 0.3f) + 1},
        {Ease::InElastic, 0.5f, -std::pow(2.f, -5.f) * std::sin((-0.5f - 0.075f) * 2 * pi / 0.3f)},
        {Ease::Linear, 0.3f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.e)));
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-5);
    }
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    // Times before the first key and after the last one give that key's value.
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(3), 0);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f + 0.125f * 2, 1e-6);  // h00*0 + h10*2 + h01*1
    // Between two keys with flat slopes the midpoint is the plain average of 1 and 0.
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-6);
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 1, 4).Evaluate(0.25f), 1, 1e-6);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

}  // namespace
}  // namespace kx
