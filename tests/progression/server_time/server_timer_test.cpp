/*
 * Drives the server clock through its whole cycle: a coroutine started on a host component fetches
 * the time, frames are stepped until it ends, and the snapshot is then read back as a date, a
 * stamp or a day check. Replies come from a local TimeServer or from a faked device clock.
 * ServerTimer and WallClock hold their state statically, so the fixture resets them around each
 * test. What cannot be read from ServerTimer, such as the source of a time or the number of
 * fetches started, is checked in the captured trace.
 */
#include "progression/server_time/server_timer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "engine/net/wall_clock.h"
#include "support/time_server.h"

namespace moonhop {
namespace {

using namespace std::chrono_literals;
using testing::TimeServer;

constexpr int STAMP_UTC = 1797981005;  // 2026-12-22T23:10:05Z as seconds since 1970 UTC

// The fetch is a coroutine and needs a component to run on; this one adds nothing of its own, so
// destroying it affects only the routines it owns.
class Host : public engine::Component {};

class ServerTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a zero offset local time equals UTC, which is why the tests can compare stamps with
        // STAMP_UTC directly. The Tokyo test lifts this on purpose.
        engine::WallClock::SetLocalOffset(0s);
        ServerTimer::Reset();
        ServerTimer::SetUrl("");
        host = &engine::GameObject::Create("Host").AddComponent<Host>();
        engine::trace::SetCapture(&trace);
    }
    void TearDown() override {
        // The capture points at a member of the fixture, so it is detached before that string is
        // destroyed.
        engine::trace::SetCapture(nullptr);
        ServerTimer::Reset();
        ServerTimer::SetUrl("");
        engine::WallClock::SetLocalOffset(std::nullopt);
        engine::WallClock::SetUtcNow(std::nullopt);
    }

    /// Runs frames of `frameSeconds` real time (each after a short real pause, so the
    /// network gets on) until the fetch is over.
    void Fetch(double frameSeconds = 1.0 / 60.0) {
        host->StartRoutine(ServerTimer::UpdateServerTime());
        // At the default step 2000 frames are about 33 seconds of engine time, enough to outlast
        // the 30 second grace of a failed connection. The assertion below leaves only this helper,
        // not the calling test, so callers check the validated state themselves.
        for (int i = 0; i < 2000 && ServerTimer::IsUpdating(); ++i) Frame(frameSeconds);
        ASSERT_FALSE(ServerTimer::IsUpdating());
    }
    void Frame(double seconds) {
        // The engine's clock advances by the given seconds, but the socket works in real time;
        // without the sleep the frames could run out before a reply arrives.
        std::this_thread::sleep_for(2ms);
        engine.Frame(seconds);
    }
    int Stamp() {
        DateTime now;
        EXPECT_TRUE(ServerTimer::TryGetServerTime(now, false));
        return ServerTimer::ConvertDateTimeIntoTimeStamp(now);
    }

    engine::Engine engine;
    Host* host = nullptr;
    std::string trace;
};

TEST_F(ServerTimerTest, AServerReplyInEitherFormatValidatesTheTime) {
    for (const char* format : {"iso", "http-date"}) {
        TimeServer server({"--time", "2026-12-22T23:10:05Z", "--format", format});
        ASSERT_TRUE(server.Ok());
        ServerTimer::SetUrl(server.Url());
        Fetch();
        ASSERT_TRUE(ServerTimer::IsServerTimeValidated()) << format << "\n" << trace;
        EXPECT_EQ(Stamp(), STAMP_UTC) << format;
    }
    EXPECT_NE(
        trace.find(R"("ev":"time","phase":"result","ok":true,"value":"2026-12-22T23:10:05.000","source":"server")"),
        std::string::npos)
        << trace;
}

TEST_F(ServerTimerTest, AnErrorStatusOrGarbageLeavesTheTimeNotValidated) {
    // Each entry is the argument list of one server, and its last argument labels a failure. No
    // round ever validates the time, so nothing has to be reset between them.
    const std::vector<std::string> replies[] = {
        {"--time", "2026-12-22T23:10:05Z", "--status", "500"},  // a date in the body of an error page
        {"--status", "404"},
        {"--garbage"},
    };
    for (const auto& args : replies) {
        TimeServer server(args);
        ASSERT_TRUE(server.Ok());
        ServerTimer::SetUrl(server.Url());
        Fetch();
        EXPECT_FALSE(ServerTimer::IsServerTimeValidated()) << args.back();
        DateTime time;
        EXPECT_FALSE(ServerTimer::TryGetServerTime(time, false));
        EXPECT_EQ(time, ServerTimer::ZERO_DATE);
        int remaining = 0;
        EXPECT_FALSE(ServerTimer::IsOneDayElapsedSince(0, remaining));
        // -1 stands for "unknown", distinct from 0, which means the day is over.
        EXPECT_EQ(remaining, -1);
    }
}

