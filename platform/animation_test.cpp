/*
 * Steps a real engine in frames of 0.1 s and checks the clip times and the playing flag after each
 * one. The fixture gives every test a player with two clips, "open" (0.3 s) and "close" (0.25 s).
 * Expect both advances the engine and checks it, so the order of its calls is part of each
 * scenario.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace kx {
namespace {

// Plays a clip from its update, to show a clip counts from the frame it is played in.
class PlayOnUpdate : public Component {
public:
    Ref<Animation> player;
    std::string clip;
    void Update() override {
        if (!clip.empty()) player->Play(clip);
        // Cleared so that the clip starts in one update and is not restarted by the next.
        clip.clear();
    }
};

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto go = GameObject::Create("view");
        player = go->AddComponent<Animation>();
        player->AddClip("open", 0.3);
        player->AddClip("close", 0.25);
    }
    // Puts the scale back to 1 for tests that changed it.
    void TearDown() override { Time::SetTimeScale(1); }
    struct Frame {
        double open, close;
        bool playing;
    };
    // Each entry is one further frame: the engine steps first, then the state is compared with the
    // entry.
    void Expect(std::initializer_list<Frame> frames) {
        int i = 0;
        for (const auto& f : frames) {
            // Names the index of the failing frame in the test output.
            SCOPED_TRACE(i++);
            engine.Step(0.1);
            EXPECT_NEAR(player->GetState("open")->time, f.open, 1e-9);
            EXPECT_NEAR(player->GetState("close")->time, f.close, 1e-9);
            EXPECT_EQ(player->isPlaying(), f.playing);
        }
    }
    // Declared before player, so it exists when SetUp creates the object and is destroyed after
    // the reference.
    Engine engine;
    Ref<Animation> player;
};

TEST_F(AnimationTest, AClipStopsInTheFrameItsLengthHasPassed) {
    engine.Step(0.1);
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(player->Play("open"));
    EXPECT_TRUE(player->IsPlaying("open"));
    // 0.3 s is reached in the third frame, where the time returns to 0; the fourth shows that the
    // clip does not start again.
    Expect({{0.1, 0, true}, {0.2, 0, true}, {0, 0, false}, {0, 0, false}});
    // 0.25 s: stops in the third frame, the first whose clock has passed it.
    player->Play("close");
    Expect({{0, 0.1, true}, {0, 0.2, true}, {0, 0, false}});
}

TEST_F(AnimationTest, ScaledTimeDrivesIt) {
    player->Play("open");
    // At scale 0 the clip stays enabled but gains no time.
    Time::SetTimeScale(0);
    Expect({{0, 0, true}, {0, 0, true}});
    Time::SetTimeScale(0.5);
    // At scale 0.5 a frame adds 0.05 s, so 0.3 s takes six frames.
    Expect({{0.05, 0, true}, {0.1, 0, true}, {0.15, 0, true}, {0.2, 0, true}, {0.25, 0, true}, {0, 0, false}});
}

TEST_F(AnimationTest, PlayingFromAnUpdateCountsFromThatFrame) {
    auto starter = player->gameObject().AddComponent<PlayOnUpdate>();
    starter->player = player;
    engine.Step(0.1);
    starter->clip = "open";
    // The first frame shows 0 because the update plays the clip before the tween phase of the same
    // frame, and Play has just stamped the clock.
    Expect({{0, 0, true}, {0.1, 0, true}, {0.2, 0, true}, {0, 0, false}});
}

TEST_F(AnimationTest, PlayStopsTheOthersAndStatesKeepTheirOrder) {
    player->Play("open");
    Expect({{0.1, 0, true}});
    player->Play("close");
    // Play resets the other clip at once, without waiting for a frame.
    EXPECT_FALSE(player->GetState("open")->enabled);
    EXPECT_EQ(player->GetState("open")->time, 0);
    ASSERT_EQ(player->states().size(), 2u);
    EXPECT_EQ(player->states()[0].name, "open");
    EXPECT_EQ(player->states()[1].name, "close");

    // Rewinding: play, set the time, sample, disable.
    for (const auto& s : std::vector<AnimationState>(player->states())) {
        // The loop walks a copy of the states, so its names and order do not depend on what the
        // calls change in the player.
        player->Play(s.name);
        player->GetState(s.name)->time = 0;
        player->Sample();
        // Disabled by hand, since Sample leaves the state enabled.
        player->GetState(s.name)->enabled = false;
    }
    EXPECT_FALSE(player->isPlaying());
    // One sample per clip, each listing just the clip that was enabled at that moment.
    ASSERT_EQ(player->samples().size(), 2u);
    EXPECT_EQ(player->samples()[0], (std::vector<std::pair<std::string, double>>{{"open", 0}}));
    EXPECT_EQ(player->samples()[1], (std::vector<std::pair<std::string, double>>{{"close", 0}}));
    player->Play("open");
    player->Stop();
    Expect({{0, 0, false}});
}

TEST_F(AnimationTest, ADisabledOrDestroyedPlayerDoesNotAdvance) {
    player->Play("open");
    player->SetEnabled(false);
    // A disabled player still reports the clip as playing; only its time stands still.
    Expect({{0, 0, true}, {0, 0, true}});
    player->SetEnabled(true);
    Expect({{0.1, 0, true}});  // the time it was off does not count
    Destroy(player->gameObject());
    engine.Step(0.1);
    engine.Step(0.1);
    // The reference tests false once the object is destroyed.
    EXPECT_FALSE(player);
}

}  // namespace
}  // namespace kx
