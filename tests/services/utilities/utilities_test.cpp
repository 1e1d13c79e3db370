/*
 * Checks the Utilities helpers for random draws, rounding, list edits, text checks and rescaling a
 * particle system. The random tests make thousands of draws and check bounds rather than exact
 * values. The particle test needs a live engine and object, and its steps share one particle
 * system, so each step starts from whatever settings the previous one left.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/random.h"
#include "services/utilities/utilities.h"

namespace {

using moonhop::Utilities;

TEST(Utilities, RandomValuesKeepTheirBounds) {
    engine::random::SeedAll(3);
    EXPECT_EQ(Utilities::RandomValue(3, 3), 3);
    bool sawThree = false;
    for (int i = 0; i < 5000; ++i) {
        int v = Utilities::RandomValue(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4) << "the integer range excludes its end";
        // The bounds would also hold if 3 never came up, so this records that the top value of the
        // range is really reachable.
        sawThree |= v == 3;
        float f = Utilities::RandomValue(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
        auto n = Utilities::RandomNormalVector();
        ASSERT_NEAR(n.Length(), 1.0f, 1e-5);
        ASSERT_GE(n.x, 0);
    }
    EXPECT_TRUE(sawThree);
    EXPECT_TRUE(Utilities::SucceedInGamble(1.0f));
    int zeroWins = 0;
    for (int i = 0; i < 5000; ++i) zeroWins += Utilities::SucceedInGamble(0.0f);
    EXPECT_LE(zeroWins, 1) << "a rate of 0 wins only on a draw of exactly 0";
}

TEST(Utilities, RoundingGoesHalfToEven) {
    struct Case {
        float in;
        int out;
    };
    // 1.5 and 2.5 both give 2, which tells this rule apart from rounding halves upward; 2.4 and
    // 2.6 are not ties and go to the nearest integer.
    for (auto c :
         {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{2.4f, 2}, Case{2.6f, 3}}) {
        EXPECT_EQ(Utilities::RoundToInt(c.in), c.out) << c.in;
    }
    // In tenths, 1.25 is 12.5, an exact tie that goes to the even 12; 1.35 is about 13.5 and goes
    // to 14.
    EXPECT_FLOAT_EQ(Utilities::RoundToFloat(1.25f, 1), 1.2f);
    EXPECT_FLOAT_EQ(Utilities::RoundToFloat(1.35f, 1), 1.4f);
    EXPECT_EQ(Utilities::PowToInt(2.0f, 3.0f), 8);
    EXPECT_EQ(Utilities::PowToInt(6.25f, 0.5f), 2) << "2.5 goes to the even neighbour";
    EXPECT_EQ(Utilities::Clamp(9, 0, 5), 5);
    EXPECT_EQ(Utilities::Clamp(-9, 0, 5), 0);
}

TEST(Utilities, ListOperations) {
    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Utilities::ShuffleList(a, 1234);
    Utilities::ShuffleList(b, 1234);
    EXPECT_EQ(a, b) << "the same seed gives the same order";
    std::vector<int> sorted = a;
    // Sorting back to 0..9 shows that the shuffle neither lost nor repeated an element.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::vector<int> m{0, 1, 2, 3, 4};
    // The arguments are positions, not values, and the list itself is changed, so each call below
    // starts from the order the last one left.
    EXPECT_EQ(Utilities::MoveIdx(m, 1, 3), (std::vector<int>{0, 2, 3, 1, 4}));
    EXPECT_EQ(Utilities::MoveIdx(m, 2, 2), (std::vector<int>{0, 2, 3, 1, 4})) << "equal indices change nothing";
    EXPECT_EQ(Utilities::MoveIdx(m, 4, 0), (std::vector<int>{4, 0, 2, 3, 1}));

    std::vector<int> arr{3, 5, 8};
    EXPECT_TRUE(Utilities::IsExistInArray(5, &arr));
    EXPECT_FALSE(Utilities::IsExistInArray(4, &arr));
    EXPECT_FALSE(Utilities::IsExistInArray(5, nullptr));
}

TEST(Utilities, SpecialTextChecksOnlyTheListedCharacters) {
    EXPECT_FALSE(Utilities::CheckingSpecialText("frog_0"));
    EXPECT_TRUE(Utilities::CheckingSpecialText("a#b"));
    // Multi-byte Cyrillic letters must pass, as must the hyphen, comma, brackets, braces and full
    // stop.
    EXPECT_FALSE(Utilities::CheckingSpecialText("Лягушка-1, [ok] {x}."));
    for (char c : std::string("~!@#$%^&*()=+|\\/:;?\"<>'")) {
        EXPECT_TRUE(Utilities::CheckingSpecialText(std::string("x") + c)) << c;
    }
}

}  // namespace

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace {

using engine::MinMaxCurve;

TEST(Utilities, SetResolutionParticleScalesEachFormOfSetting) {
    engine::Engine engine;
    auto& obj = engine::GameObject::Create("fx");
    obj.transform().SetLocalScale({3, 3, 1});
    auto& p = obj.AddComponent<engine::ParticleSystem>();

    // A curve start size still becomes two constants, even at scale 1.
    p.startSize = MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(0, 1));
    // These bounds are set by hand because the conversion is expected to take them, not the
    // curve's values.
    p.startSize.constantMin = 0.1f;
    p.startSize.constantMax = 0.3f;
    p.startSpeed = MinMaxCurve::FromConstant(2);
    // The speed now holds 1 as its minimum and 2 as its maximum, which the later call with factor
    // 2 turns into 2 and 4.
    p.startSpeed.constantMin = 1;
    moonhop::Utilities::SetResolutionParticle(p, 1.0f, true);
    EXPECT_EQ(p.startSize.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(p.startSize.constantMin, 0.1f);
    EXPECT_FLOAT_EQ(p.startSize.constantMax, 0.3f);
    EXPECT_FLOAT_EQ(obj.transform().LocalScale().x, 3) << "UseDefaultScale keeps the object's scale";

    // A single constant is multiplied; speed and x/y velocity become scaled two-constant ranges.
    p.startSize = MinMaxCurve::FromConstant(0.5f);
    p.velocityX = MinMaxCurve::FromTwoConstants(-1, 1);
    p.velocityZ = MinMaxCurve::FromConstant(7);
    moonhop::Utilities::SetResolutionParticle(p, 2.0f, false);
    EXPECT_EQ(p.startSize.mode, MinMaxCurve::Mode::Constant);
    EXPECT_FLOAT_EQ(p.startSize.Constant(), 1.0f);
    EXPECT_EQ(p.startSpeed.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(p.startSpeed.constantMin, 2.0f);
    EXPECT_FLOAT_EQ(p.startSpeed.constantMax, 4.0f);
    EXPECT_FLOAT_EQ(p.velocityX.constantMin, -2.0f);
    EXPECT_FLOAT_EQ(p.velocityX.constantMax, 2.0f);
    EXPECT_EQ(p.velocityZ.mode, MinMaxCurve::Mode::Constant) << "z is left unchanged";
    // Without UseDefaultScale the object's scale goes from 3 to 1, not to the factor 2.
    EXPECT_FLOAT_EQ(obj.transform().LocalScale().x, 1);

    // Two-constant and two-curve start sizes are left alone; per-axis sizes are all rescaled.
    p.startSize = MinMaxCurve::FromTwoConstants(1, 2);
    p.startSize3D = false;
    // With a factor of 10 an unwanted rescale would show plainly, as a maximum of 20 instead of 2.
    moonhop::Utilities::SetResolutionParticle(p, 10.0f, true);
    EXPECT_FLOAT_EQ(p.startSize.constantMax, 2.0f);
    p.startSize3D = true;
    p.startSizeX = MinMaxCurve::FromConstant(0.2f);
    p.startSizeX.constantMin = 0.2f;
    moonhop::Utilities::SetResolutionParticle(p, 2.0f, true);
    // Unlike the single start size above, which stayed a constant, a constant axis size becomes a
    // range, here with 0.2 * 2 = 0.4 as its maximum.
    EXPECT_EQ(p.startSizeX.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(p.startSizeX.constantMax, 0.4f);
}

}  // namespace