TEST_F(ServerTimerTest, AClosedPortFailsOnlyAfterThirtySecondsOfRealTime) {
    ServerTimer::SetUrl(TimeServer::ClosedUrl());
    host->StartRoutine(ServerTimer::UpdateServerTime());
    while (engine.Clock().realTime < 0.2) Frame(0.005);  // a refused connection is seen at once
    engine::Time::SetTimeScale(0);                       // the grace runs on real time, paused game or not
    // The refusal came at some point in the first 0.2 seconds, so 29 seconds from here is at most
    // about 29.2 into the grace and still inside it. The three further one-second frames then
    // carry the clock past 30.
    double failedBy = engine.Clock().realTime;
    while (engine.Clock().realTime < failedBy + 29) Frame(1);
    EXPECT_TRUE(ServerTimer::IsUpdating()) << "given up before the grace was over";
    EXPECT_EQ(trace.find(R"("phase":"result")"), std::string::npos);
    for (int i = 0; i < 3; ++i) Frame(1);
    EXPECT_FALSE(ServerTimer::IsUpdating());
    EXPECT_FALSE(ServerTimer::IsServerTimeValidated());
    EXPECT_NE(trace.find(R"("phase":"result","ok":false)"), std::string::npos) << trace;
}

TEST_F(ServerTimerTest, ASecondFetchDuringOneIsIgnored) {
    // The delay keeps the first reply pending while the second routine is started.
    TimeServer server({"--time", "2026-12-22T23:10:05Z", "--delay", "200"});
    ASSERT_TRUE(server.Ok());
    ServerTimer::SetUrl(server.Url());
    host->StartRoutine(ServerTimer::UpdateServerTime());
    Frame(0.016);
    auto second = host->StartRoutine(ServerTimer::UpdateServerTime());
    EXPECT_FALSE(host->IsRunning(second)) << "the second request must end at once";
    for (int i = 0; i < 2000 && ServerTimer::IsUpdating(); ++i) Frame(0.016);
    EXPECT_TRUE(ServerTimer::IsServerTimeValidated());
    size_t starts = 0;
    // The search resumes one character past each hit, so it counts every start event; a second one
    // would mean the ignored request had gone out after all.
    for (size_t at = trace.find(R"("phase":"start")"); at != std::string::npos;
         at = trace.find(R"("phase":"start")", at + 1)) {
        ++starts;
    }
    EXPECT_EQ(starts, 1u);
}

TEST_F(ServerTimerTest, AFetchStoppedWithItsOwnerLetsTheNextOneRun) {
    TimeServer server({"--delay", "200"});
    ASSERT_TRUE(server.Ok());
    ServerTimer::SetUrl(server.Url());
    host->StartRoutine(ServerTimer::UpdateServerTime());
    Frame(0.016);
    // The coroutine dies with its object and never reaches its normal end, yet the updating flag
    // must still be released, or later fetches would be ignored as duplicates.
    engine::Destroy(&host->Object());
    Frame(0.016);
    EXPECT_FALSE(ServerTimer::IsUpdating());
    // The old pointer refers to a destroyed component, and Fetch starts its routine on host, so a
    // new one is needed first.
    host = &engine::GameObject::Create("Host2").AddComponent<Host>();
    Fetch();
    EXPECT_TRUE(ServerTimer::IsServerTimeValidated());
}

TEST_F(ServerTimerTest, TheStampOfOneSnapshotIsTheSameOnEveryCall) {
    engine::WallClock::SetUtcNow(engine::WallClock::Instant{std::chrono::seconds(STAMP_UTC)});
    Fetch();
    ASSERT_TRUE(ServerTimer::IsServerTimeValidated());
    EXPECT_NE(trace.find(R"("source":"device")"), std::string::npos) << "no endpoint: the device clock, said so";
    int first = Stamp();
    engine::WallClock::SetUtcNow(engine::WallClock::Instant{std::chrono::seconds(STAMP_UTC + 500)});
    for (int i = 0; i < 10; ++i) Frame(1);
    EXPECT_EQ(Stamp(), first) << "the time is a snapshot until the next fetch";
    EXPECT_EQ(first, STAMP_UTC);
}

