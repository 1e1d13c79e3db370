/*
 * Maps progress to an eased value through one switch, and converts between curves and their
 * content names. The power, elastic and bounce cases use small helpers that expect progress in
 * 0..1, which Evaluate ensures by clamping first. The name table is indexed by the enum's numeric
 * value, so both must keep the same order.
 */
#include "engine/anim/ease.h"

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;
// About 2.595, larger than the one-sided constant because InOutBack halves the height of each
// half, and with it the overshoot.
constexpr float BACK_IN_OUT = BACK_OVERSHOOT * 1.525f;

float OutBounce(float t) {
    constexpr float N1 = 7.5625f, D1 = 2.75f;
    if (t < 1 / D1) return N1 * t * t;
    if (t < 2 / D1) {
        t -= 1.5f / D1;
        return N1 * t * t + 0.75f;
    }
    if (t < 2.5f / D1) {
        t -= 2.25f / D1;
        return N1 * t * t + 0.9375f;
    }
    t -= 2.625f / D1;
    return N1 * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// In, out and in-out forms of t^n.
float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
// The factor 2^(n-1) brings the first half to 0.5 at the midpoint: for n = 3, 4 * 0.125 = 0.5,
// which is where the second half starts.
float InOutPow(float t, int n) { return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2; }

float Elastic(float t, bool in) {
    // The ends are pinned because the formulas only come close: the in form would give about
    // -0.0005 at t = 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float C4 = 2 * PI / 3;
    return in ? -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * C4)
              : std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * C4) + 1;
}

// Leaving an entry out would still compile: later names would shift onto the wrong curves and the
// tail would be empty.
constexpr std::array<std::string_view, 32> NAMES = {
    "linear",      "in-sine",      "out-sine",      "in-out-sine",  "in-quad",     "out-quad",     "in-out-quad",
    "in-cubic",    "out-cubic",    "in-out-cubic",  "in-quart",     "out-quart",   "in-out-quart", "in-quint",
    "out-quint",   "in-out-quint", "in-expo",       "out-expo",     "in-out-expo", "in-circ",      "out-circ",
    "in-out-circ", "in-back",      "out-back",      "in-out-back",  "in-elastic",  "out-elastic",  "in-out-elastic",
    "in-bounce",   "out-bounce",   "in-out-bounce", "smootherstep",
};

}  // namespace

float SmootherstepCurve(float t) { return t * t * t * (t * (6 * t - 15) + 10); }

float Evaluate(Ease ease, float t) {
    // Progress outside 0..1 holds the end value. InCirc also needs this, as t = 2 would take the
    // square root of -3.
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::OutSine: return std::sin(t * PI / 2);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // 2^-10 is about 0.001, not 0, so the start is pinned.
        case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return (BACK_OVERSHOOT + 1) * t * t * t - BACK_OVERSHOOT * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (BACK_OVERSHOOT + 1) * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::InOutBack: {
            constexpr float C2 = BACK_IN_OUT;
            return t < 0.5f ? (4 * t * t * ((C2 + 1) * 2 * t - C2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((C2 + 1) * (t * 2 - 2) + C2) + 2) / 2;
        }
        case Ease::InElastic: return Elastic(t, true);
        case Ease::OutElastic: return Elastic(t, false);
        // Each half runs a whole one-sided curve at double speed and half height: t = 0.25 gives
        // Elastic(0.5, true) / 2.
        case Ease::InOutElastic: return t < 0.5f ? Elastic(2 * t, true) / 2 : (1 + Elastic(2 * t - 1, false)) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Smootherstep: return SmootherstepCurve(t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A negative value wraps to a huge size_t, so this one test covers both ends.
    return i < NAMES.size() ? NAMES[i] : "linear";
}

}  // namespace engine
