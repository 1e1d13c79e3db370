#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/random.h"
#include "vocabulary/enums.h"

namespace moonhop {

/// How many patterns each drawn pool (EASY, NORMAL, HARD, FEVER) gives a stage.
struct PoolMix {
    std::array<int, 4> count{};
    int Total() const { return count[0] + count[1] + count[2] + count[3]; }
    int Of(PatternType type) const { return count[static_cast<std::size_t>(type)]; }
};

constexpr int TUTORIAL_STAGE_MAX = 10;
constexpr int PATTERN_TYPE_COUNT = 4;

/// The pool mix of a stage above the tutorial stages; draws the coin r (0 or 1) only for
/// the rows that need it.
PoolMix PoolMixForStage(int stage, engine::Rng& rng);

/// One pattern of a pool, by its index in the pool list as loaded.
struct PatternPick {
    PatternType type = PatternType::NONE;
    int poolIndex = -1;
    bool operator==(const PatternPick&) const = default;
};

/// Where a drawn pattern goes: its layout slot and whether it is mirrored.
struct PatternPlacement {
    PatternPick pick;
    int slot = 0;
    bool mirrored = false;
};

/// The not-yet-drawn patterns of each drawn pool. Every pattern of a pool is drawn once
/// before any is drawn again; the lists live for the whole run.
class PatternDeck {
public:
    /// Sets a pool's size and fills its not-yet-drawn list with every entry.
    void SetPool(PatternType type, int size);
    int PoolSize(PatternType type) const { return sizes[Index(type)]; }
    const std::vector<int>& Unused(PatternType type) const { return unused[Index(type)]; }

    /// Draws the stage's patterns pool by pool (EASY, NORMAL, HARD, FEVER). An empty pool
    /// gives nothing, so the course simply has fewer patterns.
    std::vector<PatternPick> Draw(const PoolMix& mix, engine::Rng& rng);

private:
    static std::size_t Index(PatternType type) { return static_cast<std::size_t>(type); }
    void DrawOne(PatternType type, std::vector<PatternPick>& selection, engine::Rng& rng);
    std::array<std::vector<int>, PATTERN_TYPE_COUNT> unused;
    std::array<int, PATTERN_TYPE_COUNT> sizes{};
};

/// Orders the selection into slots 0..n-1 at random and mirrors each with even chance.
/// Slot 0 never takes a fever pattern while the course has another kind to put there.
std::vector<PatternPlacement> PlaceSelection(std::vector<PatternPick> selection, const PoolMix& mix, engine::Rng& rng);

}  // namespace moonhop
