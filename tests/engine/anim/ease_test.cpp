/*
 * Checks the easing curves against a table holding one known inner point for each, along with both
 * ends, the clamping of progress and the names used to look curves up. The table and the name loop
 * both rely on the curves being numbered from 0 with Smootherstep last, so a curve added after it
 * would escape both.
 */
#include "engine/anim/ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

// Evaluating `ease` at `t` should give `expected`, which may lie outside 0 to 1 for the curves
// that overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Every curve starts at 0 and ends at 1; one inner point pins its shape.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.292893f},
    {Ease::OutSine, 0.5f, 0.707107f},
    {Ease::InOutSine, 0.25f, 0.146447f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.133975f},
    {Ease::OutCirc, 0.5f, 0.866025f},
    {Ease::InOutCirc, 0.25f, 0.066987f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Smootherstep, 0.25f, 0.103515625f},
};

TEST(Ease, EveryCurveRunsFromZeroToOneThroughItsKnownInnerPoint) {
    for (const auto& c : CASES) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(engine::Evaluate(c.ease, 1), 1, 1e-6);
        // Looser than the checks at the ends, since many table values are rounded to six decimals.
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
    // Compares counts: 32 rows against a last value of 31 plus one.
    EXPECT_EQ(std::size(CASES), static_cast<size_t>(Ease::Smootherstep) + 1) << "a curve has no case";
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
    // OutBack shows clamping clearly because it is steep outside its range: its formula taken at 3
    // would give about 29.4, not 1.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutBack, -2), 0);
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutBack, 3), 1);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i <= static_cast<int>(Ease::Smootherstep); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
    }
    EXPECT_EQ(engine::EaseFromName("out-quad"), Ease::OutQuad);
    EXPECT_EQ(engine::EaseFromName("in-out-sine"), Ease::InOutSine);
    // The hyphens are part of a name, and an unknown name gives an empty optional, not a default
    // curve.
    EXPECT_FALSE(engine::EaseFromName("outquad").has_value());
}

}  // namespace
