#pragma once
#include <cstdint>
#include <optional>
#include <string>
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
inline constexpr int EVENT_TYPE_COUNT = 18;

/// The sign-in outcome codes the publisher's SDK reports as the text of a number. (The code
/// -1 is the SDK's "null"; the name NULL is taken by the language.)
enum class AuthorizeResult : std::int32_t { NULL_RESULT = -1, SUCCESS = 0, ERROR = 1, CANCELED = 2 };

/// One analytics call as the SDK receives it: a name and, for stage events, the stage number
/// as plain decimal text (empty: the call carries the name alone).
struct AnalyticsTrack {
    std::string_view name;
    std::string value;
};

/// What `type` sends while the game is on stage `currentStage` (1-based), or nothing when the
/// event's condition does not hold there.
std::optional<AnalyticsTrack> TrackFor(EventType_Zarvo type, int currentStage);

}  // namespace moonhop
