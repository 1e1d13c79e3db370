#include "game/stage/course_planner.h"

#include <algorithm>

namespace moonhop {

PoolMix PoolMixForStage(int stage, engine::Rng& rng) {
    PoolMix mix;
    auto& c = mix.count;  // EASY, NORMAL, HARD, FEVER
    if (stage <= 15) {
        int r = rng.Range(0, 2);
        c = {r == 0 ? 1 : 0, r == 1 ? 1 : 0, 0, 1};
    } else if (stage <= 30) {
        int r = rng.Range(0, 2);
        c = {1, r == 0 ? 1 : 0, 0, r == 0 ? 1 : 2};
    } else if (stage <= 40) {
        c = {1, 1, 0, 2};
    } else if (stage <= 80) {
        int r = rng.Range(0, 2);
        c = {0, r == 0 ? 1 : 2, r == 0 ? 1 : 0, 2};
    } else if (stage <= 120) {
        c = {0, 2, 1, 1};
    } else {
        c = {0, 1, 2, 1};
    }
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
