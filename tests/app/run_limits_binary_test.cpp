// The real binary at the edges of a run: screen shapes, a trace that cannot be written, a
// SIGTERM the moment the game starts, and the soak tool's own command line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/returning_player.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

// These tests run the game and the soak tool as child processes and judge them by exit code, error
// text and the summary or trace they leave. Most go through RunCommand, which takes a shell line,
// hence the quoted path here. The SIGTERM test forks by hand with the bare path, because the
// signal must be pending before the program is loaded. Code 2 is expected for arguments refused up
// front, 1 for a run that could not write its trace, and 0 for an orderly end.
std::string Game() { return ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop"); }

TEST(RunLimits, TheBuiltInPlayerClearsLandscapeSquareAndNarrowScreens) {
    for (const char* screen : {"1920x1080", "2048x2048", "320x8192", "8192x800"}) {
        ReturningPlayer player;
        const CommandResult run =
            RunCommand(Game() + " --headless --autoplay --stages 3 --frames 20000 --seed 2 --screen " + screen +
                           " --data-dir " + ShellQuote(player.data.string()),
                       player.dir.Path());
        EXPECT_EQ(run.exitCode, 0) << screen << "\n" << run.err;
        const nlohmann::json summary = nlohmann::json::parse(run.out, nullptr, false);
        // A summary without a stage count reads as 0 and fails, as does a run that used up its
        // frames before the third clear.
        EXPECT_EQ(summary.value("stages", 0), 3) << screen << ": " << run.out;
    }
}

TEST(RunLimits, AScreenTooSmallToLayOutIsRefusedWithOneLine) {
    // The sizes fail in different ways: 64x8192 only by width, while 1920x720 has more than 320
    // pixels on each side but falls short of the 787 needed in height. That figure is 300 * 420 /
    // 160 = 787.5, cut to a whole number.
    for (const char* screen : {"64x64", "200x200", "320x240", "8192x64", "64x8192", "1920x720"}) {
        TempDir dir;
        const CommandResult run = RunCommand(Game() + " --headless --autoplay --frames 100000 --dpi 420 --screen " +
                                                 screen + " --data-dir " + ShellQuote((dir / "data").string()),
                                             dir.Path());
        EXPECT_EQ(run.exitCode, 2) << screen;
        EXPECT_EQ(run.err, "moonhop: the screen is " + std::string(screen) +
                               " pixels at 420 dpi; the game needs at least 320 pixels on each side and 300 points "
                               "(787 pixels) of height\n");
    }
}

// On Linux /dev/full opens normally and fails on writing, so the run gets past opening its trace
// and must still notice the error.
TEST(RunLimits, ATraceThatCannotBeWrittenFailsTheRunWithOneLine) {
    ReturningPlayer player;
    const CommandResult run =
        RunCommand(Game() + " --headless --frames 60 --trace /dev/full --data-dir " + ShellQuote(player.data.string()),
                   player.dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--trace /dev/full: cannot write the trace (No space left on device)"), std::string::npos)
        << run.err;
}

// A launcher may start the game with SIGTERM blocked: the signal then waits, pending, from the
// first instruction on, which is exactly the moment the game must already answer it.
TEST(RunLimits, ASigtermFromTheFirstMomentEndsTheRunTheOrderlyWay) {
    ReturningPlayer player;
    const std::string program = std::string(MOONHOP_BIN_DIR) + "/moonhop";
    const std::string data = player.data.string();
    const std::string trace = (player.dir / "trace.jsonl").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        // Both the signal mask and a pending signal survive exec. Without the block, the SIGTERM
        // below would kill the child before the game was loaded.
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        ::kill(::getpid(), SIGTERM);
        std::vector<std::string> args{program,      "--headless", "--frames", "100000000",
                                      "--data-dir", data,         "--trace",  trace};
        // argv points into the strings of args, so args must stay unchanged until execv, which
        // also needs the closing null.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Only the parent gets here: the child either becomes the game or leaves with 127, which the
    // exit check below would reject.
    ASSERT_GT(pid, 0);
    int status = 0;
    bool ended = false;
    // 600 polls of 50 ms give the 30 s named below. With WNOHANG, waitpid returns 0 while the
    // child runs and its pid once it has ended.
    for (int i = 0; i < 600 && !ended; ++i) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The clean-up comes before the ASSERT, which would return at once and leave the game running.
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game ran on for 30 s after a SIGTERM";
    // A process killed by the signal's default action does not count as exited, so this tells a
    // handled SIGTERM from a plain death.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_NE(ReadFile(trace).find(R"("ev":"app","value":"quit")"), std::string::npos) << ReadFile(trace);
}

TEST(RunLimits, TheSoakToolAnswersHelpAndRefusesBadCountsAtOnce) {
    if (!std::filesystem::exists(std::string(MOONHOP_BIN_DIR) + "/soak")) GTEST_SKIP() << "built with the benchmarks";
    TempDir dir;
    // The time limit turns a soak run that starts by mistake into a wrong exit code instead of a
    // long wait.
    const std::string soak = "timeout -s KILL 30 " + ShellQuote(std::string(MOONHOP_BIN_DIR) + "/soak");
    const CommandResult help = RunCommand(soak + " --help", dir.Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: soak", 0), 0u) << help.out;
    const CommandResult bad = RunCommand(soak + " lots", dir.Path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("\"lots\" is not a whole number above 0"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace moonhop::testing
