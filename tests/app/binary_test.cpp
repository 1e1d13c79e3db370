#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using moonhop::testing::ReadFile;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

RunResult RunMoonhop(const std::string& args) {
    std::string command = std::string(MOONHOP_BIN_DIR) + "/moonhop " + args + " 2>&1";
    RunResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(Binary, HeadlessRunExitsCleanlyAndSavesAScreenshot) {
    TempDir dir;
    auto shot = dir / "shot.png";
    auto r = RunMoonhop("--headless --frames 600 --data-dir " + (dir / "data").string() + " --screenshot " +
                        shot.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string png = ReadFile(shot);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Binary, BadFlagsAndMissingDisplayExitTwoWithOneLine) {
    const char* cases[] = {"--frames x", "--nope", "--headless --input /no/such/file"};
    for (const char* args : cases) {
        auto r = RunMoonhop(std::string("--headless ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    auto noDisplay = RunMoonhop("--frames 1 --data-dir /tmp");  // the test environment has no display
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        EXPECT_EQ(noDisplay.exitCode, 2);
        EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
    }
}

TEST(Binary, ScriptedTouchesReachTheTrace) {
    TempDir dir;
    WriteFile(dir / "in.jsonl",
              "{\"frame\":10,\"finger\":0,\"phase\":\"began\",\"x\":540,\"y\":1500}\n"
              "{\"frame\":12,\"finger\":0,\"phase\":\"moved\",\"x\":500,\"y\":1600}\n"
              "{\"frame\":14,\"finger\":0,\"phase\":\"ended\",\"x\":500,\"y\":1600}\n");
    auto r = RunMoonhop("--headless --frames 20 --data-dir " + (dir / "data").string() + " --input " +
                        (dir / "in.jsonl").string() + " --trace " + (dir / "t.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string trace = ReadFile(dir / "t.jsonl");
    EXPECT_NE(trace.find(R"({"frame":10,)"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("ev":"touch","finger":0,"phase":"began","pos":[540,1500]})"), std::string::npos);
    EXPECT_NE(trace.find(R"("phase":"moved","pos":[500,1600]})"), std::string::npos);
    EXPECT_NE(trace.find(R"({"frame":14,)"), std::string::npos);
}

// The built-in player on a fresh data folder: three stages cleared, the progress file says so.
TEST(Binary, AutoplayClearsThreeStagesAndSavesTheProgress) {
    TempDir dir;
    auto data = dir / "data";
    auto r = RunMoonhop("--headless --autoplay --stages 3 --seed 1 --frames 40000 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto summary = nlohmann::json::parse(r.output.substr(r.output.rfind("{\"stages\"")), nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << r.output;
    EXPECT_EQ(summary["stages"], 3);
    EXPECT_GT(summary["jumps"].get<int>(), 3);
    for (const char* key : {"deaths", "coins", "jewels", "frames", "seconds"}) EXPECT_TRUE(summary.contains(key)) << key;
    auto dump = moonhop::testing::DumpProgress(data, dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto saved = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.out;
    EXPECT_EQ(saved["currStage"], 4);
    EXPECT_EQ(saved["currJewel"], 9) << "three jewels a clear, from none";
    EXPECT_TRUE(saved["currPatternData"].is_null()) << "no course is kept between stages";
}

}  // namespace
