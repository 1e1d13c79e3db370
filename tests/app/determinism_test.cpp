// The golden state hashes: each seeded run of tests/app/data/determinism.txt, played by the real
// binary from a fresh data folder, must end with the hash written beside it. A gameplay change
// updates them knowingly with scripts/update_determinism.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace moonhop::testing {
namespace {

std::string LastHash(const std::string& trace) {
    const std::string key = R"("ev":"hash","value":")";
    size_t at = trace.rfind(key);
    return at == std::string::npos ? "" : trace.substr(at + key.size(), 16);
}

TEST(Determinism, SeededRunsEndWithTheirGoldenHash) {
    const std::string root = MOONHOP_SOURCE_DIR;
    std::ifstream golden(root + "/tests/app/data/determinism.txt");
    ASSERT_TRUE(golden.good());
    int runs = 0;
    for (std::string line; std::getline(golden, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, expected, args;
        fields >> name >> expected;
        std::getline(fields, args);
        TempDir dir;
        const auto trace = dir.Path() / "trace.jsonl";
        const std::string command =
            "cd " + ShellQuote(root) + " && " + ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") + args +
            " --data-dir " + ShellQuote((dir.Path() / "data").string()) + " --trace " + ShellQuote(trace.string());
        auto result = RunCommand(command, dir.Path());
        ASSERT_EQ(result.exitCode, 0) << name << ": " << result.err;
        EXPECT_EQ(LastHash(ReadFile(trace)), expected)
            << name << ": the simulation changed; if on purpose, run scripts/update_determinism.sh";
        ++runs;
    }
    EXPECT_EQ(runs, 2);
}

// The built-in player's summary carries the same hash as the trace, also when a frame limit
// ends the run before its stages are done.
TEST(Determinism, TheAutoplaySummaryPrintsTheTracesHash) {
    TempDir dir;
    const auto trace = dir.Path() / "trace.jsonl";
    auto result = RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop") +
                                 " --headless --offline --seed 3 --autoplay --stages 2 --frames 600 --data-dir " +
                                 ShellQuote((dir.Path() / "data").string()) + " --trace " + ShellQuote(trace.string()),
                             dir.Path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string hash = LastHash(ReadFile(trace));
    ASSERT_EQ(hash.size(), 16u);
    EXPECT_NE(hash, "0000000000000000");
    EXPECT_NE(result.out.find("\"hash\":\"" + hash + "\""), std::string::npos) << result.out;
}

}  // namespace
}  // namespace moonhop::testing
