// Effect clips on a manual clock at 0.1 s: every preset's start and end, bad input, eases.
#include "ui/effect_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "ui/simple_view_effect.h"
#include "ui/testing/test_scene.h"

namespace Orvanta::UI {
namespace {

// The state a check compares. The defaults are the rest pose, at the origin, unscaled and opaque,
// so {} in the tables below means "at rest" and {1080, 0} means "at rest but moved right".
struct Pose {
    float x = 0, y = 0;
    kx::Vector3 scale{1, 1, 1};
    float alpha = 1;
};

// Blends every component by the same k without clamping, so the caller keeps k within 0 to 1. From
// x 1080 to 0, k = 1/3 gives 720.
Pose Lerp(const Pose& a, const Pose& b, float k) {
    auto l = [k](float u, float v) { return u + (v - u) * k; };
    return {l(a.x, b.x), l(a.y, b.y), {l(a.scale.x, b.scale.x), l(a.scale.y, b.scale.y), l(a.scale.z, b.scale.z)},
            l(a.alpha, b.alpha)};
}

// A root canvas of 1080 x 1920 with a view "Home" under it; the clock past 0.3 s.
class EffectTest : public ::testing::Test {
protected:
    // The engine has to run before the first object is created. The view carries no CanvasGroup at
    // first, so a test that never fades sees the alpha of a plain object.
    void SetUp() override {
        testing::StartUiEngine(engine);
        root = kx::GameObject::Create("Root");
        root->AddComponent<kx::RectTransform>();
        root->AddComponent<kx::Canvas>();
        auto view = kx::GameObject::Create("Home");
        target = view->AddComponent<kx::RectTransform>();
        view->SetParent(root.get(), false);
        effect = view->AddComponent<SimpleViewEffect>();
    }
    // Fields not set here keep the defaults of EffectClip. The timing checks count on two of them,
    // the duration of 0.3 s and the linear ease.
    EffectClip Clip(EffectType type, float moveDistance = 0) const {
        EffectClip c;
        c.tag = "enter";
        c.target = target;
        c.type = type;
        c.moveDistance = moveDistance;
        return c;
    }
    // Plays clip as the view's "enter"; the callback counts into calls.
    void Play(EffectClip clip) {
        // Replaces the view's whole list, so the clip under test is the one that "enter" finds.
        effect->SetEffectClips({std::move(clip)});
        effect->PlayTransitionAnim("enter", [this] { ++calls; });
    }
    Pose Now() const {
        // The alpha is asked of the object and not of a group, so a pose can be taken before any
        // fade has run.
        auto& t = *target;
        return {t.localPosition.x, t.localPosition.y, t.localScale, kx::CanvasGroup::EffectiveAlpha(t.gameObject())};
    }
    void ExpectPose(const Pose& want) const {
        Pose p = Now();
        // Positions reach 1970, where neighbouring floats lie about 1e-4 apart, so they get a
        // wider tolerance than scales and alphas, which stay near 1.
        EXPECT_NEAR(p.x, want.x, 1e-3);
        EXPECT_NEAR(p.y, want.y, 1e-3);
        EXPECT_NEAR(p.scale.x, want.scale.x, 1e-5);
        EXPECT_NEAR(p.scale.y, want.scale.y, 1e-5);
        EXPECT_NEAR(p.scale.z, want.scale.z, 1e-5);
        EXPECT_NEAR(p.alpha, want.alpha, 1e-5);
    }

