// The daily reward across launches of the real binary, with a real time server on 127.0.0.1
// and one data folder: the server's clock alone moves the ladder.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/time_server.h"

namespace {

using moonhop::testing::ReadFile;
using moonhop::testing::RunCommand;
using moonhop::testing::ShellQuote;
using moonhop::testing::TempDir;
using moonhop::testing::TimeServer;
using moonhop::testing::WriteFile;

constexpr const char* DAY_ONE = "2026-12-22T23:10:05Z";
constexpr int DAY_ONE_STAMP = 1797981005;  // the zone is UTC in the test environment
constexpr int HOUR = 3600;
// Headless frames run as fast as the machine goes while the time fetch takes real time: a run that
// must see the server's answer lasts long enough for it on a loaded machine too.
constexpr const char* WAIT_FOR_TIME = "--frames 2400";

class DailyRewardBinary : public ::testing::Test {
protected:
    /// One launch with the server answering DAY_ONE + `offsetSeconds`; returns the trace.
    std::string Launch(long offsetSeconds, const std::string& extra) {
        TimeServer server({"--time", DAY_ONE, "--offset", std::to_string(offsetSeconds)});
        EXPECT_TRUE(server.Ok());
        auto trace = dir / "trace.jsonl";
        auto r = RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") + " --headless --seed 1 --data-dir " +
                                ShellQuote(data.string()) + " --time-url " + server.Url() + " --trace " +
                                ShellQuote(trace.string()) + " " + extra,
                            dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(trace);
    }
    nlohmann::json Progress() {
        auto r = RunCommand(Tool() + " dump " + ShellQuote((data / "playerData.save").string()), dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
    void WriteProgress(const nlohmann::json& progress) {
        WriteFile(dir / "p.json", progress.dump());
        auto r = RunCommand(Tool() + " write " + ShellQuote((dir / "p.json").string()) + " " +
                                ShellQuote((data / "playerData.save").string()),
                            dir.Path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    static std::string Tool() { return ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop-save"); }
    static bool Has(const std::string& trace, const std::string& text) { return trace.find(text) != std::string::npos; }

    TempDir dir;
    std::filesystem::path data = dir / "data";
};

TEST_F(DailyRewardBinary, TheLadderMovesOnlyWithTheServersDays) {
    // First launch: day 1, collected by the built-in player.
    std::string first = Launch(0, "--autoplay --frames 900");
    EXPECT_TRUE(
        Has(first, R"("ev":"time","phase":"result","ok":true,"value":"2026-12-22T23:10:05.000","source":"server")"))
        << first;
    EXPECT_TRUE(Has(first, R"("ev":"daily","phase":"offer","day":1,"offered":true)")) << first;
    EXPECT_TRUE(Has(first, R"("phase":"collect","day":1,"reward":"coins","count":50)"));
    auto progress = Progress();
    EXPECT_EQ(progress["dailyRewardGrantedCount"], 1);
    EXPECT_EQ(progress["dailyRewardLastTime"], DAY_ONE_STAMP);
    // The reward, and whatever the built-in player picked up on the climb it was in at quit.
    EXPECT_GE(progress["currCoin"].get<int>(), 50);

    // 23 hours later by the server (whatever the device clock says): a countdown of one hour.
    std::string early = Launch(23 * HOUR, WAIT_FOR_TIME);
    EXPECT_TRUE(Has(early, R"("phase":"offer","day":2,"offered":false)")) << early;
    EXPECT_TRUE(Has(early, R"("phase":"countdown","remaining":3600)")) << early;

    // A full day later: day 2.
    std::string due = Launch(24 * HOUR, "--autoplay --frames 900");
    EXPECT_TRUE(Has(due, R"("phase":"collect","day":2,"reward":"jewels","count":30)")) << due;

    // Day 3 gives a normal skin through the carousel's random grant, on the skin screen.
    std::string skin = Launch(48 * HOUR, "--autoplay --frames 900");
    EXPECT_TRUE(Has(skin, R"("phase":"collect","day":3,"reward":"skin")")) << skin;
    EXPECT_TRUE(Has(skin.substr(skin.find(R"("phase":"collect","day":3)")), R"("ev":"ui","value":"SKIN")")) << skin;
    EXPECT_EQ(Progress()["dailyRewardGrantedCount"], 3);
}

TEST_F(DailyRewardBinary, AStoredMinusOneIsReplacedAndDaySevenNeverShows) {
    moonhop::testing::MarkLaunchedBefore(data);
    auto progress = nlohmann::json::parse(
        R"({"currStage":2,"currCoin":50,"currJewel":3,"currSkinData":[{"skinIdx":0,"skinName":"FrogSkin_0","hasCustomTrail":false}],)"
        R"("currPatternData":null,"dailyRewardGrantedCount":1,"dailyRewardLastTime":-1,"rewardedAdWatchCount":0,)"
        R"("rewardedAdFirstWatchTime":0,"currSkinIdx":0})");
    WriteProgress(progress);
    std::string restamp = Launch(5 * HOUR, WAIT_FOR_TIME);
    EXPECT_FALSE(Has(restamp, R"("phase":"offer")")) << restamp;
    EXPECT_EQ(Progress()["dailyRewardLastTime"], DAY_ONE_STAMP + 5 * HOUR);

    progress["dailyRewardGrantedCount"] = 7;
    progress["dailyRewardLastTime"] = DAY_ONE_STAMP;
    WriteProgress(progress);
    std::string done = Launch(30 * 24 * HOUR, WAIT_FOR_TIME);
    EXPECT_FALSE(Has(done, R"("ev":"daily")")) << done;
}

TEST_F(DailyRewardBinary, OfflineThereIsNoPopupAndTheMenuPlays) {
    std::string offline = Launch(0, "--offline --autoplay --stages 1 --frames 6000");
    EXPECT_FALSE(Has(offline, R"("ev":"daily")")) << offline;
    EXPECT_TRUE(Has(offline, R"("ev":"state","value":"STAGECLEAR")"));
}

}  // namespace
