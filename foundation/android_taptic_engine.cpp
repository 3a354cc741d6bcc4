/*
 * Plays haptic feedback by calling the device's vibrator through the Java bridge. Notification
 * goes to Pattern, while Impact and Selection go to OneShot; both fetch the shared handles first
 * and then choose effect objects or plain calls by API level. Vibrate takes the plain call
 * whatever the level, and Default uses neither the handles nor Guarded. Guarded turns a missing
 * bridge or activity into a log line, so that case does not reach the caller.
 */
#include "foundation/android_taptic_engine.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tag_console.h"
#include "foundation/taptic_engine.h"
#include "platform/game_object.h"
#include "platform/application.h"
#include "platform/handheld.h"
#include "platform/java/java_bridge.h"
#include "platform/log.h"

namespace KXCommon {

using kx::java::JavaArgs;
using kx::java::JavaBridge;
using kx::java::JavaRef;
using kx::java::ValueAs;

namespace {

constexpr const char* kEffectClass = "android.os.VibrationEffect";

// The Java side, set up once per process: the activity, its vibrator, whether the effect class
// exists, and the last effect made.
struct JavaHandles {
    bool setUp = false;
    JavaRef activity;
    JavaRef vibrator;
    bool effectClass = false;
    JavaRef VibrationEffect;
};
JavaHandles g_java;

// A Java object the operation needs is missing (the bridge's null reference).
struct NullReference : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// setUp is set last, so a throw for a missing bridge or activity leaves it false and the next call
// tries again. A null vibrator does not throw: it is kept, and callers test it before use.
JavaHandles& Java() {
    if (!g_java.setUp) {
        if (!JavaBridge::HasCurrent()) throw NullReference("no Java bridge: the current activity is null");
        auto& bridge = JavaBridge::Current();
        auto activity = ValueAs<JavaRef>(bridge.GetStatic(kx::java::kPlayerClass, "currentActivity"));
        if (!activity) throw NullReference("the current activity is null");
        g_java.activity = activity;
        g_java.vibrator = ValueAs<JavaRef>(bridge.Call(activity, "getSystemService", {std::string("vibrator")}));
        g_java.setUp = true;
    }
    return g_java;
}

bool EffectClass() {
    // Only a found class is remembered; while it is absent, each call asks the bridge again.
    if (!g_java.effectClass) g_java.effectClass = JavaBridge::Current().HasClass(kEffectClass);
    return g_java.effectClass;
}

void PlainVibrate(int64_t milliseconds) {
    if (auto& v = Java().vibrator) JavaBridge::Current().Call(v, "vibrate", {milliseconds});
}

// The level is the number in the three characters after the first "-" ("API-29" gives 29).
std::optional<int> ParseApiLevel(const std::string& description) {
    auto dash = description.find('-');
    if (dash == std::string::npos) return std::nullopt;
    // dash + 1 is at most the length, so substr cannot throw, and a dash at the very end gives an
    // empty view. Three characters leave room for a two-digit level and what follows it: "API-29
    // (x" gives "29 ", trimmed to "29".
    std::string_view s = std::string_view(description).substr(dash + 1, 3);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    int level = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), level);
    // The whole piece must be a number: "2x" parses as 2 but stops before the end, so it is
    // refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return level;
}

}  // namespace

int AndroidTapticEngine::_sdkVersion = -1;

int AndroidTapticEngine::SdkVersion() {
    if (_sdkVersion == -1) {
        const auto& os = kx::SystemInfo::operatingSystem();
        auto level = ParseApiLevel(os);
        if (!level)
            kx::Log::Warning("[" + TapticEngine::logTag + "]:No API level in the system description \"" + os +
                             "\"; using the plain vibrator calls");
        // 25 is the highest level that still takes the plain calls in OneShot and Pattern. Storing
        // it also ends the -1 state, so the warning is not logged on every vibration.
        _sdkVersion = level.value_or(25);
    }
    return _sdkVersion;
}

void AndroidTapticEngine::ResetDevice() {
    _sdkVersion = -1;
    g_java = {};
}

void AndroidTapticEngine::OneShot(int64_t milliseconds, int32_t amplitude) {
    auto& java = Java();
    // On first use Java() above has made sure a bridge exists before EffectClass asks it for the
    // class. The plain call takes no amplitude, so on this path a light and a heavy impact differ
    // only in length, 20 against 80 milliseconds.
    if (SdkVersion() <= 25 || !EffectClass()) return PlainVibrate(milliseconds);
    auto& bridge = JavaBridge::Current();
    java.VibrationEffect = ValueAs<JavaRef>(bridge.CallStatic(kEffectClass, "createOneShot", {milliseconds, amplitude}));
    if (java.VibrationEffect && java.vibrator)
        bridge.Call(java.vibrator, "vibrate", {java.VibrationEffect});
    else
        PlainVibrate(milliseconds);
}

// Timings alternate pause and vibration, starting with a pause, and amplitudes match them one to
// one. The success pattern waits 0 ms, vibrates 20 ms at 40, pauses 20 ms and vibrates 80 ms at
// 255. Below level 26 the same timings are used without the amplitudes. A repeat of -1 plays the
// pattern once.
void AndroidTapticEngine::Pattern(std::span<const int64_t> timings, std::span<const int32_t> amplitudes, int32_t repeat) {
    auto& java = Java();
    auto& bridge = JavaBridge::Current();
    std::vector<int64_t> t(timings.begin(), timings.end());
    if (SdkVersion() >= 26) {
        if (!EffectClass()) return;
        std::vector<int32_t> a(amplitudes.begin(), amplitudes.end());
        java.VibrationEffect = ValueAs<JavaRef>(bridge.CallStatic(kEffectClass, "createWaveform", {t, a, repeat}));
        if (java.VibrationEffect && java.vibrator) bridge.Call(java.vibrator, "vibrate", {java.VibrationEffect});
    } else if (java.vibrator) {
        bridge.Call(java.vibrator, "vibrate", {t, repeat});
    }
}

// Catches NullReference alone; other exceptions pass on to the caller. The template is defined in
// this source file, so code elsewhere cannot instantiate it.
template <class F>
void AndroidTapticEngine::Guarded(F&& play) {
    try {
        play();
    } catch (const NullReference& e) {
        TagConsole::Log(TapticEngine::logTag, std::string("NullReferenceException: ") + e.what());
    }
}

void AndroidTapticEngine::Notification(NotificationFeedback feedback) {
    Guarded([&] {
        switch (feedback) {
            case NotificationFeedback::Success: return Pattern(_successPattern, _successPatternAmplitude, -1);
            case NotificationFeedback::Warning: return Pattern(_warningPattern, _warningPatternAmplitude, -1);
            case NotificationFeedback::Failure: return Pattern(_failurePattern, _failurePatternAmplitude, -1);
        }
    });
}

void AndroidTapticEngine::Impact(ImpactFeedback feedback) {
    Guarded([&] {
        switch (feedback) {
            case ImpactFeedback::Light: return OneShot(LightDuration, LightAmplitude);
            case ImpactFeedback::Medium: return OneShot(MediumDuration, MediumAmplitude);
            case ImpactFeedback::Heavy: return OneShot(HeavyDuration, HeavyAmplitude);
        }
    });
}

void AndroidTapticEngine::Selection() {
    Guarded([&] { OneShot(LightDuration, LightAmplitude); });
}

void AndroidTapticEngine::Vibrate() {
    Guarded([&] { PlainVibrate(MediumDuration); });
}

void AndroidTapticEngine::Default() { kx::Handheld::Vibrate(); }

}  // namespace KXCommon
