/*
 * Evaluates settings that vary over normalised time or by a random draw. Number curves and colour
 * gradients share one key lookup and differ only in their fallback and blend. MinMaxCurve picks by
 * mode between its constants and its curves, and the From... builders fill just the fields that
 * their mode reads.
 */
#include "engine/render/min_max_curve.h"

namespace engine {

namespace {
// Times outside the keys hold the first or last value, so nothing is extrapolated. Keys must
// ascend, because the first key at or after t ends the search. With keys (0, 2) and (1, 4), t =
// 0.25 gives 2.5. Where two keys share a time, that exact time returns the earlier one and later
// times blend from the second.
template <class T, class Lerp>
T EvaluateKeys(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            float u = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return lerp(keys[i - 1].second, keys[i].second, u);
        }
    }
    return keys.back().second;
}
}  // namespace

float AnimationCurve::Evaluate(float t) const {
    return EvaluateKeys<float>(keys, t, 0.0f, [](float a, float b, float u) { return a + (b - a) * u; });
}

Color ColorGradient::Evaluate(float t) const {
    return EvaluateKeys<Color>(keys, t, Color::White(), [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

float MinMaxCurve::Evaluate(float t, float random01) const {
    switch (mode) {
        case Mode::Constant: return constantMax;
        case Mode::TwoConstants: return mathf::Lerp(constantMin, constantMax, random01);
        case Mode::Curve: return curveMax.Evaluate(t) * curveMultiplier;
        case Mode::TwoCurves:
            // The same draw is used at every age, so a particle keeps its relative place between
            // the two curves. Values 1 and 3 with draw 0.5 and multiplier 2 give 4.
            return mathf::Lerp(curveMin.Evaluate(t), curveMax.Evaluate(t), random01) * curveMultiplier;
    }
    return constantMax;
}

MinMaxCurve MinMaxCurve::FromConstant(float v) {
    MinMaxCurve c;
    c.mode = Mode::Constant;
    c.constantMax = v;
    return c;
}

MinMaxCurve MinMaxCurve::FromTwoConstants(float lo, float hi) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = lo;
    c.constantMax = hi;
    return c;
}

MinMaxCurve MinMaxCurve::FromCurve(AnimationCurve curve, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    c.curveMax = std::move(curve);
    c.curveMultiplier = multiplier;
    return c;
}

MinMaxCurve MinMaxCurve::FromTwoCurves(AnimationCurve lo, AnimationCurve hi, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::TwoCurves;
    c.curveMin = std::move(lo);
    c.curveMax = std::move(hi);
    c.curveMultiplier = multiplier;
    return c;
}

}  // namespace engine
