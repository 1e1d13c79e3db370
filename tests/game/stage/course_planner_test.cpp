/*
 * Pins down how a stage number becomes a course and how the stage counters are worded. A stage and
 * a random draw give a PoolMix, the deck draws that many picks from its pools, and PlaceSelection
 * puts them into slots and mirrors some. The deck remembers its unused patterns between draws, so
 * tests that need full pools build a fresh one. The generators have fixed seeds, so a failing run
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/stage/course_planner.h"
#include "game/stage/stage_counters.h"

namespace {

using moonhop::PatternDeck;
using moonhop::PatternType;
using moonhop::PoolMix;

PatternDeck FullDeck() {
    PatternDeck deck;
    deck.SetPool(PatternType::EASY, 11);
    deck.SetPool(PatternType::NORMAL, 15);
    deck.SetPool(PatternType::HARD, 10);
    deck.SetPool(PatternType::FEVER, 25);
    return deck;
}

int CountOf(const std::vector<moonhop::PatternPick>& picks, PatternType type) {
    int n = 0;
    for (const auto& p : picks) n += p.type == type;
    return n;
}

// Stages stand in pairs at the two ends of a range, so a boundary moved by one fails here. The
// four counts are in the order easy, normal, hard, fever: {1, 0, 0, 2} is one easy pattern and two
// fever ones.
TEST(CoursePlanner, PoolMixTableCoversEveryRowAndBothCoinSides) {
    // For each stage, the set of mixes seen over many draws of r.
    struct Row {
        int stage;
        std::set<std::array<int, 4>> mixes;
    };
    const Row rows[] = {
        {11, {{1, 0, 0, 1}, {0, 1, 0, 1}}},
        {15, {{1, 0, 0, 1}, {0, 1, 0, 1}}},
        {16, {{1, 1, 0, 1}, {1, 0, 0, 2}}},
        {30, {{1, 1, 0, 1}, {1, 0, 0, 2}}},
        {31, {{1, 1, 0, 2}}},
        {40, {{1, 1, 0, 2}}},
        {41, {{0, 1, 1, 2}, {0, 2, 0, 2}}},
        {80, {{0, 1, 1, 2}, {0, 2, 0, 2}}},
        {81, {{0, 2, 1, 1}}},
        {120, {{0, 2, 1, 1}}},
        {121, {{0, 1, 2, 1}}},
        {500, {{0, 1, 2, 1}}},
    };
    engine::Rng rng(5);
    for (const auto& row : rows) {
        std::set<std::array<int, 4>> seen;
        // Where two mixes are possible, both must turn up. With an even coin, 64 draws that miss
        // one side are practically impossible.
        for (int i = 0; i < 64; ++i) seen.insert(moonhop::PoolMixForStage(row.stage, rng).count);
        EXPECT_EQ(seen, row.mixes) << "stage " << row.stage;
    }
}

TEST(CoursePlanner, FeverIsNeverInSlotZeroAndMirroringIsEven) {
    engine::Rng rng(11);
    int mirrored = 0, placed = 0;
    for (int trial = 0; trial < 500; ++trial) {
        PatternDeck deck = FullDeck();
        // Runs through stages 11 to 130, so each range of the mix table is visited.
        int stage = 11 + trial % 120;
        PoolMix mix = moonhop::PoolMixForStage(stage, rng);
        auto course = moonhop::PlaceSelection(deck.Draw(mix, rng), mix, rng);
        ASSERT_EQ(static_cast<int>(course.size()), mix.Total());
        ASSERT_NE(course[0].pick.type, PatternType::FEVER) << "stage " << stage;
        for (size_t i = 0; i < course.size(); ++i) {
            EXPECT_EQ(course[i].slot, static_cast<int>(i));
            mirrored += course[i].mirrored;
            ++placed;
        }
    }
    // The 500 trials place 1875 patterns: four rounds of 120 stages at 455 each, then 55 for
    // stages 11 to 30. A fair coin strays by about 0.012 at that size, so 0.05 leaves room for
    // chance but still catches a real bias.
    EXPECT_NEAR(static_cast<double>(mirrored) / placed, 0.5, 0.05);
}

TEST(CoursePlanner, Stage11And16And121DrawTheirMix) {
    engine::Rng rng(3);
    for (int i = 0; i < 50; ++i) {
        // One deck serves the three draws of a round. Together they take at most four of its 25
        // fever patterns, so no pool runs out on the way.
        PatternDeck deck = FullDeck();
        PoolMix mix = moonhop::PoolMixForStage(16, rng);
        auto picks = deck.Draw(mix, rng);
        if (mix.Of(PatternType::FEVER) == 2) {  // r = 1
            EXPECT_EQ(CountOf(picks, PatternType::EASY), 1);
            EXPECT_EQ(CountOf(picks, PatternType::NORMAL), 0);
            auto course = moonhop::PlaceSelection(picks, mix, rng);
            EXPECT_EQ(course[0].pick.type, PatternType::EASY) << "the easy one is in slot 0";
        }
        PoolMix m11 = moonhop::PoolMixForStage(11, rng);
        auto c11 = moonhop::PlaceSelection(deck.Draw(m11, rng), m11, rng);
        ASSERT_EQ(c11.size(), 2u);
        // There are two slots and fever may not have slot 0, so it has to be in slot 1.
        EXPECT_EQ(c11[1].pick.type, PatternType::FEVER);
        PoolMix m121 = moonhop::PoolMixForStage(121, rng);
        auto p121 = deck.Draw(m121, rng);
        EXPECT_EQ(CountOf(p121, PatternType::NORMAL), 1);
        EXPECT_EQ(CountOf(p121, PatternType::HARD), 2);
        EXPECT_EQ(CountOf(p121, PatternType::FEVER), 1);
    }
}

TEST(CoursePlanner, EveryPatternOfAPoolIsUsedOnceBeforeAnyRecurs) {
    engine::Rng rng(9);
    PatternDeck deck = FullDeck();
    PoolMix oneFever;
    oneFever.count = {0, 0, 0, 1};
    std::set<int> seen;
    // Must equal the size of the fever pool in FullDeck, since the test is about one whole cycle.
    for (int i = 0; i < 25; ++i) {
        auto picks = deck.Draw(oneFever, rng);
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_TRUE(seen.insert(picks[0].poolIndex).second) << "recurred before the cycle ended";
    }
    // The pool stays empty after its last pattern; refilling waits for the next draw, which then
    // leaves 25 - 1 = 24.
    EXPECT_TRUE(deck.Unused(PatternType::FEVER).empty());
    EXPECT_EQ(deck.Draw(oneFever, rng).size(), 1u) << "the next cycle starts over";
    EXPECT_EQ(deck.Unused(PatternType::FEVER).size(), 24u);
}

TEST(CoursePlanner, ACycleRunningOutMidDrawCarriesTheLastOnesOver) {
    engine::Rng rng(1);
    PatternDeck deck;
    deck.SetPool(PatternType::FEVER, 3);
    PoolMix two;
    two.count = {0, 0, 0, 2};
    deck.Draw(two, rng);  // one left
    auto left = deck.Unused(PatternType::FEVER);
    ASSERT_EQ(left.size(), 1u);
    // Takes the single leftover, refills the pool to three and takes one of those, which leaves
    // two unused.
    auto picks = deck.Draw(two, rng);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].poolIndex, left[0]) << "the one remaining is taken first";
    EXPECT_EQ(deck.Unused(PatternType::FEVER).size(), 2u);
}

TEST(CoursePlanner, EmptyPoolsGiveAShorterCourseAndNeverHang) {
    engine::Rng rng(2);
    PatternDeck deck;
    deck.SetPool(PatternType::FEVER, 25);  // easy and normal archives missing
    // Stage 11 asks for one easy or normal pattern and one fever pattern. With fever alone in
    // stock, one of the two picks is dropped.
    PoolMix mix = moonhop::PoolMixForStage(11, rng);
    auto picks = deck.Draw(mix, rng);
    EXPECT_EQ(picks.size(), 1u);
    auto course = moonhop::PlaceSelection(picks, mix, rng);
    ASSERT_EQ(course.size(), 1u) << "only fever left: slot 0 takes it rather than looping";
    EXPECT_TRUE(PatternDeck{}.Draw(mix, rng).empty());
}

TEST(StageCounters, MainMenuAndGameOverTexts) {
    struct Case {
        int stage;
        const char* text;
        float fill;
    };
    // Expected fills rise by 0.111 a stage from stage 1, so stage 9 gives 8 x 0.111 = 0.888; an
    // exact 8/9 would miss the tolerance. From stage 10 on they rise by 0.1, starting again at
    // each multiple of ten.
    for (auto c :
         {Case{1, "1/10", 0}, Case{2, "2/10", 0.111f}, Case{9, "9/10", 0.888f}, Case{10, "10/20", 0},
          Case{11, "11/20", 0.1f}, Case{19, "19/20", 0.9f}, Case{20, "20/30", 0}, Case{121, "121/130", 0.1f}}) {
        auto counter = moonhop::MainMenuStageCounter(c.stage);
        EXPECT_EQ(counter.text, c.text) << c.stage;
        EXPECT_NEAR(counter.fill, c.fill, 1e-4) << c.stage;
    }
    EXPECT_EQ(moonhop::StageOutOfNextTen(7), "7/10");
    // A multiple of ten is its own target here, while the main menu counter already shows 10/20.
    EXPECT_EQ(moonhop::StageOutOfNextTen(10), "10/10");
    EXPECT_EQ(moonhop::StageOutOfNextTen(11), "11/20");
    EXPECT_EQ(moonhop::WholePercent(0.0f), "0%");
    EXPECT_EQ(moonhop::WholePercent(0.25f), "25%");
    // 12.5 rounds up; rounding halves to the even number would give 12%.
    EXPECT_EQ(moonhop::WholePercent(0.125f), "13%");
    EXPECT_EQ(moonhop::WholePercent(1.0f), "100%");
}

}  // namespace
