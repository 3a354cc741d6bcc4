// Clip-animation transitions on a manual clock at 0.1 s: refusals, the frame of the callback,
// ResetAnim and the template fields.
#include "ui/view_animation_effect.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "ui/testing/test_scene.h"

namespace Orvanta::UI {
namespace {

// Builds one object holding the player and the effect under test. The clip lengths are chosen
// against the 0.1 s step: 0.3 ends on a frame, 0.35 between two frames and 0 at once.
class ViewAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartUiEngine(engine);
        auto go = kx::GameObject::Create("Dialog");
        player = go->AddComponent<kx::Animation>();
        player->AddClip("In", 0.3);
        player->AddClip("Out", 0.35);
        player->AddClip("Snap", 0);
        effect = go->AddComponent<ViewAnimationEffect>();
        effect->m_Animation = player;
        // "enter" is listed twice on purpose: the timing test expects it to stop in frame 3, which
        // is "In" at 0.3 s and not "Out", so the first entry wins. "broken" has an entry but no
        // clip on the player.
        effect->SetEffectClips({{"enter", "In"}, {"exit", "Out"}, {"snap", "Snap"}, {"broken", "Missing"}, {"enter", "Out"}});
    }
    // The counter is captured by reference, so it must outlive the play that gets this callback.
    std::function<void()> Count(int& n) {
        return [&n] { ++n; };
    }

    // Declared first and so destroyed last, after the references below.
    kx::Engine engine;
    kx::LogCapture logs;
    kx::Ref<kx::Animation> player;
    kx::Ref<ViewAnimationEffect> effect;
};

TEST_F(ViewAnimationTest, RefusalsWarnAndCallBackAtOnce) {
    struct Case { const char* name; std::function<void()> prepare; const char* tag; const char* warning; } cases[] = {
        {"no player", [this] { effect->m_Animation = {}; }, "enter", "The animation reference is null."},
        {"player playing", [this] { player->Play("Snap"); }, "enter", "The animation is playing clip."},
        {"tag without clip", {}, "Enter", "Effect clip Enter undefined."},
        {"clip not on the player", {}, "broken", "Animation clip Missing does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        // Undoes the previous case: the first leaves the reference null, the second leaves "Snap"
        // playing, and either would make the next case refuse for the wrong reason.
        effect->m_Animation = player;
        player->Stop();
        if (c.prepare) c.prepare();
        int calls = 0;
        effect->PlayTransitionAnim(c.tag, Count(calls));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(effect->isPlaying);
        EXPECT_EQ(logs.Lines(kx::LogLevel::Warning), std::vector<std::string>{c.warning});
        effect->PlayTransitionAnim(c.tag);  // without a callback: the warning only
    }
}

TEST_F(ViewAnimationTest, CallsBackInTheUpdateAfterTheClipStopped) {
    // Played between frames; the player stops in the tween phase of the first frame past the
    // clip's length and the effect sees it in the next frame's update.
    struct Case { const char* tag; int stopFrame; } cases[] = {{"enter", 3}, {"exit", 4}, {"snap", 1}};
    // The cases share one effect, so each has to end idle or the next play would be refused; the
    // warning count at the end confirms none was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        int calls = 0;
        effect->PlayTransitionAnim(c.tag, Count(calls));
        EXPECT_TRUE(effect->isPlaying);
        // Runs two frames past the stop: the first brings the callback, the second shows it isn't
        // repeated. For "enter" the player plays through frame 2 and stops in frame 3, and the
        // callback comes in frame 4.
        for (int frame = 1; frame <= c.stopFrame + 2; ++frame) {
            engine.Step(0.1);
            SCOPED_TRACE(frame);
            EXPECT_EQ(player->isPlaying(), frame < c.stopFrame);
            EXPECT_EQ(calls, frame > c.stopFrame ? 1 : 0);
            EXPECT_EQ(effect->isPlaying, frame <= c.stopFrame);
        }
    }
    EXPECT_EQ(logs.Count(kx::LogLevel::Warning), 0u);
}

