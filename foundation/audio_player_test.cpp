/*
 * Drives the player on a simulated engine, moving time forward by hand and reading the pool, the
 * id map and the recorded audio events directly. The fixture builds the engine first and then an
 * updater object and the shared player on it. Tests that expect ids from 1 depend on getting a new
 * player rather than one left by an earlier test. InUpdate places calls between the end of a sound
 * and the routine that would notice it.
 */
#include "foundation/audio_player.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace KXCommon {
namespace {

using kx::AudioClip;
using kx::AudioEventKind;
using kx::AudioSource;
using kx::Ref;

// Runs a function in the update phase, before the frame's routines.
struct OnUpdate : kx::Component {
    std::function<void()> run;
    void Update() override {
        // The function is taken out before it is called, so it runs in one frame only; with none
        // set, the update does nothing.
        if (auto f = std::exchange(run, nullptr)) f();
    }
};

class AudioPlayerTest : public ::testing::Test {
protected:
    size_t PoolSize() const { return player.audioSources.size(); }
    AudioSource* At(size_t i) const { return player.audioSources.at(i).get(); }
    const kx::AudioEvent& LastEvent() { return engine.audio().events().back(); }
    // One frame whose update phase (before the routines) runs f.
    void InUpdate(std::function<void()> f) {
        updater->run = std::move(f);
        engine.Step(0.1);
    }

    // Members are initialised in this order and destroyed in reverse, so the engine must stay
    // first: the objects below are created on it.
    kx::Engine engine;
    Ref<OnUpdate> updater = kx::GameObject::Create("updater")->AddComponent<OnUpdate>();
    AudioPlayerImpl& player = AudioPlayer::Impl();
    // 0.25 lies between two steps of 0.1, so the clip still plays at 0.2 and has ended at 0.3,
    // with no dependence on rounding at the boundary.
    Ref<AudioClip> shortClip = AudioClip::Create("short", 0.25);
    Ref<AudioClip> longClip = AudioClip::Create("long", 10);
};

TEST_F(AudioPlayerTest, FirstUseCreatesTheKeptPlayerWithThreeSourcesAndCountsIdsFromOne) {
    auto clip = AudioClip::Create("click", 0.1);
    EXPECT_EQ(&AudioPlayer::Impl(), &player);
    EXPECT_EQ(AudioPlayer::PlaySoundOneShot(clip), 1);
    EXPECT_EQ(AudioPlayer::PlaySoundOneShot(clip), 2);
    auto* go = engine.FindObject("[AudioPlayer]");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->keepAcrossScenes());
    // The two overlapping sounds fit on positions 1 and 2, so the preset of three sources has not
    // grown.
    EXPECT_EQ(go->GetComponents<AudioSource>().size(), 3u);
    EXPECT_FLOAT_EQ(player.MusicVolume(), 0.3f);
    EXPECT_TRUE(player.MusicLoop());
    EXPECT_FLOAT_EQ(At(0)->volume(), 0.3f);
    EXPECT_TRUE(At(0)->loop);

    // From here on the fixture's player refers to a destroyed component, so the remaining checks
    // go through AudioPlayer.
    kx::Destroy(*go);
    engine.Step(0.1);
    EXPECT_EQ(AudioPlayer::PlaySoundOneShot(clip), 1);  // a new player counts again
    EXPECT_NE(engine.FindObject("[AudioPlayer]"), nullptr);
}

