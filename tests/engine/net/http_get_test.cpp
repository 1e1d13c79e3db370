/*
 * Runs HttpGet against a small test server whose arguments choose its reply, delay or silence. The
 * order is Start, then Poll once a frame until it returns true, then GetResult. A failed transfer
 * is reported through networkError in the result, while an HTTP error status still counts as a
 * reply.
 */
#include "engine/net/http_get.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/time_server.h"

namespace {

using engine::HttpGet;
using moonhop::testing::TimeServer;

// Polls as a frame loop would, a frame every 5 ms, for at most `frames` frames.
bool PollFrames(HttpGet& get, int frames, int* used = nullptr) {
    // The count stored is the number of polls that came back unfinished, so 0 means the first poll
    // was enough; on giving up it is left untouched. With 5 ms sleeps, 1000 frames wait at least 5
    // seconds.
    for (int i = 0; i < frames; ++i) {
        if (get.Poll()) {
            if (used) *used = i;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(HttpGet, ReadsTheBodyAndTheStatusOfAReply) {
    struct Case {
        std::vector<std::string> args;
        long status;
        std::string body;
    };
    // The 503 case expects its body and no network error: the caller judges the status itself.
    const Case cases[] = {
        {{"--time", "2026-12-22T23:10:05Z"}, 200, "2026-12-22T23:10:05Z"},
        {{"--time", "2026-12-22T23:10:05Z", "--status", "503"}, 503, "2026-12-22T23:10:05Z"},
        {{"--garbage"}, 200, "the moon is made of cheese"},
    };
    for (const auto& c : cases) {
        TimeServer server(c.args);
        ASSERT_TRUE(server.Ok());
        HttpGet get;
        get.Start(server.Url());
        ASSERT_TRUE(PollFrames(get, 1000));
        EXPECT_FALSE(get.GetResult().networkError) << get.GetResult().error;
        EXPECT_EQ(get.GetResult().status, c.status);
        EXPECT_EQ(get.GetResult().body, c.body);
        EXPECT_FALSE(get.InProgress());
    }
}

TEST(HttpGet, ASlowServerNeverHoldsAPoll) {
    TimeServer server({"--delay", "300"});
    ASSERT_TRUE(server.Ok());
    HttpGet get;
    get.Start(server.Url());
    // The server holds its reply for 300 ms, so a true here would mean that Poll had blocked.
    EXPECT_FALSE(get.Poll()) << "a poll waited for the reply";
    int frames = 0;
    ASSERT_TRUE(PollFrames(get, 2000, &frames));
    // 300 ms is about 60 frames of 5 ms; asking for just over 10 leaves room for sleeps that run
    // long.
    EXPECT_GT(frames, 10) << "the reply came only after the delay, over many frames";
    EXPECT_EQ(get.GetResult().status, 200);
}

TEST(HttpGet, WithAPollWaitAReplyLandsWithinAFewFramesThatTakeNoTime) {
    // A headless frame loop polls with no pause between frames: without the wait, a hundred
    // polls are over long before a server process has answered.
    TimeServer server({"--time", "2026-12-22T23:10:05Z"});
    ASSERT_TRUE(server.Ok());
    // The wait is static and so shared by every HttpGet. At up to 50 ms a poll, 100 polls give the
    // server about 5 seconds.
    HttpGet::SetPollWaitMs(50);
    HttpGet get;
    get.Start(server.Url());
    bool done = false;
    for (int poll = 0; poll < 100 && !done; ++poll) done = get.Poll();
    // Reset before the ASSERT, which could leave the test early and pass the wait on to later
    // tests.
    HttpGet::SetPollWaitMs(0);
    ASSERT_TRUE(done);
    EXPECT_EQ(get.GetResult().body, "2026-12-22T23:10:05Z");
}

TEST(HttpGet, NoReplyIsANetworkError) {
    HttpGet closed;
    closed.Start(TimeServer::ClosedUrl());
    ASSERT_TRUE(PollFrames(closed, 1000));
    EXPECT_TRUE(closed.GetResult().networkError);
    EXPECT_FALSE(closed.GetResult().error.empty());

    TimeServer silent({"--no-reply"});
    ASSERT_TRUE(silent.Ok());
    HttpGet hanging;
    // The total limit of 300 ms is shorter than the connect limit of 500 ms, so it is the one that
    // ends this request.
    hanging.Start(silent.Url(), {.connectTimeoutMs = 500, .totalTimeoutMs = 300, .maxBodyBytes = 4096});
    ASSERT_TRUE(PollFrames(hanging, 1000));
    EXPECT_TRUE(hanging.GetResult().networkError) << "the total timeout ends a server that never answers";
}

TEST(HttpGet, ALongBodyAndOtherSchemesAreRefused) {
    TimeServer server({"--garbage"});
    ASSERT_TRUE(server.Ok());
    HttpGet get;
    // The reply is 26 characters against a limit of 8. It must fail with an empty body, not hand
    // over the first 8 characters.
    get.Start(server.Url(), {.connectTimeoutMs = 5000, .totalTimeoutMs = 10000, .maxBodyBytes = 8});
    ASSERT_TRUE(PollFrames(get, 1000));
    EXPECT_TRUE(get.GetResult().networkError);
    EXPECT_TRUE(get.GetResult().body.empty());

    HttpGet file;
    file.Start("file:///etc/hostname");
    ASSERT_TRUE(PollFrames(file, 100));
    EXPECT_TRUE(file.GetResult().networkError);
    EXPECT_TRUE(file.GetResult().body.empty()) << "a local file must never be read as a reply";
}

TEST(HttpGet, CancelDropsTheRequestUnderWay) {
    TimeServer server({"--delay", "200"});
    ASSERT_TRUE(server.Ok());
    HttpGet get;
    get.Start(server.Url());
    EXPECT_TRUE(get.InProgress());
    get.Cancel();
    EXPECT_FALSE(get.InProgress());
    // With nothing under way Poll returns true, so a loop waiting on it ends after a cancel.
    EXPECT_TRUE(get.Poll());
}

}  // namespace
