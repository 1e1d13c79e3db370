// The skin shop on the real binary, driven by taps on named controls: a random purchase
// glides to a normal skin not yet owned, charges the price it showed, and the skin is still
// owned after the game has quit.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

TEST(ShopBinary, ARandomPurchaseUnlocksANormalSkinAndIsKeptAfterQuitting) {
    TempDir dir;
    auto progress = nlohmann::json::parse(
        ReadFile(std::string(MOONHOP_SOURCE_DIR) + "/tests/app/data/every_daily_reward_collected.json"));
    progress["currCoin"] = 500;
    WriteFile(dir / "progress.json", progress.dump());
    const auto data = dir / "data";
    MarkLaunchedBefore(data);
    ASSERT_EQ(WriteProgressFile(data, (dir / "progress.json").string()), 0);
    WriteFile(dir / "in.jsonl",
              "{\"frame\":150,\"tap\":\"SkinsButton\"}\n{\"frame\":230,\"tap\":\"BuyRandomButton\"}\n");
    const std::string bin = std::string(MOONHOP_BIN_DIR);
    auto r = RunCommand(ShellQuote(bin + "/moonhop") + " --headless --offline --frames 600 --data-dir " +
                            ShellQuote(data.string()) + " --input " + ShellQuote((dir / "in.jsonl").string()) +
                            " --trace " + ShellQuote((dir / "t.jsonl").string()),
                        dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string trace = ReadFile(dir / "t.jsonl");
    auto at = trace.find(R"("ev":"shop","what":"purchase")");
    ASSERT_NE(at, std::string::npos) << trace;
    auto purchase = nlohmann::json::parse(
        trace.substr(trace.rfind('\n', at) + 1, trace.find('\n', at) - trace.rfind('\n', at) - 1));
    EXPECT_EQ(purchase["price"], 50) << "one skin owned: the first random pick costs 50";
    EXPECT_EQ(purchase["currency"], "COIN");
    const int bought = purchase["skinIdx"];
    EXPECT_GT(bought, 0);
    EXPECT_LT(bought, 100) << "a normal skin";

    auto dump = RunCommand(
        ShellQuote(bin + "/moonhop-save") + " dump " + ShellQuote((data / "playerData.save").string()), dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto saved = nlohmann::json::parse(dump.out);
    EXPECT_EQ(saved["currCoin"], 450);
    ASSERT_EQ(saved["currSkinData"].size(), 2u);
    EXPECT_EQ(saved["currSkinData"][1]["skinIdx"], bought);
}

}  // namespace
}  // namespace moonhop::testing
