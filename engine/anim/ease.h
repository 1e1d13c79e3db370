#pragma once
#include <optional>
#include <string_view>

namespace engine {

/// Easing curves: each maps progress 0..1 to an eased value that starts at 0 and ends at 1
/// (back and elastic overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// t^3 (t (6t - 15) + 10): zero speed and zero acceleration at both ends.
    Smootherstep,
};

/// A caller-supplied curve (a plain function, so tweens carry no allocation for it).
using EaseFunction = float (*)(float);

float Evaluate(Ease ease, float t);
/// The smootherstep curve, also usable as a custom EaseFunction.
float SmootherstepCurve(float t);
/// Names as written in content: "linear", "out-quad", "in-out-sine", "smootherstep", ...
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