TEST_F(AudioPlayerTest, OverlappingSoundsGrowThePoolWhichShrinksBackToThreePositions) {
    int a = player.PlaySound(AudioClip::Create("one", 1.0));
    int b = player.PlaySoundOneShot(AudioClip::Create("half", 0.5));
    int c = player.PlaySoundOneShot(shortClip);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
    // Music source plus three sounds: the first two take positions 1 and 2, and the third finds
    // none idle and adds position 3.
    ASSERT_EQ(PoolSize(), 4u);
    EXPECT_EQ(player.soundDict.at(a).get(), At(1));
    EXPECT_EQ(player.soundDict.at(b).get(), At(2));
    EXPECT_EQ(player.soundDict.at(c).get(), At(3));
    // Held so that the test can see later that the source was destroyed, not merely removed from
    // the pool.
    Ref<AudioSource> extra = player.audioSources[3];

    // The frame counts are relative to the row before: 2 + 1 + 2 + 5 makes ten frames of 0.1,
    // which reaches the end of the one-second sound.
    struct Step { int frames; size_t pool; std::vector<int> live; } timeline[] = {
        {2, 4, {1, 2, 3}},  // t = 0.2
        {1, 3, {1, 2}},     // t = 0.3: the short sound ended, its extra source is destroyed
        {2, 3, {1}},        // t = 0.5: the second ended, position 2 stays
        {5, 3, {}},         // t = 1.0
    };
    for (const auto& step : timeline) {
        for (int i = 0; i < step.frames; ++i) engine.Step(0.1);
        SCOPED_TRACE(engine.clock().unscaledTime);
        EXPECT_EQ(PoolSize(), step.pool);
        std::vector<int> live;
        // Probing the ids in rising order gives a sorted list, whatever order the hash map keeps.
        for (int id : {1, 2, 3})
            if (player.soundDict.count(id)) live.push_back(id);
        EXPECT_EQ(live, step.live);
    }
    EXPECT_FALSE(extra);
    EXPECT_FALSE(At(1)->clip);
    // Numbering goes on after the pool has emptied, and the search for an idle source begins again
    // at position 1.
    EXPECT_EQ(player.PlaySoundOneShot(shortClip), 4);
    EXPECT_EQ(player.soundDict.at(4).get(), At(1));
}

TEST_F(AudioPlayerTest, MutesAndVolumesReachTheRightSources) {
    player.SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(At(1)->volume(), 0.5f);
    EXPECT_FLOAT_EQ(At(2)->volume(), 0.5f);
    EXPECT_FLOAT_EQ(At(0)->volume(), 0.3f);
    player.SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(At(0)->volume(), 0.8f);
    EXPECT_FLOAT_EQ(At(1)->volume(), 0.5f);

    player.SetMute(true);
    // No frame passes between these calls and the clip lasts 10 seconds, so all three sounds
    // overlap.
    player.PlaySoundOneShot(longClip);
    player.PlaySoundOneShot(longClip);
    player.PlaySoundOneShot(longClip);  // needs a new source: it plays muted at the sound volume
    ASSERT_EQ(PoolSize(), 4u);
    EXPECT_EQ(LastEvent().kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(LastEvent().source, At(3)->serial());
    EXPECT_TRUE(LastEvent().mute);
    EXPECT_FLOAT_EQ(LastEvent().volume, 0.5f);

    // Each row holds the overall, music and sound mutes, then the expected state of the music
    // source and of the sound sources. The last row shows that clearing the switches makes both
    // audible again.
    struct Case { bool mute, music, sound; bool musicMuted, soundMuted; } cases[] = {
        {true, false, false, true, true},
        {false, true, false, true, false},
        {false, false, true, false, true},
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mute << c.music << c.sound);
        player.SetMute(c.mute);
        player.SetMusicMute(c.music);
        player.SetSoundMute(c.sound);
        EXPECT_EQ(At(0)->mute(), c.musicMuted);
        for (size_t i = 1; i < PoolSize(); ++i) EXPECT_EQ(At(i)->mute(), c.soundMuted);
    }
}

TEST_F(AudioPlayerTest, MusicLoopsPausesAndStops) {
    player.PlayMusic(shortClip);
    // Three seconds is twelve lengths of the 0.25 clip, so it can still be playing only because it
    // loops.
    engine.Run(3, 0.1);
    EXPECT_TRUE(player.MusicIsPlaying());
    player.PauseMusic();
    EXPECT_FALSE(player.MusicIsPlaying());
    player.UnPauseMusic();
    EXPECT_TRUE(player.MusicIsPlaying());
    player.StopMusic();
    EXPECT_FALSE(player.MusicIsPlaying());
    EXPECT_FALSE(At(0)->clip);

    player.SetMusicLoop(false);
    player.PlayMusic(shortClip);
    // Without the loop, 0.3 is past the clip's end at 0.25.
    engine.Run(0.3, 0.1);
    EXPECT_FALSE(player.MusicIsPlaying());
}

