#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "vocabulary/enums.h"

namespace moonhop {

/// One obstacle pattern placed in the current stage, stored so that an interrupted stage
/// is rebuilt identically.
struct PatternData {
    /// Kept as read from the file: a value outside the enumeration is the stage builder's to refuse.
    PatternType patternType = PatternType::EASY;
    std::int32_t patternTypeSubIdx = 0;  ///< the pattern's number within its pool
    std::int32_t patternLayoutIdx = 0;   ///< the layout slot, 0 the lowest
    bool isInversed = false;             ///< mirrored left to right
    /// One entry per coin of the pattern, true when already picked up; may be absent.
    std::optional<std::vector<bool>> coinsAcquired;

    bool operator==(const PatternData&) const = default;
};

}  // namespace moonhop
