#pragma once
#include <chrono>
#include <optional>

namespace engine {

/// The device's calendar clock: UTC now and the local zone's offset from it. Tests and
/// tools set both, so code that reads the wall clock can be checked at any date and zone.
class WallClock {
public:
    using Instant = std::chrono::sys_time<std::chrono::milliseconds>;

    static Instant UtcNow();
    /// Local now minus UTC now.
    static std::chrono::seconds LocalOffset();

    /// Fixes the clock (or, with none, lets the device's own run again).
    static void SetUtcNow(std::optional<Instant> now) { fixedNow = now; }
    static void SetLocalOffset(std::optional<std::chrono::seconds> offset) { fixedOffset = offset; }

private:
    static inline std::optional<Instant> fixedNow;
    static inline std::optional<std::chrono::seconds> fixedOffset;
};

}  // namespace engine