TEST_F(ViewAnimationTest, RefusedWhilePlayingTheRunningClipStillCallsBack) {
    int first = 0, second = 0, chained = 0;
    effect->PlayTransitionAnim("enter", [&] {
        ++first;
        effect->PlayTransitionAnim("snap", Count(chained));  // started from the callback: its own callback
    });
    // Refused because "In" is still running: its own callback comes at once, while the stored one
    // must survive.
    effect->PlayTransitionAnim("exit", Count(second));
    EXPECT_EQ(second, 1);
    // "In" stops in frame 3, so frame 4 calls back and starts "Snap" from inside Finish. Its end
    // can't be seen before the next update, hence no chained call yet.
    for (int frame = 1; frame <= 4; ++frame) engine.Step(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(effect->isPlaying);  // the chained clip
    EXPECT_EQ(chained, 0);
    engine.Step(0.1), engine.Step(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ViewAnimationTest, ResetAnimRewindsEveryClipThenCallsBackOnce) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        int calls = 0;
        bool stoppedAtCall = false;
        // The sample log keeps growing over both passes, so only entries after this mark are
        // compared.
        const size_t before = player->samples().size();
        if (playing) {
            // Records the player's state at the moment of the call, to show that the rewind comes
            // before the callback.
            effect->PlayTransitionAnim("exit", [&] { ++calls, stoppedAtCall = !player->isPlaying(); });
            engine.Step(0.1);
        }
        effect->ResetAnim();
        using Sample = std::vector<std::pair<std::string, double>>;
        // One clip per sample, in the order they were added, each at time 0. In the playing pass
        // this also shows that "Out", already 0.1 s in, is gone by the time "In" is sampled.
        std::vector<Sample> want = {{{"In", 0}}, {{"Out", 0}}, {{"Snap", 0}}};
        EXPECT_EQ(std::vector<Sample>(player->samples().begin() + static_cast<long>(before), player->samples().end()), want);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(effect->isPlaying);
        EXPECT_EQ(calls, playing ? 1 : 0);
        EXPECT_EQ(stoppedAtCall, playing);
        // Longer than the rest of "Out", so a second call from Update would show up here.
        for (int frame = 0; frame < 5; ++frame) engine.Step(0.1);
        EXPECT_EQ(calls, playing ? 1 : 0);
    }
}

TEST_F(ViewAnimationTest, TemplatesConfigureThePlayerAndTheClips) {
    auto tmpl = kx::ObjectTemplate::FromJson(R"({
      "name": "Popup",
      "components": [
        {"type": "Animation", "properties": {"clips": [{"name": "PopIn", "length": 0.2}]}},
        {"type": "Orvanta.UI.ViewAnimationEffect", "properties": {
          "m_Animation": {"ref": "", "component": "Animation"},
          "m_EffectClips": {"m_EffectClips": [{"tag": "enter", "clipName": "PopIn"}]}}}]
    })");
    auto go = tmpl->Instantiate();
    auto fx = go->GetComponent<ViewAnimationEffect>();
    ASSERT_TRUE(fx);
    // The empty "ref" in the template resolves to the new object's own player.
    EXPECT_EQ(fx->m_Animation.get(), go->GetComponent<kx::Animation>().get());
    int calls = 0;
    fx->PlayTransitionAnim("enter", Count(calls));
    EXPECT_TRUE(fx->isPlaying);
    // A copy made while it plays starts idle, on its own player.
    auto copy = kx::Instantiate(*go)->GetComponent<ViewAnimationEffect>();
    EXPECT_FALSE(copy->isPlaying);
    EXPECT_FALSE(copy->completeCallback);
    // The copied reference points to the copy's player, not to the one it was copied from.
    EXPECT_EQ(copy->m_Animation.get(), copy->GetComponent<kx::Animation>().get());
    // "PopIn" lasts 0.2 s: it stops in frame 2 and calls back in frame 3, and the fourth frame
    // would reveal a repeat.
    for (int frame = 0; frame < 4; ++frame) engine.Step(0.1);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Orvanta::UI
