#include "progression/server_time/server_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/net/http_get.h"
#include "engine/net/wall_clock.h"

namespace moonhop {

namespace {
using std::chrono::milliseconds;
using SysMs = std::chrono::sys_time<milliseconds>;

engine::HttpGet& Request() {
    static engine::HttpGet request;
    return request;
}

// Which fetch is the current one: a fetch stopped with the component that ran it must not
// leave the guard up for good, nor end a later fetch when its frame is finally destroyed.
uint64_t currentFetch = 0;

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    // Blank text has to leave here, since substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

template <class TimePoint>
bool ParseAs(std::string_view text, const char* format, TimePoint& out) {
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());  // culture-invariant: English month and day names
    in >> date::parse(format, out);
    // The whole text must be used up. Otherwise the format without a zone would accept
    // `2024-05-01T10:00:00Z` and drop its `Z`.
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

std::string Iso(DateTime time) { return date::format("%FT%T", time); }
}  // namespace

void ServerTimer::ReadLocalOffset() {
    LOCALTIME_OFFSET = engine::WallClock::LocalOffset();
    offsetRead = true;
}

void ServerTimer::Reset() {
    ++currentFetch;
    Request().Cancel();
    m_IsUpdating = false;
    m_IsServerTimeValidated = false;
    fromDeviceClock = false;
    m_ServerTime = ZERO_DATE;
    offsetRead = false;
}

DateTime ServerTimer::EpochTime() {
    if (!offsetRead) ReadLocalOffset();
    // With a device offset of +2 hours the origin is 1969-12-31 22:00.
    return DateTime{date::local_days{date::year{1970} / 1 / 1}} - LOCALTIME_OFFSET;
}

std::optional<DateTime> ServerTimer::Parse(std::string_view body) {
    if (!offsetRead) ReadLocalOffset();
    std::string_view text = Trim(body);
    // On a device at +1 hour, `2024-05-01T10:00:00+02:00` is parsed as 08:00 UTC and returned as
    // 09:00.
    auto toLocal = [](SysMs utc) { return DateTime{utc.time_since_epoch()} + LOCALTIME_OFFSET; };
    SysMs utc;
    if (ParseAs(text, "%Y-%m-%dT%H:%M:%SZ", utc)) return toLocal(utc);
    if (ParseAs(text, "%Y-%m-%dT%H:%M:%S%Ez", utc)) return toLocal(utc);
    if (ParseAs(text, "%a, %d %b %Y %H:%M:%S GMT", utc)) return toLocal(utc);
    DateTime plain;
    if (ParseAs(text, "%Y-%m-%dT%H:%M:%S", plain)) return plain;  // no zone: taken as it stands
    return std::nullopt;
}

void ServerTimer::Finish(std::optional<DateTime> time, const char* source, const std::string& failure) {
    m_ServerTime = time.value_or(ZERO_DATE);
    m_IsServerTimeValidated = time.has_value();
    fromDeviceClock = time.has_value() && std::string_view(source) == "device";
    if (time) {
        engine::trace::Emit("time", {{"phase", "result"}, {"ok", true}, {"value", Iso(*time)}, {"source", source}});
    } else {
        engine::trace::Emit("time", {{"phase", "result"}, {"ok", false}, {"error", failure}, {"source", source}});
    }
}

engine::Routine ServerTimer::UpdateServerTime() {
    if (m_IsUpdating) co_return;
    m_IsUpdating = true;
    // Lowered at the start, so readers get no answer during a fetch even if an earlier one
    // succeeded.
    m_IsServerTimeValidated = false;
    const uint64_t fetch = ++currentFetch;
    // The destructor runs when the coroutine frame goes, whether the routine reached its end or
    // was destroyed at one of its waits.
    struct Guard {
        uint64_t fetch;
        ~Guard() {
            if (fetch != currentFetch) return;
            Request().Cancel();
            m_IsUpdating = false;
        }
    } guard{fetch};
    if (!offsetRead) ReadLocalOffset();

    if (url.empty()) {
        engine::trace::Emit("time", {{"phase", "start"}, {"source", "device"}});
        auto utc = engine::WallClock::UtcNow();
        Finish(DateTime{utc.time_since_epoch()} + LOCALTIME_OFFSET, "device", "");
    } else {
        engine::trace::Emit("time", {{"phase", "start"}, {"source", "server"}, {"url", url}});
        Request().Start(url);
        co_await engine::WaitUntil([] { return Request().Poll(); });
        const engine::HttpGet::Result result = Request().GetResult();
        // The failure is reported only after the grace has passed, so IsUpdating stays true until
        // then and further calls end at once.
        if (result.networkError) {
            // The request is given its grace on real time, which runs while the game is paused.
            const double failedAt = engine::Time::RealNow();
            while (engine::Time::RealNow() - failedAt <= TIMEOUT) co_await engine::EndOfFrame();
            Finish(std::nullopt, "server", result.error);
        } else if (result.status >= 400) {
            // An error page is not a time: no caller may count days from the zero date.
            Finish(std::nullopt, "server", "HTTP status " + std::to_string(result.status));
        } else {
            std::optional<DateTime> time = Parse(result.body);
            Finish(time, "server", time ? "" : "the reply is not a date");
        }
    }
    // The result can be read one frame before IsUpdating drops. Reset may run during this wait, so
    // the number is compared again before the flag is touched.
    co_await engine::EndOfFrame();
    if (fetch == currentFetch) m_IsUpdating = false;
}

bool ServerTimer::TryGetServerTime(DateTime& serverTime, bool isLocalTime) {
    if (!m_IsServerTimeValidated) {
        serverTime = ZERO_DATE;
        return false;
    }
    serverTime = isLocalTime ? m_ServerTime + LOCALTIME_OFFSET : m_ServerTime;
    return true;
}

int ServerTimer::ConvertDateTimeIntoTimeStamp(DateTime dtNow) {
    double seconds = std::chrono::duration<double>(dtNow - EpochTime()).count();
    seconds = std::trunc(seconds);
    // The difference is held in a double because it can exceed 32 bits: the zero date lies about
    // 62 billion seconds before the origin and yields the int32 minimum.
    if (seconds >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (seconds <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(seconds);
}

bool ServerTimer::IsOneDayElapsedSince(int lastTime, int& remainingTimeInSecond) {
    if (!m_IsServerTimeValidated) {
        remainingTimeInSecond = -1;
        return false;
    }
    const int now = ConvertDateTimeIntoTimeStamp(m_ServerTime);
    if (fromDeviceClock && now < lastTime) {
        // The player's own clock, put back before the last stamp: no day is counted, however
        // far back (the wrapping difference below would make a far-back clock a day ahead).
        const int64_t ahead = int64_t{lastTime} - now + ONE_DAY;
        remainingTimeInSecond = static_cast<int>(std::min<int64_t>(ahead, std::numeric_limits<int32_t>::max()));
        engine::trace::Emit("time", {{"phase", "clock_behind"}, {"now", now}, {"last", lastTime}, {"granted", false}});
        return false;
    }
    // 32-bit arithmetic that wraps, as the stored stamps were always compared.
    auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(lastTime));
    if (elapsed < ONE_DAY) {
        remainingTimeInSecond = static_cast<int32_t>(static_cast<uint32_t>(ONE_DAY) - static_cast<uint32_t>(elapsed));
        return false;
    }
    remainingTimeInSecond = 0;
    return true;
}

}  // namespace moonhop
