// The real binary while it plays: ended from outside, what was picked up reaches the file;
// a second copy on its data folder is turned away.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using moonhop::testing::ReadFile;
using moonhop::testing::RunCommand;
using moonhop::testing::ShellQuote;
using moonhop::testing::TempDir;

// The game plays in a child process while the test follows its trace file; a signal then ends it,
// and the saved data is compared with what the trace reported. StartPlaying launches the binary
// through Spawn, which sends both output streams to one file, and returns once LastCoinTotal has
// seen a few coins. The fixture's pid is shared state: a test that has waited for the child sets
// it back to -1, so that TearDown does not signal a process number that may since have been
// reused. Progress is dumped only after the child has ended.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& output) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    FILE* out = std::freopen(output.c_str(), "w", stdout);
    // The order matters: "w" empties the file for stdout, then "a" adds stderr without emptying it
    // again.
    if (!out || !std::freopen(output.c_str(), "a", stderr)) _exit(127);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

/// The last coin total the trace reports, or -1.
int LastCoinTotal(const std::string& trace) {
    int total = -1;
    for (size_t at = trace.find("\"ev\":\"coin\""); at != std::string::npos;
         at = trace.find("\"ev\":\"coin\"", at + 1)) {
        size_t key = trace.find("\"total\":", at);
        // The key is 8 characters long, so the number starts at key + 8, and stoi stops at the
        // first character that is not a digit: "total":12} gives 12. Later events overwrite
        // earlier ones, which leaves the last total.
        if (key != std::string::npos) total = std::stoi(trace.substr(key + 8));
    }
    return total;
}

std::string Moonhop() { return std::string(MOONHOP_BIN_DIR) + "/moonhop"; }

class RunningGame : public ::testing::Test {
protected:
    /// Starts the built-in player on a fresh data folder and waits for a handful of pickups.
    void StartPlaying() {
        // No frame limit is given, so the game should still be playing when the test sends its
        // signal.
        pid = Spawn({Moonhop(), "--headless", "--autoplay", "--seed", "7", "--data-dir", data.string(), "--trace",
                     trace.string()},
                    dir / "out.txt");
        ASSERT_GT(pid, 0);
        int coins = -1;
        // Waits at most 600 * 50 ms = 30 s. The total stays -1 until the first coin event appears.
        for (int i = 0; i < 600 && coins < 5; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            coins = LastCoinTotal(ReadFile(trace));
        }
        ASSERT_GE(coins, 5) << ReadFile(dir / "out.txt");
    }
    void TearDown() override {
        // This also runs after a failed ASSERT, so no game outlives its test. The check matters:
        // kill with -1 would signal every process the user may signal.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // dir must stay declared before data and trace, which are built from it in declaration order.
    TempDir dir;
    const std::filesystem::path data = dir / "data";
    const std::filesystem::path trace = dir / "trace.jsonl";
    pid_t pid = -1;
};

TEST_F(RunningGame, SigtermDuringPlaySavesEveryCoinPickedUp) {
    StartPlaying();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    // Once this wait returns, the child can write nothing more, so the trace and the save read
    // below are final.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    EXPECT_TRUE(WIFEXITED(status)) << "a terminate request ends the run in order";
    const std::string traced = ReadFile(trace);
    auto dump = moonhop::testing::DumpProgress(data, dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    auto saved = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_FALSE(saved.is_discarded()) << dump.out;
    EXPECT_EQ(saved["currCoin"].get<int>(), LastCoinTotal(traced)) << "every coin the trace saw picked up";
}

// Achievement records are written with each progress save and before it, so a game killed at
// any moment after a stage clear has no saved coin its records have not counted.
TEST_F(RunningGame, AKillAfterAStageClearLosesNoAchievementStepOfTheSavedCoins) {
    StartPlaying();
    auto clearedAndSaved = [this] {
        std::string traced = ReadFile(trace);
        // The save is searched for from the goal onward, so one made earlier in the stage does not
        // count.
        size_t goal = traced.find("\"ev\":\"goal\"");
        return goal != std::string::npos && traced.find("\"ev\":\"save\"", goal) != std::string::npos;
    };
    for (int i = 0; i < 600 && !clearedAndSaved(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(clearedAndSaved()) << ReadFile(dir / "out.txt");
    // SIGKILL cannot be handled, so the folder holds only what the game had already written.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    pid = -1;
    auto dump = moonhop::testing::DumpProgress(data, dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const int savedCoins = nlohmann::json::parse(dump.out)["currCoin"].get<int>();
    // Without this, a save of 0 coins would make the comparison at the end pass while proving
    // nothing.
    ASSERT_GE(savedCoins, 5) << "the stage clear saved the coins picked up";
    auto records = nlohmann::json::parse(ReadFile(data / "achievements.json"), nullptr, false);
    ASSERT_TRUE(records.is_object()) << ReadFile(data / "achievements.json");
    // If the record is not found, -1 stays and the last check fails.
    int collected = -1;
    for (const auto& r : records["records"])
        if (r["id"] == "MoonhopAchieve0015") collected = r["steps"].get<int>();
    // At least, not equal: a kill between the two writes can leave the records ahead. With 10
    // coins saved, 12 counted is fine and 9 is a loss.
    EXPECT_GE(collected, savedCoins) << "the coin achievement counts every saved coin";
}

TEST_F(RunningGame, ASecondCopyOnTheSameDataFolderIsTurnedAwayAndTheFirstKeepsSaving) {
    StartPlaying();
    // The second copy must not even tidy up: a temporary in the folder could be the first's.
    moonhop::testing::WriteFile(data / "playerData.save.tmp-999999999", "left by a dead writer");
    auto second = RunCommand(ShellQuote(Moonhop()) + " --headless --frames 30 --data-dir " + ShellQuote(data.string()),
                             dir.Path());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    // The child was started by exec without a shell between, so its pid is the game's own and can
    // be matched in the message.
    EXPECT_NE(second.err.find("in use by process " + std::to_string(pid)), std::string::npos) << second.err;
    EXPECT_TRUE(std::filesystem::exists(data / "playerData.save.tmp-999999999")) << "the second copy touched nothing";

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    pid = -1;
    // The first copy must also have kept its hold on the folder: its output may report no failed
    // save, and its final total must match the trace.
    EXPECT_EQ(ReadFile(dir / "out.txt").find("not saved"), std::string::npos) << ReadFile(dir / "out.txt");
    auto dump = moonhop::testing::DumpProgress(data, dir.Path());
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(nlohmann::json::parse(dump.out)["currCoin"].get<int>(), LastCoinTotal(ReadFile(trace)));
}

}  // namespace
