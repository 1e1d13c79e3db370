#include "game/stage/course_planner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

namespace moonhop {

namespace {

// Patterns per drawn pool, in pool order: EASY, NORMAL, HARD, FEVER.
using PoolCounts = std::array<int, PATTERN_TYPE_COUNT>;

// One band of stages and its mix for each side of the coin r (0 or 1). A band whose two
// sides agree needs no coin, and none is drawn for it, so the gameplay stream stays as it is.
struct PoolMixBand {
    int firstStage;
    int lastStage;
    PoolCounts whenR0;
    PoolCounts whenR1;
    constexpr bool NeedsCoin() const { return whenR0 != whenR1; }
};

constexpr PoolMixBand POOL_MIX_BANDS[] = {
    // first, last stage; counts for r = 0; counts for r = 1
    {11, 15, {1, 0, 0, 1}, {0, 1, 0, 1}},        // one easy or one normal, and a fever
    {16, 30, {1, 1, 0, 1}, {1, 0, 0, 2}},        // a normal or a second fever
    {31, 40, {1, 1, 0, 2}, {1, 1, 0, 2}},        // no coin
    {41, 80, {0, 1, 1, 2}, {0, 2, 0, 2}},        // a hard or a second normal
    {81, 120, {0, 2, 1, 1}, {0, 2, 1, 1}},       // no coin
    {121, INT_MAX, {0, 1, 2, 1}, {0, 1, 2, 1}},  // and every stage above: no coin
};

constexpr bool BandsFollowOneAnother() {
    for (size_t i = 1; i < std::size(POOL_MIX_BANDS); ++i) {
        if (POOL_MIX_BANDS[i].firstStage != POOL_MIX_BANDS[i - 1].lastStage + 1) return false;
    }
    return POOL_MIX_BANDS[0].firstStage == TUTORIAL_STAGE_MAX + 1;
}
static_assert(BandsFollowOneAnother(), "every stage after the tutorial falls in exactly one band");

// A stage below the first band (a tutorial stage) is given the first band's mix.
const PoolMixBand& BandOf(int stage) {
    for (const auto& band : POOL_MIX_BANDS) {
        if (stage <= band.lastStage) return band;
    }
    return POOL_MIX_BANDS[std::size(POOL_MIX_BANDS) - 1];
}

}  // namespace

PoolMix PoolMixForStage(int stage, engine::Rng& rng) {
    const PoolMixBand& band = BandOf(stage);
    PoolMix mix;
    mix.count = band.NeedsCoin() && rng.Range(0, 2) == 1 ? band.whenR1 : band.whenR0;
    return mix;
}

void PatternDeck::SetPool(PatternType type, int size) {
    sizes[Index(type)] = size;
    auto& list = unused[Index(type)];
    list.clear();
    for (int i = 0; i < size; ++i) list.push_back(i);
}

void PatternDeck::DrawOne(PatternType type, std::vector<PatternPick>& selection, engine::Rng& rng) {
    auto& list = unused[Index(type)];
    if (list.empty()) return;
    int j = rng.Range(0, static_cast<int>(list.size()));
    selection.push_back({type, list[static_cast<size_t>(j)]});
    list.erase(list.begin() + j);
}

std::vector<PatternPick> PatternDeck::Draw(const PoolMix& mix, engine::Rng& rng) {
    std::vector<PatternPick> selection;
    for (int t = 0; t < PATTERN_TYPE_COUNT; ++t) {
        auto type = static_cast<PatternType>(t);
        int c = mix.count[static_cast<size_t>(t)];
        auto& list = unused[static_cast<size_t>(t)];
        int u = static_cast<int>(list.size());
        if (c > u) {
            // The cycle runs out: take what is left, then start the pool over.
            for (int index : list) selection.push_back({type, index});
            SetPool(type, sizes[static_cast<size_t>(t)]);
            c -= u;
        }
        for (int i = 0; i < c; ++i) DrawOne(type, selection, rng);
    }
    return selection;
}

std::vector<PatternPlacement> PlaceSelection(std::vector<PatternPick> selection, const PoolMix& mix, engine::Rng& rng) {
    std::vector<PatternPlacement> placed;
    const bool courseHasFever = mix.Of(PatternType::FEVER) >= 1;
    for (int slot = 0; !selection.empty(); ++slot) {
        int j = rng.Range(0, static_cast<int>(selection.size()));
        if (slot == 0 && courseHasFever) {
            bool anyOther = std::any_of(selection.begin(), selection.end(),
                                        [](const PatternPick& p) { return p.type != PatternType::FEVER; });
            // Without another kind (an empty pool) re-drawing could never end: keep the pick.
            while (anyOther && selection[static_cast<size_t>(j)].type == PatternType::FEVER) {
                j = rng.Range(0, static_cast<int>(selection.size()));
            }
        }
        bool mirrored = rng.Range(0, 2) == 0;
        placed.push_back({selection[static_cast<size_t>(j)], slot, mirrored});
        selection.erase(selection.begin() + j);
    }
    return placed;
}

}  // namespace moonhop