// Stored stamps count from 1970-01-01 00:00 read as local time, to the server time read as
// local time: east of Greenwich that is twice the zone's offset past the plain UTC count.
TEST_F(ServerTimerTest, StampsKeepTheirOriginUnderAZoneOtherThanUtc) {
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards previous
    // is only tested for null, to tell a variable that was absent from one to put back.
    std::string saved = previous ? previous : "";
    setenv("TZ", "Asia/Tokyo", 1);
    // The C library rereads TZ only when told to, here and again after the restore.
    tzset();
    engine::WallClock::SetLocalOffset(std::nullopt);  // the device's own zone
    ServerTimer::Reset();
    EXPECT_EQ(engine::WallClock::LocalOffset(), 9h);
    auto parsed = ServerTimer::Parse("2026-12-22T23:10:05Z");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(date::format("%F %T", *parsed), "2026-12-23 08:10:05.000") << "a zoned reply becomes local time";
    // Nine hours come from the shifted date and nine from the shifted origin: 1797981005 + 64800 =
    // 1798045805.
    EXPECT_EQ(ServerTimer::ConvertDateTimeIntoTimeStamp(*parsed), STAMP_UTC + 2 * 9 * 3600);
    EXPECT_EQ(ServerTimer::ConvertDateTimeIntoTimeStamp(ServerTimer::ZERO_DATE), INT32_MIN) << "saturated";
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(ServerTimerTest, ParsesOnlyDates) {
    struct Case {
        const char* text;
        const char* local;  // empty: not a date
    };
    // The fixture's zero offset makes a text without a zone read the same as one in UTC. With
    // +02:00 two hours come off, so 23:10:05 becomes 21:10:05. Surrounding whitespace is accepted,
    // while any other trailing text rejects the whole reply.
    const Case cases[] = {
        {"2026-12-22T23:10:05Z", "2026-12-22 23:10:05.000"},
        {" 2026-12-22T23:10:05.250Z\n", "2026-12-22 23:10:05.250"},
        {"2026-12-22T23:10:05+02:00", "2026-12-22 21:10:05.000"},
        {"Tue, 22 Dec 2026 23:10:05 GMT", "2026-12-22 23:10:05.000"},
        {"2026-12-22T23:10:05", "2026-12-22 23:10:05.000"},
        {"", ""},
        {"<html>Service Unavailable</html>", ""},
        {"2026-12-22T23:10:05Z trailing", ""},
        {"2026-13-40T23:10:05Z", ""},
    };
    for (const auto& c : cases) {
        auto parsed = ServerTimer::Parse(c.text);
        EXPECT_EQ(parsed ? date::format("%F %T", *parsed) : std::string(), c.local) << c.text;
    }
}

TEST_F(ServerTimerTest, TheDayRule) {
    int remaining = 0;
    EXPECT_FALSE(ServerTimer::IsOneDayElapsedSince(0, remaining)) << "before any fetch";
    EXPECT_EQ(remaining, -1);
    engine::WallClock::SetUtcNow(engine::WallClock::Instant{std::chrono::seconds(STAMP_UTC)});
    Fetch();
    struct Case {
        int lastTime;
        bool elapsed;
        int remaining;
    };
    // The remainder is 86400 minus the seconds since the stamp, never below 0. After 86399 seconds
    // 1 is left, after 90000 it stays 0, and the day counts from exactly 86400.
    const Case cases[] = {
        {STAMP_UTC - 86400, true, 0},
        {STAMP_UTC - 86399, false, 1},
        {STAMP_UTC - 90000, true, 0},
        {STAMP_UTC, false, 86400},
        {STAMP_UTC + 100, false, 86500},  // a stamp from the future is shown as it is
        {-1, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerTimer::IsOneDayElapsedSince(c.lastTime, remaining), c.elapsed) << c.lastTime;
        EXPECT_EQ(remaining, c.remaining) << c.lastTime;
    }
}

// A device clock put back before the last stored stamp (by hand, or a flat battery's 1970)
// grants nothing, however far back: the 32-bit difference of the two would wrap into a day.
TEST_F(ServerTimerTest, ADeviceClockBehindTheLastStampNeverCountsADay) {
    const int lastTime = 1800000000;  // 2027
    // For the last clock the difference is -400000000 - 1800000000 = -2200000000, which does not
    // fit 32 bits; wrapped, it would be 2094967296 and look like far more than a day.
    for (int deviceClock : {lastTime - 10, lastTime - 2000000000, -400000000}) {
        ServerTimer::Reset();
        engine::WallClock::SetUtcNow(engine::WallClock::Instant{std::chrono::seconds(deviceClock)});
        Fetch();
        // Cleared after the fetch, so the clock_behind event found below must come from this
        // round's query and not from an earlier round.
        trace.clear();
        int remaining = 0;
        EXPECT_FALSE(ServerTimer::IsOneDayElapsedSince(lastTime, remaining)) << deviceClock;
        EXPECT_GT(remaining, 0) << deviceClock;
        EXPECT_NE(trace.find(R"("ev":"time","phase":"clock_behind")"), std::string::npos) << deviceClock << trace;
    }
}

}  // namespace
}  // namespace moonhop
