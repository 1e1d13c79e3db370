// A daily mission on the real binary: the built-in player's clears complete the day's mission,
// and on the next launch a tap on the mission button collects it for 5 jewels, which are saved.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

TEST(DailyMissionBinary, ClearsCompleteTheMissionAndATapCollectsItsJewels) {
    TempDir dir;
    const auto data = dir / "data";
    MarkLaunchedBefore(data);
    ASSERT_EQ(
        WriteProgressFile(data, std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"),
        0);
    const std::string bin = std::string(MOONHOP_BIN_DIR);
    auto run = [&](const std::string& args, const char* traceName) {
        auto r = RunCommand(ShellQuote(bin + "/moonhop") + " --headless --offline --seed 1 --data-dir " +
                                ShellQuote(data.string()) + " --trace " + ShellQuote((dir / traceName).string()) + " " +
                                args,
                            dir.Path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(dir / traceName);
    };
    auto jewels = [&] {
        auto dump = RunCommand(
            ShellQuote(bin + "/moonhop-save") + " dump " + ShellQuote((data / "playerData.save").string()), dir.Path());
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        return nlohmann::json::parse(dump.out)["currJewel"].get<int>();
    };

    // Seed 1 draws a mission of three clears; twelve stages are plenty.
    std::string play = run("--autoplay --stages 12", "play.jsonl");
    ASSERT_NE(play.find(R"("ev":"mission","event":"drawn","type":2)"), std::string::npos) << play.substr(0, 2000);
    ASSERT_NE(play.find(R"("ev":"mission","event":"complete")"), std::string::npos);
    EXPECT_EQ(play.find(R"("event":"collected")"), std::string::npos) << "nothing is paid until the player collects";
    const int before = jewels();

    WriteFile(dir / "in.jsonl", "{\"frame\":150,\"tap\":\"DailyMissionButton\"}\n");
    std::string collect = run("--frames 400 --input " + ShellQuote((dir / "in.jsonl").string()), "collect.jsonl");
    EXPECT_NE(collect.find(R"("ev":"mission","event":"collected","jewels":5)"), std::string::npos) << collect;
    EXPECT_EQ(jewels(), before + 5);
}

}  // namespace
}  // namespace moonhop::testing
