/*
 * Turns a tween's progress t into an eased value, and maps eases to names and back. Evaluate
 * computes the simple curves in its switch and passes bounce and elastic to the helpers above it;
 * several in-out forms are built from their in-curve through InOut. The name table is indexed by
 * the enum's number, so both must keep the same order. Nothing here holds state.
 */
#include "platform/ease.h"

#include <cmath>
#include <numbers>

namespace kx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that neighbours
// meet at 1. For t = 0.5 the second applies: t becomes -0.04545, and 7.5625 * t * t + 0.75 gives
// about 0.7656.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude 1: the phase shift is a quarter period.
float InElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float s = kElasticPeriod / 4;
    t -= 1;
    return -(std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod));
}

// At t = 1 the formula still leaves a ripple of about 0.0005 above 1, so the ends are returned
// exactly.
float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float s = kElasticPeriod / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / kElasticPeriod) + 1;
}

float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    const float s = kElasticPeriod / 4;
    // Maps t to -1..1, so the sign picks the growing or the decaying half. Both halves give 0.5 at
    // the middle, where w is -1.
    t = t * 2 - 1;
    float w = std::sin((t - s) * 2 * kPi / kElasticPeriod);
    return t < 0 ? -0.5f * std::pow(2.f, 10 * t) * w : std::pow(2.f, -10 * t) * w * 0.5f + 1;
}

// Plays the in-curve at double speed and half height, then its point mirror. With a cubic, t =
// 0.75 gives 1 - 0.125 / 2 = 0.9375.
template <class F>
float InOut(F in, float t) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

constexpr std::string_view kNames[kEaseCount] = {
    "inquad", "outquad", "inoutquad", "incubic", "outcubic", "inoutcubic", "inquart", "outquart",
    "inoutquart", "inquint", "outquint", "inoutquint", "insine", "outsine", "inoutsine", "inexpo",
    "outexpo", "inoutexpo", "incirc", "outcirc", "inoutcirc", "inbounce", "outbounce", "inoutbounce",
    "inback", "outback", "inoutback", "inelastic", "outelastic", "inoutelastic", "linear",
};

}  // namespace

// t is not clamped: above 1, for example, InCirc takes the root of a negative number and gives
// NaN.
float Evaluate(Ease ease, float t) {
    // Repeated multiplication keeps the sign of odd powers, which OutCubic and OutQuint rely on:
    // at t = 0.5, OutCubic is 1 + (-0.125) = 0.875.
    auto pow = [](float x, int n) { float r = 1; while (n--) r *= x; return r; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 + pow(t - 1, 3);
        case Ease::InOutCubic: return InOut([&](float x) { return pow(x, 3); }, t);
        case Ease::InQuart: return pow(t, 4);
        case Ease::OutQuart: return 1 - pow(1 - t, 4);
        case Ease::InOutQuart: return InOut([&](float x) { return pow(x, 4); }, t);
        case Ease::InQuint: return pow(t, 5);
        case Ease::OutQuint: return 1 + pow(t - 1, 5);
        case Ease::InOutQuint: return InOut([&](float x) { return pow(x, 5); }, t);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        // The power alone would start at 2^-10, about 0.001, instead of 0; OutExpo has the same
        // gap at its end.
        case Ease::InExpo: return t <= 0 ? 0.f : std::pow(2.f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1.f : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
            return t < 0.5f ? 0.5f * std::pow(2.f, 20 * t - 10) : 1 - 0.5f * std::pow(2.f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return InOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            // The larger overshoot makes up for each half being drawn at half height.
            const float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
    }
    // Reached only by a number outside the enum, which then acts as Linear.
    return t;
}

// A number outside the table gives an empty view; the others point at literals, so they stay
// valid.
std::string_view EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view();
}

// The index found is the enum value: "outquad" sits at 1, which is OutQuad.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace kx
