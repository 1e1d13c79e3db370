#pragma once
#include <date/date.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace moonhop {

/// A calendar date and time with no zone attached; the stamp arithmetic works on these
/// calendar values alone.
using DateTime = date::local_time<std::chrono::milliseconds>;

/// The time the daily reward and the ad limit trust, fetched from a time endpoint so that a
/// moved device clock fools neither. The fetched time is a snapshot: every caller sees the
/// same value until the next fetch. Without an endpoint configured the device clock stands
/// in (a desktop player who hosts nothing still gets the daily reward).
class ServerTimer {
public:
    static constexpr float TIMEOUT = 30;  // unscaled seconds a failed request is given
    static constexpr int ONE_DAY = 86400;
    /// The earliest representable date: the stored time when none is known.
    static constexpr DateTime ZERO_DATE{date::local_days{date::year{1} / 1 / 1}};

    /// The endpoint; empty means the device clock.
    static void SetUrl(std::string value) { url = std::move(value); }
    static const std::string& Url() { return url; }

    /// Fetches the time. A call while a fetch is under way ends at once.
    static engine::Routine UpdateServerTime();
    static bool IsServerTimeValidated() { return m_IsServerTimeValidated; }
    static bool IsUpdating() { return m_IsUpdating; }
    static bool TryGetServerTime(DateTime& serverTime, bool isLocalTime);
    /// Whole seconds from the stamp origin to `dtNow`, truncated towards zero and saturated.
    static int ConvertDateTimeIntoTimeStamp(DateTime dtNow);
    static bool IsOneDayElapsedSince(int lastTime, int& remainingTimeInSecond);

    /// A reply body read as a date-time: ISO 8601 (with `Z` or an offset, or none) or an
    /// HTTP-date. A zoned text becomes device-local time; none when the text is no date.
    static std::optional<DateTime> Parse(std::string_view text);
    /// 1970-01-01 00:00 read as local time and converted to UTC, as a calendar value.
    static DateTime EpochTime();
    /// Takes the device's UTC offset again (once at start; tests move the zone).
    static void ReadLocalOffset();
    /// Back to the state of a fresh start (tests).
    static void Reset();

private:
    static void Finish(std::optional<DateTime> time, const char* source, const std::string& failure);

    static inline bool m_IsUpdating = false;
    static inline bool m_IsServerTimeValidated = false;
    /// The time came from the device's own clock (no endpoint), which the player can set back.
    static inline bool fromDeviceClock = false;
    static inline DateTime m_ServerTime = ZERO_DATE;
    static inline std::chrono::seconds LOCALTIME_OFFSET{0};
    static inline bool offsetRead = false;
    static inline std::string url;
};

}  // namespace moonhop
