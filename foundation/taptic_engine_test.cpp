/*
 * Plays haptic feedback against a fake Android and compares the recorded Java calls with the
 * expected ones. The operating system string selects the API level, and with it the kind of call.
 * The level and the enable switch are process-wide state, so the fixture resets both around each
 * test, and a test that changes the device has to reset it before the next play.
 */
#include "foundation/taptic_engine.h"

#include <functional>

#include <gtest/gtest.h>

#include "foundation/android_taptic_engine.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/java/fake_android.h"
#include "platform/java/java_bridge.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

using kx::java::JavaBridge;

class TapticTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidTapticEngine::ResetDevice();
        TapticEngine::enable = true;
    }
    void TearDown() override {
        AndroidTapticEngine::ResetDevice();
        TapticEngine::enable = true;
    }
    // The reset makes the next play read the new string, and clearing the journal leaves only the
    // calls made after this point.
    void OnDevice(const std::string& os) {
        AndroidTapticEngine::ResetDevice();
        engine.application().operatingSystem = os;
        bridge.ClearJournal();
    }
    // The vibrator and effect calls of the journal, as "member(args)".
    std::vector<std::string> VibrationCalls() const {
        // Other classes in the journal are left out, so the expected lists hold vibration calls
        // only. Arguments are joined with commas, as in "createOneShot(80L, 255)".
        std::vector<std::string> out;
        for (const auto& r : bridge.Journal()) {
            if (r.className != "android.os.Vibrator" && r.className != "android.os.VibrationEffect") continue;
            std::string call = r.member + "(";
            for (size_t i = 0; i < r.args.size(); ++i) call += (i ? ", " : "") + r.args[i];
            out.push_back(call + ")");
        }
        return out;
    }

    // Order matters: device is registered on bridge in its initialiser, so bridge must be declared
    // before it.
    kx::Engine engine;
    JavaBridge bridge;
    std::shared_ptr<kx::java::FakeAndroidState> device = kx::java::RegisterFakeAndroid(bridge);
};

// The journal shows the effect argument by its class name alone; its durations and strengths are
// checked through the create call before it.
const std::string kEffect = "vibrate(android.os.VibrationEffect)";

