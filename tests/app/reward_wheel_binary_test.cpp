// The coin offer on the real binary with the desktop ad network, driven by taps on named
// controls: short of coins for a random skin, the player watches an ad to its end, the wheel
// spins and pays its winner once, and the watch is counted toward the day's limit.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

TEST(RewardWheelBinary, AWatchedCoinAdSpinsTheWheelWhichPaysOnce) {
    ReturningPlayer player;
    // Online, so the ad network fills; the close control shows once the ad has run its length.
    std::string trace = player.Run(
        "--seed 2 --frames 1300 --input " +
        player.Script("{\"frame\":150,\"tap\":\"SkinsButton\"}\n{\"frame\":230,\"tap\":\"BuyRandomButton\"}\n"
                      "{\"frame\":310,\"tap\":\"WatchAdButton\"}\n{\"frame\":800,\"tap\":\"AdCloseButton\"}\n"));
    size_t at = 0;
    for (const char* step : {R"("ev":"ui","value":"BUYCOINS")", R"("step":"show","placement":"FreeCoins")",
                             R"("step":"complete","placement":"FreeCoins")", R"("ev":"offer","count":1)",
                             R"("ev":"roulette","phase":"spin")", R"("ev":"roulette","phase":"paid")",
                             R"("ev":"roulette","phase":"end")"}) {
        at = trace.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << trace;
    }
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t p = trace.find(text); p != std::string::npos; p = trace.find(text, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"("phase":"paid")"), 1u);

    auto paidLine = trace.substr(trace.rfind('\n', trace.find(R"("phase":"paid")")) + 1);
    auto paid = nlohmann::json::parse(paidLine.substr(0, paidLine.find('\n')));
    auto saved = player.SavedProgress();
    const int amount = paid["amount"];
    EXPECT_EQ(saved[paid["jewel"].get<bool>() ? "currJewel" : "currCoin"], amount) << "the winner, paid once and saved";
    EXPECT_EQ(saved["rewardedAdWatchCount"], 1);
    EXPECT_GT(saved["rewardedAdFirstWatchTime"].get<int>(), 0) << "the first watch is stamped";
}

}  // namespace
}  // namespace moonhop::testing
