#pragma once
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A value over normalised time 0..1 as keys joined linearly; no keys means 0, one key a constant.
struct AnimationCurve {
    std::vector<std::pair<float, float>> keys;  // (time, value), time ascending

    float Evaluate(float t) const;
    static AnimationCurve Linear(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
    static AnimationCurve Constant(float v) { return {{{0.0f, v}}}; }
};

/// A particle setting that is a constant, a curve, a random pick between two curves, or a
/// random pick between two constants. Both constants are stored whatever the mode (the single
/// constant is the upper one), so a setting can be turned into two constants later by reading
/// its lower and upper constants.
struct MinMaxCurve {
    enum class Mode { Constant, Curve, TwoCurves, TwoConstants };

    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;  // also the single constant
    float curveMultiplier = 1;
    AnimationCurve curveMin;  // the curve of Mode::Curve is curveMax
    AnimationCurve curveMax;

    /// At normalised time `t` for a particle whose fixed random draw is `random01`.
    float Evaluate(float t, float random01) const;
    float Constant() const { return constantMax; }
    void SetConstant(float v) { constantMax = v; }

    static MinMaxCurve FromConstant(float v);
    static MinMaxCurve FromTwoConstants(float lo, float hi);
    static MinMaxCurve FromCurve(AnimationCurve curve, float multiplier = 1);
    static MinMaxCurve FromTwoCurves(AnimationCurve lo, AnimationCurve hi, float multiplier = 1);
};

/// Colour over normalised time: keys joined linearly; empty means white.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;  // (time, colour), time ascending

    Color Evaluate(float t) const;
    static ColorGradient Fade(Color from, Color to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

/// A start colour: one colour, or a random colour between two.
struct MinMaxColor {
    enum class Mode { Color, TwoColors };
    Mode mode = Mode::Color;
    engine::Color colorMin = engine::Color::White();
    engine::Color colorMax = engine::Color::White();  // also the single colour

    engine::Color Evaluate(float random01) const {
        return mode == Mode::Color ? colorMax : engine::Color::Lerp(colorMin, colorMax, random01);
    }
};

}  // namespace engine