TEST_F(AudioPlayerTest, StoppedLoopingSoundIsFreedOnTheNextFrame) {
    int id = player.PlaySound(shortClip, true);
    engine.Run(2, 0.1);
    ASSERT_TRUE(player.soundDict.count(id));
    EXPECT_TRUE(At(1)->isPlaying());
    player.StopSound(id);
    EXPECT_FALSE(At(1)->isPlaying());
    // StopSound silences the source but leaves the id in place; the routine frees it in the
    // following step.
    EXPECT_TRUE(player.soundDict.count(id));
    engine.Step(0.1);
    EXPECT_FALSE(player.soundDict.count(id));
    EXPECT_FALSE(At(1)->clip);
}

TEST_F(AudioPlayerTest, SourceTakenBeforeTheEndWatchRanBelongsToTheNewSoundOnly) {
    int first = player.PlaySound(shortClip);  // position 1, ends at 0.25
    int second = player.PlaySound(longClip);  // position 2
    int third = player.PlaySound(shortClip);  // position 3, an extra source
    // Stops at 0.2, while both short sounds still play, so that the next frame is the one in which
    // they end.
    engine.Run(0.2, 0.1);
    int next = 0, fourth = 0;
    InUpdate([&] {  // t = 0.3: both short sounds ended, their watches have not run yet
        // Position 2 is busy with the long clip, so these two calls take positions 1 and 3 and
        // must free the ids of the ended sounds themselves.
        next = player.PlaySound(longClip);
        fourth = player.PlaySound(longClip);
    });
    EXPECT_EQ(player.soundDict.at(next).get(), At(1));
    EXPECT_EQ(player.soundDict.at(fourth).get(), At(3));
    EXPECT_FALSE(player.soundDict.count(first));
    EXPECT_FALSE(player.soundDict.count(third));

    player.StopSound(first);  // a freed id: nothing happens
    player.StopSound(third);
    engine.Step(0.1);
    ASSERT_EQ(PoolSize(), 4u);  // the extra source still plays the fourth sound
    EXPECT_TRUE(At(1)->isPlaying());
    EXPECT_TRUE(At(3)->isPlaying());
    EXPECT_EQ(At(1)->clip, longClip);

    // With its own sound ended, the source at position 3 is now surplus, and the pool goes from
    // four back to three.
    player.StopSound(fourth);
    engine.Step(0.1);
    EXPECT_EQ(PoolSize(), 3u);
    EXPECT_TRUE(player.soundDict.count(next) && player.soundDict.count(second));
}

TEST_F(AudioPlayerTest, BadInputEndsQuietly) {
    // The event count is the baseline: stopping an unknown id must not reach any source.
    size_t events = engine.audio().events().size();
    for (int id : {0, -1, 99}) player.StopSound(id);
    EXPECT_EQ(engine.audio().events().size(), events);

    int none = player.PlaySoundOneShot({});
    int empty = player.PlaySound(AudioClip::Create("empty", 0));
    EXPECT_EQ(none, 1);
    EXPECT_EQ(empty, 2);
    EXPECT_TRUE(player.soundDict.empty());  // nothing played, nothing stays busy

    int id = player.PlaySound(longClip);
    kx::Destroy(*At(1));
    engine.Step(0.1);
    EXPECT_FALSE(player.soundDict.count(id));
    // The music source and the former position 2 remain. The survivor has moved down to position
    // 1, where the next sound finds it.
    EXPECT_EQ(PoolSize(), 2u);
    player.StopSound(id);
    int again = player.PlaySoundOneShot(shortClip);
    EXPECT_EQ(player.soundDict.at(again).get(), At(1));

    auto bare = kx::GameObject::Create("bare")->AddComponent<AudioPlayerImpl>();
    // Init raises the count to max(0, 1) = 1, which leaves a music source and no sound source. The
    // first sound therefore has to add one, giving two.
    bare->m_PrstSourceCount = 0;
    bare->Init();  // keeps the music position
    bare->PlayMusic(longClip);
    EXPECT_TRUE(bare->MusicIsPlaying());
    bare->PlaySoundOneShot(shortClip);
    EXPECT_EQ(bare->audioSources.size(), 2u);
}

}  // namespace
}  // namespace KXCommon
