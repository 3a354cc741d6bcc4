/*
 * Checks clip lengths read from bytes, clip loading with its warnings, and playback of a source as
 * the engine clock is stepped by hand. The WAV input is built in memory by a helper, so the
 * expected lengths follow from its arguments. The playback tests share a fixture with one source
 * and one 0.3 s clip.
 */
#include "platform/audio_source.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/log.h"

namespace kx {
namespace {

// Builds a whole WAV file with silent samples. A 3-byte LIST chunk plus its pad byte sits between
// the format and the data, so a reader that forgets the padding misses the data chunk.
std::string Wav(uint32_t sampleRate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // 8000 samples a second, one channel, 16 bits: 16000 bytes a second, so 8000 data bytes last
    // 0.5 s.
    uint32_t byteRate = sampleRate * channels * bits / 8;
    std::string fmt = u16(1) + u16(channels) + u32(sampleRate) + u32(byteRate) + u16(channels * bits / 8) + u16(bits);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" + std::string(1, '\0') +
                       "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioClip, LengthFromWavHeaderOrJsonDescription) {
    struct Case { std::string bytes; std::optional<double> want; } cases[] = {
        {Wav(8000, 1, 16, 8000), 0.5},       // 16000 bytes a second
        {Wav(44100, 2, 16, 176400), 1.0},    // after an odd-sized chunk
        {R"({"length": 2.25})", 2.25},
        {Wav(8000, 1, 16, 8000).substr(0, 60), 4.0 / 16000},  // truncated: the bytes that are there
        {"RIFF\x04\0\0\0WAVE", std::nullopt},
        {"", std::nullopt},
        {"not audio", std::nullopt},
        {R"({"length": "long"})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 12));
        auto got = AudioClip::ReadLength(c.bytes);
        // Stops the test here on a mismatch, since the comparison below reads both values.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.want);
        }
    }
}

TEST(AudioClip, LoadsFromResourcesAndWarnsOtherwise) {
    Engine engine;
    LogCapture log;
    Resources::RegisterText("Sounds/click", Wav(8000, 1, 8, 4000));
    Resources::RegisterText("Sounds/broken", "xx");
    auto clip = AudioClip::Load("Sounds/click");
    ASSERT_TRUE(clip);
    // The clip is named by the last path segment only.
    EXPECT_EQ(clip->name, "click");
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_FALSE(AudioClip::Load("Sounds/broken"));
    EXPECT_FALSE(AudioClip::Load("Sounds/none"));
    // One warning for the unreadable resource and one for the missing one; the successful load
    // adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Declared first because the source and clip initializers need a current engine, and destroyed
    // last, after both references are gone.
    Engine engine;
    Ref<AudioSource> source = GameObject::Create("s")->AddComponent<AudioSource>();
    Ref<AudioClip> clip = AudioClip::Create("c", 0.3);
};

TEST_F(AudioSourceTest, ClipsPlayForTheirLengthOnTheClock) {
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine.Step(0.1);
    engine.Step(0.1);
    EXPECT_TRUE(source->isPlaying());
    engine.Step(0.1);  // 0.3 s reached
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Runs well past 0.3 s, which only a looping clip survives.
    engine.Run(5, 0.1);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTakingTheClipAndPausesHoldTime) {
    source->PlayOneShot(clip, 0.5f);
    engine.Step(0.2);
    // Starts at 0.2 while the first, ending at 0.3, still plays.
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->clip);
    engine.Step(0.2);
    EXPECT_TRUE(source->isPlaying());  // the second one runs to 0.5
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.Run(1, 0.1);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // The pause began at 0.4 with 0.1 s left, so this step reaches the shifted end, however long
    // the pause was.
    engine.Step(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot({});
    // A clip of zero length is accepted but never counts as playing.
    source->PlayOneShot(AudioClip::Create("empty", 0));
    EXPECT_FALSE(source->isPlaying());
    source->clip = {};
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    const auto& events = engine.audio().events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, AudioEventKind::PlayOneShot);
    EXPECT_EQ(events[0].clip, "c");
    // Source volume 1 times the scale 0.5.
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[0].source, source->serial());
}

}  // namespace
}  // namespace kx