    // Declared first and therefore destroyed last, after the log capture and the references below.
    kx::Engine engine;
    kx::LogCapture logs;
    kx::Ref<kx::GameObject> root;
    // Tests false once its object is destroyed, which the interruption test uses to see that it
    // needs a new view.
    kx::Ref<kx::RectTransform> target;
    kx::Ref<SimpleViewEffect> effect;
    int calls = 0;
};

TEST_F(EffectTest, EveryTypeFromItsStartToItsEnd) {
    using T = EffectType;
    // The zoom scale of a clip has just x and y, and the expected zoomed pose has a z of 0, not 1.
    const kx::Vector3 one{1, 1, 1}, small{0.1f, 0.1f, 0};
    // x0 and y0 are the place before Play, start is the pose right after it and end the pose at
    // 0.3 s. A From type starts at the old place plus its offset and ends at the origin:
    // FromBottom with -25 from y 10 starts at 10 - 25 = -15. A To type starts at the origin and
    // ends at the old place plus its offset: ToLeft with -40 from x 100 runs from 0 to 100 - 40 =
    // 60.
    struct Case { T type; float moveDistance; float x0, y0; Pose start, end; } cases[] = {
        {T::None, 0, 5, 7, {}, {}},
        {T::FadeIn, 0, 5, 7, {0, 0, one, 0}, {}},
        {T::FadeOut, 0, 0, 0, {}, {0, 0, one, 0}},
        {T::ZoomOut, 0, 0, 0, {}, {0, 0, small, 1}},
        {T::ZoomIn, 0, 0, 0, {0, 0, small, 1}, {}},
        {T::ZoomOutFadeOut, 0, 0, 0, {}, {0, 0, small, 0}},
        {T::ZoomInFadeIn, 0, 0, 0, {0, 0, small, 0}, {}},
        {T::FromRight, 0, 0, 0, {1080, 0}, {}},
        {T::FromRight, 0, -1080, 0, {0, 0}, {}},  // offsets from the place before the reset
        {T::FromLeft, 0, 0, 0, {-1080, 0}, {}},
        {T::FromTop, 0, 0, 0, {0, 1920}, {}},
        {T::FromBottom, -25, 0, 10, {0, -15}, {}},
        {T::FromRightFadeIn, 30, 0, 0, {30, 0, one, 0}, {}},
        {T::FromLeftFadeIn, 30, 5, 0, {-25, 0, one, 0}, {}},
        {T::FromTopFadeIn, 30, 0, 0, {0, 30, one, 0}, {}},
        {T::FromBottomFadeIn, 30, 0, 0, {0, -30, one, 0}, {}},
        {T::ToRight, 0, 0, 0, {}, {1080, 0}},
        {T::ToLeft, -40, 100, 0, {}, {60, 0}},  // the sign of the distance is ignored
        {T::ToTop, 0, 0, 50, {}, {0, 1970}},
        {T::ToBottom, 0, 0, 0, {}, {0, -1920}},
        {T::ToRightFadeOut, 30, 0, 0, {}, {30, 0, one, 0}},
        {T::ToLeftFadeOut, 30, 0, 0, {}, {-30, 0, one, 0}},
        {T::ToTopFadeOut, 30, 0, 0, {}, {0, 30, one, 0}},
        {T::ToBottomFadeOut, 30, 0, -30, {}, {0, -60, one, 0}},
    };
    // The rows share one view, so whatever a row leaves behind has to be overwritten before the
    // next one plays.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EffectTypeName(c.type)) + " x0 " + std::to_string(c.x0));
        calls = 0;
        target->localPosition = {c.x0, c.y0, 0};
        target->localScale = {2, 2, 2};  // reset before the clip starts
        // Read from the type's name, which contains "fade" for pure fades as well as for the
        // combined presets.
        const bool fades = EffectTypeName(c.type).find("fade") != std::string_view::npos;
        // The group exists once an earlier row has faded. Types that don't fade get alpha 1
        // because they leave it alone: ZoomOut comes right after FadeOut, which ended at 0, and
        // expects 1 throughout.
        if (auto g = target->gameObject().GetComponent<kx::CanvasGroup>()) g->SetAlpha(fades ? 0.5f : 1);  // a fade resets it
        Play(Clip(c.type, c.moveDistance));
        // Checked before the first step: Play itself must reset the target and apply the start
        // pose, or the view would show one frame in its old place.
        ExpectPose(c.start);
        const bool none = c.type == T::None;
        EXPECT_EQ(calls, none ? 1 : 0);
        // Three frames fill the 0.3 s. The fourth runs past the end to show that the pose holds
        // and the callback does not come again.
        for (int frame = 1; frame <= 4; ++frame) {
            engine.Step(0.1);
            SCOPED_TRACE(frame);
            // For ToRight over 1080 the frames expect x 360, 720, 1080 and again 1080.
            ExpectPose(Lerp(c.start, c.end, std::min(frame, 3) / 3.f));  // linear over 0.3 s
            EXPECT_EQ(calls, none || frame >= 3 ? 1 : 0);
        }
    }
}

TEST_F(EffectTest, BadClipsWarnNamingViewAndTagAndCallBackAtOnce) {
    // Has no parent, so a search upwards finds no canvas.
    auto lone = kx::GameObject::Create("Lone")->AddComponent<kx::RectTransform>();
    // Each row spoils one field of a clip that would otherwise play. 23 is the first number past
    // the enumeration, whose values run from 0 to 22.
    struct Case { const char* name; std::function<void(EffectClip&)> spoil; const char* why; } cases[] = {
        {"no target", [](EffectClip& c) { c.target = {}; }, "no target"},
        {"type outside", [](EffectClip& c) { c.type = static_cast<EffectType>(23); }, "type 23 is unknown"},
        {"no canvas", [&](EffectClip& c) { c.target = lone; }, "no canvas above the target"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        logs.Clear();
        auto clip = Clip(EffectType::FromRight);
        c.spoil(clip);
        Play(clip);
        EXPECT_EQ(calls, 1);
        // Compares the complete list of warnings, so a second line for the same clip fails as
        // well. Home is the name of the view's object.
        EXPECT_EQ(logs.Lines(kx::LogLevel::Warning),
                  std::vector<std::string>{std::string("[EffectHelper] Effect clip \"enter\" of view Home: ") + c.why});
        // One more step shows that the callback is not repeated, and the count of 0 that no tween
        // was left running.
        engine.Step(0.1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(kx::Tweens::ActiveCount(), 0u);
    }
    logs.Clear();
    // The empty function must be tested before use, since calling an empty std::function throws.
    // Without a view name the "of view" part is left out of the message.
    EffectHelper::Play(EffectClip{}, {});  // played directly: no view to name, no callback to call
    EXPECT_EQ(logs.Lines(kx::LogLevel::Warning), std::vector<std::string>{"[EffectHelper] Effect clip \"\": no target"});
}

TEST_F(EffectTest, ShortAndInterruptedClipsCallBackOnce) {
    // callFrame is the first frame after which the callback must have been counted. Kill calls
    // back inside the call, so its row counts in frame 1.
    struct Case { const char* name; float duration; std::function<void()> interrupt; int callFrame; } cases[] = {
        {"duration 0", 0, {}, 1},
        {"duration below 0", -1, {}, 1},
        {"killed by target", 0.3f, [this] { kx::Tweens::Kill(*target); }, 1},
        {"target destroyed", 0.3f, [this] { kx::Destroy(target->gameObject()); }, 2},  // seen by the next tween phase
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        // This preset runs two tweens, the zoom and the fade beside it, so a callback tied to both
        // would be counted twice.
        auto clip = Clip(EffectType::ZoomInFadeIn);
        clip.duration = c.duration;
        Play(clip);
        for (int frame = 1; frame <= 4; ++frame) {
            engine.Step(0.1);
            // Runs after the step and before the count, with the clip 0.1 s into its 0.3 s.
            if (frame == 1 && c.interrupt) c.interrupt();
            EXPECT_EQ(calls, frame >= c.callFrame ? 1 : 0) << frame;
        }
        if (!target) {  // a fresh view for the next row
            auto view = kx::GameObject::Create("Home");
            target = view->AddComponent<kx::RectTransform>();
            view->SetParent(root.get(), false);
            effect = view->AddComponent<SimpleViewEffect>();
        }
    }
}

TEST_F(EffectTest, EasesFollowTheirClosedForms) {
    constexpr double pi = std::numbers::pi;
    // Four parabolas that meet at height 1. The comma shifts t to the middle of its arc before the
    // value is computed. For t = 0.5 the second arc applies: t becomes 0.5 - 1.5 / 2.75 =
    // -0.04545, and 7.5625 * t * t + 0.75 = 0.765625, so x is 76.5625.
    auto outBounce = [](double t) {
        const double n = 7.5625, d = 2.75;
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
        if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
        return t -= 2.625 / d, n * t * t + 0.984375;
    };
    const double c1 = 1.70158;
    // OutExpo needs its own end value: 1 - 2^-10 is 0.99902, which would miss x = 100 by about
    // 0.1. OutBack passes its goal on the way: at t = 0.5 it gives 1.0877, so x is 108.77.
    struct Case { EffectEase ease; std::function<double(double)> f; kx::AnimationCurve curve = {}; } cases[] = {
        {EffectEase::Linear, [](double t) { return t; }},
        {EffectEase::InQuad, [](double t) { return t * t; }},
        {EffectEase::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
        {EffectEase::OutSine, [pi](double t) { return std::sin(t * pi / 2); }},
        {EffectEase::OutExpo, [](double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {EffectEase::OutBack, [c1](double t) { return 1 + (c1 + 1) * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); }},
        {EffectEase::InElastic,
         [pi](double t) {
             return t <= 0 ? 0 : t >= 1 ? 1 : -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * pi / 3);
         }},
        {EffectEase::OutBounce, outBounce},
        {static_cast<EffectEase>(77), [](double t) { return t; }},  // unknown: linear
        // The default curve eases in and out with flat ends: 3t^2 - 2t^3.
        {EffectEase::CustomCurve, [](double t) { return t * t * (3 - 2 * t); }},
        {EffectEase::CustomCurve, [](double t) { return t; }, kx::AnimationCurve::Linear(0, 0, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        auto clip = Clip(EffectType::ToRight, 100);  // x = 100 f(t), free to overshoot
        clip.duration = 1;
        clip.ease = c.ease;
        // A row without a curve leaves the clip's default curve in place, which the first
        // CustomCurve row is there to test.
        if (!c.curve.keys().empty()) clip.customCurve = c.curve;
        // The end is counted from the place before Play. Left at 100 by the row before, the view
        // would run to 200.
        target->localPosition = {};
        Play(clip);
        for (int k = 1; k <= 10; ++k) {
            engine.Step(0.1);
            EXPECT_NEAR(target->localPosition.x, 100 * c.f(k / 10.0), 1e-3) << "t " << k / 10.0;
        }
    }
}

TEST_F(EffectTest, FirstClipOfTheTagIsPlayed) {
    auto clip = [&](const char* tag, EffectType type) {
        auto c = Clip(type);
        c.tag = tag;
        return c;
    };
    // Two clips share the tag "enter". If the later one were taken, x would start at -1080 instead
    // of 1080.
    effect->SetEffectClips({clip("exit", EffectType::ToLeft), clip("enter", EffectType::FromRight),
                            clip("enter", EffectType::FromLeft)});
    // Tags match by exact case. An unknown tag leaves the view in place and calls back at once,
    // whereas "exit" also starts at x 0 but calls back at its end, which tells the two apart.
    struct Case { const char* tag; float x; bool atOnce; } cases[] = {
        {"enter", 1080, false}, {"exit", 0, false}, {"Enter", 0, true}, {"", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        calls = 0;
        target->localPosition = {};
        effect->PlayTransitionAnim(c.tag, [this] { ++calls; });
        EXPECT_FLOAT_EQ(target->localPosition.x, c.x);
        EXPECT_EQ(calls, c.atOnce ? 1 : 0);
        engine.Step(0.1), engine.Step(0.1), engine.Step(0.1);
        EXPECT_EQ(calls, 1);
    }
    effect->PlayTransitionAnim("none");  // no callback given: nothing to call
}

TEST_F(EffectTest, DefaultSetsReplaceTheClips) {
    using T = EffectType;
    struct Case { void (*set)(SimpleViewEffect*); T enter, exit; float moveDistance; } cases[] = {
        {&SimpleViewEffect::SetScreenDefault, T::FromRight, T::ToLeft, 0},
        {&SimpleViewEffect::SetWindowDefault, T::FromTopFadeIn, T::ToBottomFadeOut, 30},
    };
    for (const auto& c : cases) {
        // Starts with three clips, so a default set that appended instead of replacing would fail
        // the size check.
        effect->SetEffectClips({Clip(T::ZoomIn), Clip(T::FadeOut), Clip(T::None)});
        c.set(effect.get());
        const auto& clips = effect->effectClips();
        ASSERT_EQ(clips.size(), 2u);
        // Index 0 is the enter clip and index 1 the exit clip, so i serves as the condition that
        // picks the expected values.
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(EffectTypeName(i ? c.exit : c.enter));
            const auto& clip = clips[i];
            EXPECT_EQ(clip.tag, i ? "exit" : "enter");
            EXPECT_EQ(clip.type, i ? c.exit : c.enter);
            EXPECT_EQ(clip.target.get(), target.get());
            EXPECT_FLOAT_EQ(clip.duration, 0.3f);
            EXPECT_EQ(clip.ease, EffectEase::OutSine);
            EXPECT_EQ(clip.moveDistance, c.moveDistance);
            EXPECT_EQ(clip.zoomScale, (kx::Vector2{0.1f, 0.1f}));
            EXPECT_EQ(clip.fadeValue, 0);
        }
        c.set(nullptr);  // absent: nothing
    }
    // An object without a RectTransform still gets its clips, but with an empty target.
    auto bare = kx::GameObject::Create("Bare")->AddComponent<SimpleViewEffect>();
    SimpleViewEffect::SetScreenDefault(bare.get());
    EXPECT_FALSE(bare->effectClips().at(0).target);  // no rectangle: no target
}

TEST_F(EffectTest, TemplatesConfigureTheClips) {
    // Types and eases are stored as numbers: 13 is FromTopFadeIn and 31 is CustomCurve, so
    // inserting a value in either enumeration would break this. The second clip gives just its
    // tag, to show the defaults.
    auto go = kx::ObjectTemplate::FromJson(R"({
      "name": "Shop",
      "components": [
        {"type": "RectTransform"},
        {"type": "Orvanta.UI.SimpleViewEffect", "properties": {"m_EffectClips": {"m_EffectClips": [
          {"tag": "enter", "target": {"ref": "", "component": "RectTransform"}, "type": 13, "duration": 0.5, "moveDistance": -12,
           "zoomScale": [0.5, 0.25], "fadeValue": 0.2, "ease": 31,
           "customCurve": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]},
          {"tag": "exit"}]}}}]
    })")->Instantiate(root.get());
    auto fx = go->GetComponent<SimpleViewEffect>();
    ASSERT_TRUE(fx);
    // Stops the test on a wrong size, because both elements are indexed below.
    ASSERT_EQ(fx->effectClips().size(), 2u);
    const auto& c = fx->effectClips()[0];
    EXPECT_EQ(c.target.get(), go->GetComponent<kx::RectTransform>().get());
    EXPECT_EQ(c.type, EffectType::FromTopFadeIn);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.moveDistance, -12);
    EXPECT_EQ(c.zoomScale, (kx::Vector2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(c.fadeValue, 0.2f);
    EXPECT_EQ(c.ease, EffectEase::CustomCurve);
    ASSERT_EQ(c.customCurve.keys().size(), 2u);
    EXPECT_EQ(c.customCurve.keys()[0].outTangent, 2);
    const auto& d = fx->effectClips()[1];  // defaults
    EXPECT_FALSE(d.target);
    EXPECT_EQ(d.type, EffectType::None);
    EXPECT_FLOAT_EQ(d.duration, 0.3f);
    EXPECT_EQ(d.ease, EffectEase::Linear);
    EXPECT_FLOAT_EQ(d.customCurve.Evaluate(0.5f), 0.5f);
    // A copy of the view plays on its own rectangle.
    auto copy = kx::Instantiate(*go, root.get());
    // The reference must be redirected to the copy's own component. Taken over unchanged, it would
    // make the copy animate the first view.
    EXPECT_EQ(copy->GetComponent<SimpleViewEffect>()->effectClips()[0].target.get(),
              copy->GetComponent<kx::RectTransform>().get());
}

}  // namespace
}  // namespace Orvanta::UI