// Below level 26 the durations go straight to vibrate; from 26 on an effect is created first and
// then played. Heavy is 80 ms at 255, Medium 40 ms at 120 and Light 20 ms at 40. Patterns
// alternate pause and pulse, starting with a pause of 0: Success {0, 20, 20, 80} is a light pulse,
// a 20 ms gap and a heavy one. The -1 means no repeat. The rows also cover a space before the
// level number, which still reads as 29, and an enum value outside the known ones, which plays
// nothing.
TEST_F(TapticTest, EachFeedbackMakesTheJavaCallsOfItsApiLevel) {
    struct Case {
        const char* os;
        std::function<void()> play;
        std::vector<std::string> calls;
    } cases[] = {
        {"Android OS 7.1.2 / API-25", [] { TapticEngine::Impact(ImpactFeedback::Heavy); }, {"vibrate(80L)"}},
        {"Android OS 7.1.2 / API-25", [] { TapticEngine::Impact(ImpactFeedback::Light); }, {"vibrate(20L)"}},
        {"Android OS 7.1.2 / API-25", [] { TapticEngine::Selection(); }, {"vibrate(20L)"}},
        {"Android OS 7.1.2 / API-25", [] { TapticEngine::Notification(NotificationFeedback::Warning); },
         {"vibrate(long[]{0, 80, 20, 40}, -1)"}},
        {"Android OS 8.0.0 / API-26", [] { TapticEngine::Impact(ImpactFeedback::Heavy); }, {"createOneShot(80L, 255)", kEffect}},
        {"Android OS 8.0.0 / API-26", [] { TapticEngine::Impact(ImpactFeedback::Medium); }, {"createOneShot(40L, 120)", kEffect}},
        {"Android OS 8.0.0 / API-26", [] { TapticEngine::Notification(NotificationFeedback::Success); },
         {"createWaveform(long[]{0, 20, 20, 80}, int[]{0, 40, 0, 255}, -1)", kEffect}},
        {"Android OS 8.0.0 / API-26", [] { TapticEngine::Notification(NotificationFeedback::Failure); },
         {"createWaveform(long[]{0, 40, 20, 40, 20, 80, 20, 20}, int[]{0, 120, 0, 120, 0, 255, 0, 40}, -1)", kEffect}},
        {"Android OS 8.0.0 / API-26", [] { AndroidTapticEngine().Vibrate(); }, {"vibrate(40L)"}},
        {"Android OS 10 / API-29 (QKQ1)", [] { TapticEngine::Selection(); }, {"createOneShot(20L, 40)", kEffect}},
        {"Android OS 10 / API- 29", [] { TapticEngine::Impact(ImpactFeedback::Light); }, {"createOneShot(20L, 40)", kEffect}},
        {"Android OS 8.0.0 / API-26", [] { TapticEngine::Impact(static_cast<ImpactFeedback>(7)); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        OnDevice(c.os);
        c.play();
        EXPECT_EQ(VibrationCalls(), c.calls);
    }
    // Default goes through the application's own vibration call, so the counter rises while the
    // Java journal shows no vibration.
    OnDevice("Android OS 8.0.0 / API-26");
    AndroidTapticEngine().Default();
    EXPECT_EQ(engine.application().handheldVibrations, 1);
    EXPECT_TRUE(VibrationCalls().empty());
}

TEST_F(TapticTest, SwitchedOffMakesNoJavaCall) {
    TapticEngine::enable = false;
    TapticEngine::Impact(ImpactFeedback::Heavy);
    TapticEngine::Notification(NotificationFeedback::Success);
    TapticEngine::Selection();
    // The whole journal is checked, not just the vibration calls: while off, not even a lookup
    // reaches Java.
    EXPECT_TRUE(bridge.Journal().empty());
}

TEST_F(TapticTest, ApiLevelIsReadOncePerProcessAndAnUnreadableOneCountsAs25) {
    OnDevice("Android OS 8.0.0 / API-26");
    TapticEngine::Impact(ImpactFeedback::Heavy);
    // Changed without a reset, so the level read before, 26, must still decide the call.
    engine.application().operatingSystem = "Android OS 7.1.2 / API-25";
    bridge.ClearJournal();
    TapticEngine::Impact(ImpactFeedback::Heavy);
    EXPECT_EQ(VibrationCalls(), (std::vector<std::string>{"createOneShot(80L, 255)", kEffect}));
    EXPECT_EQ(AndroidTapticEngine::SdkVersion(), 26);

    // A level with a stray letter, no level at all, and nothing after the dash each fall back to
    // 25.
    for (const char* os : {"Android OS 13 / API-3x", "Android OS without a level", "Android OS / API-"}) {
        SCOPED_TRACE(os);
        kx::LogCapture log;
        OnDevice(os);
        TapticEngine::Impact(ImpactFeedback::Heavy);
        TapticEngine::Notification(NotificationFeedback::Warning);
        EXPECT_EQ(VibrationCalls(), (std::vector<std::string>{"vibrate(80L)", "vibrate(long[]{0, 80, 20, 40}, -1)"}));
        // One warning for two plays: the fallback is remembered like a level that was read.
        EXPECT_EQ(log.Count(kx::LogLevel::Warning), 1u);
        EXPECT_EQ(AndroidTapticEngine::SdkVersion(), 25);
    }
}

TEST_F(TapticTest, MissingJavaObjectsEndQuietlyOrWithTheTapticLine) {
    device->hasVibrator = false;
    for (const char* os : {"API-25", "API-26"}) {
        SCOPED_TRACE(os);
        OnDevice(os);
        TapticEngine::Impact(ImpactFeedback::Heavy);
        TapticEngine::Notification(NotificationFeedback::Success);
        // Searching from position 0 only tests the prefix. Creating an effect is allowed without a
        // vibrator; playing one is not.
        for (const auto& call : VibrationCalls()) EXPECT_EQ(call.rfind("vibrate", 0), std::string::npos) << call;
    }

    JavaBridge noEffects;
    auto state = std::make_shared<kx::java::FakeAndroidState>();
    state->hasVibrationEffect = false;
    kx::java::RegisterFakeAndroid(noEffects, state);
    AndroidTapticEngine::ResetDevice();
    engine.application().operatingSystem = "API-26";
    TapticEngine::Impact(ImpactFeedback::Heavy);                // falls back to the plain call
    TapticEngine::Notification(NotificationFeedback::Success);  // ends without vibration
    // VibrationCalls reads the fixture's bridge, so the list is built here from the journal of
    // noEffects.
    std::vector<std::string> calls;
    for (const auto& r : noEffects.Journal())
        if (r.className == "android.os.Vibrator") calls.push_back(r.member + "(" + r.args.at(0) + ")");
    EXPECT_EQ(calls, (std::vector<std::string>{"vibrate(80L)"}));

    kx::LogCapture log;
    // An empty activity makes the lookup fail; the play must return normally and leave an info
    // line under the taptic tag.
    noEffects.SetStatic(kx::java::kPlayerClass, "currentActivity", kx::java::JavaValue{});
    AndroidTapticEngine::ResetDevice();
    TapticEngine::Impact(ImpactFeedback::Light);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "[taptic]:NullReferenceException"));
}

}  // namespace
}  // namespace KXCommon
