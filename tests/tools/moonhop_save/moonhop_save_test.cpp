// The real moonhop-save binary, run on real files.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/nrbf/golden.h"
#include "support/run_command.h"

namespace moonhop::testing {
namespace {

class MoonhopSave : public ::testing::Test {
protected:
    // The arguments are pasted into the shell command as they are, so paths must go through Quoted
    // first. An empty string runs the tool with no arguments at all.
    CommandResult Run(const std::string& arguments) {
        return RunCommand(ShellQuote(std::string(MOONHOP_BIN_DIR) + "/moonhop-save") + " " + arguments, dir.Path());
    }
    static std::string Quoted(const std::filesystem::path& path) { return ShellQuote(path.string()); }
    // Counts newlines, so a message without a final newline counts as 0 and fails a check for one
    // line.
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    TempDir dir;
};

TEST_F(MoonhopSave, DumpPrintsEachGoldenFilesJsonExactly) {
    for (std::string_view name : GOLDEN_CASES) {
        SCOPED_TRACE(name);
        const CommandResult dump = Run("dump " + Quoted(GoldenDir() / (std::string(name) + ".save")));
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        // The whole output is compared, so an extra or missing final newline counts as a
        // difference too.
        EXPECT_EQ(dump.out, GoldenJson(name));
        EXPECT_EQ(dump.err, "");
    }
}

TEST_F(MoonhopSave, WriteGivesTheSerializersBytes) {
    for (std::string_view name : GOLDEN_CASES) {
        SCOPED_TRACE(name);
        const auto out = dir / (std::string(name) + ".save");
        const CommandResult write =
            Run("write " + Quoted(GoldenDir() / (std::string(name) + ".json")) + " " + Quoted(out));
        EXPECT_EQ(write.exitCode, 0) << write.err;
        EXPECT_EQ(ReadFile(out), GoldenSave(name));
    }
}

TEST_F(MoonhopSave, UnreadableInputIsOneLineAndExitOne) {
    // The file begins as a real save but ends after 600 bytes, so the reader runs out of data
    // partway through.
    WriteFile(dir / "hostile.save", GoldenSave("first_run").substr(0, 600));
    WriteFile(dir / "bad.json", "{\"currStage\":1}");
    // This path serves as an absent input and also as the output of the write from bad.json. If
    // that failing write created it, the last case would no longer get "cannot open".
    const std::string missing = Quoted(dir / "missing.save");
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"dump " + Quoted(dir / "hostile.save"), "progress that cannot be read: " + (dir / "hostile.save").string()},
        {"dump " + missing, "cannot open"},
        {"write " + Quoted(dir / "bad.json") + " " + missing, "missing field"},
        {"write " + missing + " " + Quoted(dir / "out.save"), "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(Lines(result.err), 1) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // A failed write must leave no output behind, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.save"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.save"));
}

TEST_F(MoonhopSave, BadUsageShowsTheUsageAndExitsTwo) {
    // Covers no command, too few and too many arguments, and an unknown command. Exit code 2 keeps
    // these apart from unreadable input, which gives 1.
    for (const std::string arguments : {"", "dump", "dump a b", "write only-one", "frobnicate x"}) {
        SCOPED_TRACE(arguments);
        const CommandResult result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        // rfind with position 0 can match only at the start, so the usage must be the first thing
        // printed.
        EXPECT_EQ(result.err.rfind("usage: moonhop-save", 0), 0u) << result.err;
    }
}

}  // namespace
}  // namespace moonhop::testing
