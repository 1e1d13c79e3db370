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
    auto progress = ReturningPlayer::EveryDailyRewardCollected();
    progress["currCoin"] = 500;
    ReturningPlayer player(progress);
    std::string trace = player.Run(
        "--offline --frames 600 --input " +
        player.Script("{\"frame\":150,\"tap\":\"SkinsButton\"}\n{\"frame\":230,\"tap\":\"BuyRandomButton\"}\n"));
    auto at = trace.find(R"("ev":"shop","what":"purchase")");
    ASSERT_NE(at, std::string::npos) << trace;
    auto purchase = nlohmann::json::parse(
        trace.substr(trace.rfind('\n', at) + 1, trace.find('\n', at) - trace.rfind('\n', at) - 1));
    EXPECT_EQ(purchase["price"], 50) << "one skin owned: the first random pick costs 50";
    EXPECT_EQ(purchase["currency"], "COIN");
    const int bought = purchase["skinIdx"];
    EXPECT_GT(bought, 0);
    EXPECT_LT(bought, 100) << "a normal skin";

    auto saved = player.SavedProgress();
    EXPECT_EQ(saved["currCoin"], 450);
    ASSERT_EQ(saved["currSkinData"].size(), 2u);
    EXPECT_EQ(saved["currSkinData"][1]["skinIdx"], bought);
}

}  // namespace
}  // namespace moonhop::testing
