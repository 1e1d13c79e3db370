#pragma once
#include <cstdint>
#include <string>

namespace moonhop {

/// One frog skin. Normal skins are numbered from 0, special skins (bought with jewels,
/// drawn with their own trail) from 100; two skins are the same skin when `skinIdx` matches.
struct SkinData {
    std::int32_t skinIdx = 0;
    std::string skinName;
    bool hasCustomTrail = false;

    bool operator==(const SkinData&) const = default;
};

/// The copy of a SkinData kept in the progress record: the same fields in the same order.
struct TempSkinData {
    std::int32_t skinIdx = 0;
    std::string skinName;
    bool hasCustomTrail = false;

    bool operator==(const TempSkinData&) const = default;
};

}  // namespace moonhop
