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
    ReturningPlayer player;
    auto jewels = [&] { return player.SavedProgress()["currJewel"].get<int>(); };

    // Seed 1 draws a mission of three clears; twelve stages are plenty.
    std::string play = player.Run("--offline --seed 1 --autoplay --stages 12", "play.jsonl");
    ASSERT_NE(play.find(R"("ev":"mission","event":"drawn","type":2)"), std::string::npos) << play.substr(0, 2000);
    ASSERT_NE(play.find(R"("ev":"mission","event":"complete")"), std::string::npos);
    EXPECT_EQ(play.find(R"("event":"collected")"), std::string::npos) << "nothing is paid until the player collects";
    const int before = jewels();

    std::string collect = player.Run(
        "--offline --seed 1 --frames 400 --input " + player.Script("{\"frame\":150,\"tap\":\"DailyMissionButton\"}\n"),
        "collect.jsonl");
    EXPECT_NE(collect.find(R"("ev":"mission","event":"collected","jewels":5)"), std::string::npos) << collect;
    EXPECT_EQ(jewels(), before + 5);
}

}  // namespace
}  // namespace moonhop::testing
