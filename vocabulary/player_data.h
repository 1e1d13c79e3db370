#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "vocabulary/pattern_data.h"
#include "vocabulary/skin_data.h"

namespace moonhop {

/// The progress record written to the progress file and the cloud saved game.
/// The fields are in the order they are stored.
struct PlayerData {
    std::int32_t currStage = 0;  ///< 1-based
    std::int32_t currCoin = 0;
    std::int32_t currJewel = 0;
    std::vector<TempSkinData> currSkinData;                   ///< owned skins, in the order acquired
    std::optional<std::vector<PatternData>> currPatternData;  ///< absent when no stage is built
    std::int32_t dailyRewardGrantedCount = 0;
    std::int32_t dailyRewardLastTime = 0;  ///< server time stamp, -1 when unknown
    std::int32_t rewardedAdWatchCount = 0;
    std::int32_t rewardedAdFirstWatchTime = 0;  ///< server time stamp, -1 when unknown
    std::int32_t currSkinIdx = 0;               ///< `skinIdx` of the skin worn

    bool operator==(const PlayerData&) const = default;
};

}  // namespace moonhop
