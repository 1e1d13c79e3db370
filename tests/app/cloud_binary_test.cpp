// Two data folders sharing one cloud folder on the real binary: two devices on one account.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/key_value_store.h"
#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

// Runs the game binary headless from data folders a and b that point at one cloud folder, then
// judges each run by its trace and by the progress dumped from its data folder. What one run saves
// lies on disk for the next, so the order of runs within a test matters: a must have played before
// b can find anything in the cloud. Between runs the tests plant edited or unreadable files to
// steer which copy the next start-up keeps. GoogleTest builds a new fixture for each test, so no
// progress carries over between tests.
class TwoDevices : public ::testing::Test {
protected:
    // Without the mark, a plain run with no scripted tap would wait at the first-launch notice and
    // never load any progress.
    void SetUp() override {
        MarkLaunchedBefore(dir / "a");
        MarkLaunchedBefore(dir / "b");
    }
    /// One run on device `name`; its trace.
    std::string Run(const std::string& name, const std::string& args) {
        auto trace = dir / (name + ".jsonl");
        auto r =
            RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") + " --headless --seed 3 --data-dir " +
                           ShellQuote((dir / name).string()) + " --cloud-dir " + ShellQuote((dir / "cloud").string()) +
                           " --trace " + ShellQuote(trace.string()) + " " + args,
                       dir.Path());
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void;
        // the trace is returned even after a failed run.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadFile(trace);
    }
    // With exceptions turned off in the parser, output that is not JSON gives a discarded value
    // instead of a parse error.
    nlohmann::json Progress(const std::string& name) {
        return nlohmann::json::parse(DumpProgress(dir / name, dir.Path()).out, nullptr, false);
    }
    static bool Has(const std::string& trace, const std::string& text) { return trace.find(text) != std::string::npos; }

    TempDir dir;
};

TEST_F(TwoDevices, ProgressMadeOnOneReachesTheOtherAndARicherLocalFileSurvivesAnOlderCloudCopy) {
    Run("a", "--autoplay --stages 2 --frames 6000");
    const int stageOnA = Progress("a")["currStage"];
    // Two clears from stage 1 lead to stage 3, so a lower number means the first run did not
    // finish its job.
    ASSERT_GE(stageOnA, 3);
    std::string b = Run("b", "--frames 300");
    EXPECT_TRUE(Has(b, R"("step":"pick","kept":"cloud")")) << b;
    EXPECT_EQ(Progress("b")["currStage"], stageOnA) << "the second device plays on from the first's progress";

    // Device b goes far ahead on its own; the cloud still holds a's older copy.
    nlohmann::json ahead = Progress("b");
    ahead["currStage"] = 50;
    // Clearing the course makes the edited file look like one saved between stages, with no course
    // left over from the earlier stage.
    ahead["currPatternData"] = nullptr;
    WriteFile(dir / "ahead.json", ahead.dump());
    ASSERT_EQ(WriteProgressFile(dir / "b", (dir / "ahead.json").string()), 0);
    b = Run("b", "--frames 300");
    EXPECT_TRUE(Has(b, R"("step":"pick","kept":"local")")) << b;
    EXPECT_EQ(Progress("b")["currStage"], 50);
    // Device a was never given the edited file, so stage 50 can reach it only through the shared
    // cloud folder.
    std::string a = Run("a", "--frames 300");
    EXPECT_EQ(Progress("a")["currStage"], 50) << "the richer copy went up to the cloud: " << a;
}

TEST_F(TwoDevices, ADamagedCloudCopyIsKeptAsideAndTheLocalFileUsed) {
    Run("a", "--autoplay --stages 1 --frames 4000");
    const int stage = Progress("a")["currStage"];
    WriteFile(dir / "cloud" / "My_Saved_Game", "not a saved game");
    std::string a = Run("a", "--frames 300");
    EXPECT_TRUE(Has(a, R"("step":"damaged")")) << a;
    EXPECT_TRUE(Has(a, R"("ev":"load","from":"file")")) << a;
    EXPECT_EQ(Progress("a")["currStage"], stage);
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "My_Saved_Game.damaged-1"));
}

