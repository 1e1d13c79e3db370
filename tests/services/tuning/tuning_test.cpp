// The tuning file the game ships holds the values the code was tuned with, so a build without
// one (a test, a tool) plays the same game as the binary.
#include "services/tuning/tuning.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace moonhop {
namespace {

TEST(Tuning, TheShippedFileHoldsTheBuiltInValues) {
    std::string error;
    std::optional<Tuning> shipped =
        LoadTuningFile(std::string(MOONHOP_SOURCE_DIR) + "/assets/tuning/tuning.json", &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_TRUE(*shipped == Tuning{})
        << "assets/tuning/tuning.json and the defaults in services/tuning/tuning.h differ";
}

TEST(Tuning, AKeyOfTheWrongRangeOrShapeIsNamed) {
    nlohmann::json doc = nlohmann::json::parse(R"({"stage_clear_jewels": 3, "daily_mission_jewels": 5,
        "daily_reward": [], "wheel": [], "shop": {}, "course": {}, "frog": {}})");
    std::string error;
    EXPECT_FALSE(ParseTuning(doc, &error));
    EXPECT_EQ(error, "daily_reward: expected a list of 7 entries");
    // Past what a float holds, a size would reach the physics as infinity.
    doc = nlohmann::json::parse(std::ifstream(std::string(MOONHOP_SOURCE_DIR) + "/assets/tuning/tuning.json"));
    doc["course"]["side_wall_size"]["height"] = 1e39;
    EXPECT_FALSE(ParseTuning(doc, &error));
    EXPECT_EQ(error, "course.side_wall_size.height: too large a number");
    doc = nlohmann::json::parse(R"([1, 2])");
    EXPECT_FALSE(ParseTuning(doc, &error));
    EXPECT_EQ(error, "the document: expected an object");
}

}  // namespace
}  // namespace moonhop
