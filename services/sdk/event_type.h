#pragma once
#include <cstdint>
#include <string_view>

namespace moonhop {

/// The analytics events sent to the publisher's SDK.
enum class EventType_Zarvo : std::int32_t {
    MAIN_SCREEN = 0,
    START_STAGE_1 = 1,
    TUTORIAL_1_IN_STAGE_1 = 2,
    TUTORIAL_2_IN_STAGE_1 = 3,
    START_STAGE = 4,
    FINISH_STAGE = 5,
    STAGE = 6,
    DISCONNECT = 7,
    ONLINE = 8,
    REVIVE = 9,
    CANCELING_A_REVIVE = 10,
    VIEWING_REWARDED_ADS = 11,
    VIEWING_INTERSTITIAL_ADS = 12,
    SKIPPING_ADS = 13,
    FREE_COINS = 14,
    LOGIN = 15,
    NORMAL_SKIN_PURCHASE = 16,
    SPECIAL_SKIN_PURCHASE = 17,
};

}  // namespace moonhop
