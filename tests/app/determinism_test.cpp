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

}  // namespace
}  // namespace moonhop::testing
