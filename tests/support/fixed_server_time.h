#pragma once
// Server time for scene tests: no endpoint, and a device clock held at one instant in UTC, so
// the device clock stands in for the server and every stamp is known. Undone when it goes.
#include <chrono>

#include "engine/net/wall_clock.h"
#include "progression/server_time/server_timer.h"

namespace moonhop::testing {

class FixedServerTime {
public:
    explicit FixedServerTime(int unixSeconds) {
        engine::WallClock::SetLocalOffset(std::chrono::seconds(0));
        engine::WallClock::SetUtcNow(engine::WallClock::Instant{std::chrono::seconds(unixSeconds)});
        ServerTimer::Reset();
        ServerTimer::SetUrl("");
    }
    ~FixedServerTime() {
        ServerTimer::Reset();
        ServerTimer::SetUrl("");
        engine::WallClock::SetUtcNow(std::nullopt);
        engine::WallClock::SetLocalOffset(std::nullopt);
    }
    FixedServerTime(const FixedServerTime&) = delete;
    FixedServerTime& operator=(const FixedServerTime&) = delete;
};

}  // namespace moonhop::testing
