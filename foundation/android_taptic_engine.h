// Haptics on the Android vibrator through the Java bridge: fixed durations, amplitudes and
// waveform patterns, with effect-based calls from API level 26 and plain vibrator calls below.
// The API level and the Java handles are obtained once per process.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/i_taptic_engine.h"
#include "platform/java/java_value.h"

namespace KXCommon {

class AndroidTapticEngine final : public ITapticEngine {
public:
    static constexpr int64_t LightDuration = 20;
    static constexpr int64_t MediumDuration = 40;
    static constexpr int64_t HeavyDuration = 80;
    static constexpr int32_t LightAmplitude = 40;
    static constexpr int32_t MediumAmplitude = 120;
    static constexpr int32_t HeavyAmplitude = 255;

    static constexpr std::array<int64_t, 4> _successPattern{0, LightDuration, LightDuration, HeavyDuration};
    static constexpr std::array<int32_t, 4> _successPatternAmplitude{0, LightAmplitude, 0, HeavyAmplitude};
    static constexpr std::array<int64_t, 4> _warningPattern{0, HeavyDuration, LightDuration, MediumDuration};
    static constexpr std::array<int32_t, 4> _warningPatternAmplitude{0, HeavyAmplitude, 0, MediumAmplitude};
    static constexpr std::array<int64_t, 8> _failurePattern{0, MediumDuration, LightDuration, MediumDuration,
                                                            LightDuration, HeavyDuration, LightDuration, LightDuration};
    static constexpr std::array<int32_t, 8> _failurePatternAmplitude{0, MediumAmplitude, 0, MediumAmplitude,
                                                                     0, HeavyAmplitude, 0, LightAmplitude};

    void Notification(NotificationFeedback feedback) override;
    void Impact(ImpactFeedback feedback) override;
    void Selection() override;
    // The engine's standard device vibration.
    void Default();
    // A plain vibration of MediumDuration, without effect or amplitude.
    void Vibrate();

    // The device's API level from its operating-system description, read once per process;
    // a description without a readable level counts as 25 (one warning).
    static int SdkVersion();
    // Forgets the API level and the Java handles, as on a new device (tests).
    static void ResetDevice();

private:
    void OneShot(int64_t milliseconds, int32_t amplitude);
    void Pattern(std::span<const int64_t> timings, std::span<const int32_t> amplitudes, int32_t repeat);
    template <class F>
    void Guarded(F&& play);

    static int _sdkVersion;
};

}  // namespace KXCommon