TEST_F(TwoDevices, AFailedSignInPlaysOnTheLocalFileWithNoDailyReward) {
    Run("a", "--autoplay --stages 1 --frames 4000");
    WriteFile(dir / "a" / "game_service.json", R"({"signIn":"fail"})");
    std::string a = Run("a", "--frames 300");
    EXPECT_TRUE(Has(a, R"("signed_in":false)")) << a;
    EXPECT_TRUE(Has(a, R"("ev":"load","from":"file")")) << a;
    EXPECT_FALSE(Has(a, R"("ev":"daily","phase":"offer")")) << a;
    // With the sign-in failed, the cloud copy must not even be read.
    EXPECT_FALSE(Has(a, R"("step":"read")")) << a;
}

// A quit in the middle of a climb: the save taken on the way out holds the course under way and
// every coin picked up, and the cloud gets the same bytes, by the frame limit as by SIGTERM.
TEST_F(TwoDevices, AQuitMidClimbKeepsTheCourseAndTheCoinsAndReachesTheCloud) {
    const auto trace = dir / "a.jsonl";
    const std::string game = ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") +
                             " --headless --seed 3 --autoplay --data-dir " + ShellQuote((dir / "a").string()) +
                             " --cloud-dir " + ShellQuote((dir / "cloud").string()) + " --trace " +
                             ShellQuote(trace.string());
    // Both ways of quitting share these checks. A failed ASSERT leaves only the lambda, so the
    // second run still takes place.
    auto expectTheClimbKept = [&](const CommandResult& run) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string lines = ReadFile(trace);
        const size_t quit = lines.find(R"("ev":"app","value":"quit")");
        ASSERT_NE(quit, std::string::npos) << lines;
        // The two searches back from the quit land on the same position only when the last state
        // before it is PLAYING.
        EXPECT_EQ(lines.rfind(R"("ev":"state")", quit), lines.rfind(R"("ev":"state","value":"PLAYING")", quit))
            << "the run must end mid-climb";
        nlohmann::json saved = Progress("a");
        EXPECT_EQ(saved["currStage"], 2);
        EXPECT_FALSE(saved["currPatternData"].is_null()) << "the course under way is kept";
        const size_t lastCoin = lines.rfind(R"("ev":"coin","total":)", quit);
        ASSERT_NE(lastCoin, std::string::npos);
        // The searched text is 20 characters long, so the number starts at lastCoin + 20, and stoi
        // stops at the first character after its digits.
        EXPECT_EQ(saved["currCoin"], std::stoi(lines.substr(lastCoin + 20)))
            << "every coin picked up, those of this climb too";
        EXPECT_EQ(ReadFile(dir / "cloud" / "My_Saved_Game"), ReadFile(dir / "a" / "playerData.save"))
            << "the cloud has the quit's save: " << lines.substr(quit);
    };
    // Stage 2 is under way at frame 1500 of this seed.
    expectTheClimbKept(RunCommand(game + " --frames 1500", dir.Path()));

    // The second run has to climb from the beginning again; with the old save or cloud copy in
    // place it would resume from stage 2. The launch mark goes with the folder, so it is set anew.
    std::filesystem::remove_all(dir / "a");
    std::filesystem::remove_all(dir / "cloud");
    MarkLaunchedBefore(dir / "a");
    // Sent to the background mid-climb (where nothing moves), then terminated.
    WriteFile(dir / "in.jsonl", "{\"frame\":1500,\"app\":\"pause\"}\n");
    // The game runs in the background without a frame limit while the shell looks for the pause in
    // the trace every 0.05 s, giving up after about 30 s. The closing wait makes the game's own
    // exit status the command's, so the check for 0 also covers how it ends on SIGTERM.
    expectTheClimbKept(RunCommand(game + " --input " + ShellQuote((dir / "in.jsonl").string()) +
                                      " & p=$!; i=0; until grep -q '\"value\":\"pause\"' " +
                                      ShellQuote(trace.string()) +
                                      " 2>/dev/null || [ $i -gt 600 ]; do sleep 0.05; i=$((i+1)); done;"
                                      " kill -TERM $p; wait $p",
                                  dir.Path()));
}

}  // namespace
}  // namespace moonhop::testing
