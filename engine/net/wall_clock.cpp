/*
 * Gives UTC time cut to whole milliseconds and the local zone's offset, preferring whichever value
 * has been fixed.
 */
#include "engine/net/wall_clock.h"

#include <ctime>

namespace engine {

WallClock::Instant WallClock::UtcNow() {
    if (fixedNow) return *fixedNow;
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds WallClock::LocalOffset() {
    if (fixedOffset) return *fixedOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC: 3600 for UTC+1.
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
