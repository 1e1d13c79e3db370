// Our codec against the real .NET serializer (the peer program in peer/, run on Mono): for every
// record the peer writes, its bytes read into the same JSON here, our writer gives the same
// bytes, and the peer reads our bytes back into the same JSON.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "golden.h"
#include "support/run_command.h"

namespace moonhop::nrbf {
namespace {

namespace fs = std::filesystem;
using moonhop::testing::CommandResult;
using moonhop::testing::FindProgram;
using moonhop::testing::GoldenDir;
using moonhop::testing::GoldenJson;
using moonhop::testing::ReadFile;
using moonhop::testing::ReadFixture;
using moonhop::testing::RunCommand;
using moonhop::testing::ShellQuote;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

constexpr std::string_view OUR_LIBRARY_LINE = "library: Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// These paths build on one another and are initialised from top to bottom, so PEER_DIR has to stay
// first.
const fs::path PEER_DIR = fs::path(MOONHOP_BIN_DIR) / "nrbf_peer";
const fs::path PEER = PEER_DIR / "Moonhop.exe";
const fs::path LEGACY_PEER = PEER_DIR / "MoonhopLegacy.exe";

// Runs the peer programs through a shell and skips its tests on machines that lack the .NET tools.
// The helpers hand back the exit code and both output streams without judging them, so each test
// states what it expects.
class DotNetPeer : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running. The order matters:
        // without mono nothing can run, and without mcs a peer that was never built is a reason to
        // skip.
        if (FindProgram("mono").empty()) GTEST_SKIP() << "mono is not installed (Debian package mono-mcs)";
        if (!fs::exists(PEER) && FindProgram("mcs").empty())
            GTEST_SKIP() << "mcs was not installed when the build was configured: the .NET peer was not built";
        // Reached when the peer is there or the compiler is; a missing program is then a broken
        // build and has to fail, not skip.
        ASSERT_TRUE(fs::exists(PEER) && fs::exists(LEGACY_PEER)) << "the peer program is missing in " << PEER_DIR;
    }

    // Quotes the program path but inserts the arguments as they are, so a caller has to quote the
    // paths it passes, as Write and Read do.
    CommandResult Peer(const fs::path& exe, const std::string& arguments) const {
        return RunCommand("mono " + ShellQuote(exe.string()) + " " + arguments, dir.Path());
    }

    CommandResult Write(const fs::path& exe, const fs::path& json, const fs::path& out) const {
        return Peer(exe, "write " + ShellQuote(json.string()) + " " + ShellQuote(out.string()));
    }

    CommandResult Read(const fs::path& exe, const fs::path& save) const {
        return Peer(exe, "read " + ShellQuote(save.string()));
    }

    TempDir dir;
};

/// Every record the peer is given: the golden ones and the extra layouts in peer/cases.
std::vector<fs::path> PeerCases() {
    std::vector<fs::path> cases;
    for (std::string_view name : moonhop::testing::GOLDEN_CASES)
        cases.push_back(GoldenDir() / (std::string(name) + ".json"));
    // Takes every entry of the directory as a JSON case, so nothing else may be put there. The
    // iteration order is unspecified, which is harmless because no case builds on another.
    for (const auto& entry : fs::directory_iterator(fs::path(MOONHOP_SOURCE_DIR) / "tests/game/nrbf/peer/cases"))
        cases.push_back(entry.path());
    return cases;
}

TEST_F(DotNetPeer, EveryCaseTravelsBothWaysUnchanged) {
    const std::vector<fs::path> cases = PeerCases();
    // Guards against a case directory that lost files, which would otherwise just make the loop
    // shorter and still pass.
    ASSERT_GE(cases.size(), 10u) << "the five golden records and five extra layouts";
    for (const fs::path& jsonFile : cases) {
        SCOPED_TRACE(jsonFile.string());
        const std::string json = ReadFixture(jsonFile);
        // Both file names are reused in every round. The ASSERT on the peer's exit code stops the
        // test before a file left from the round before could be read as this one's.
        const fs::path theirs = dir / "theirs.save";
        const fs::path ours = dir / "ours.save";
        const CommandResult written = Write(PEER, jsonFile, theirs);
        ASSERT_EQ(written.exitCode, 0) << written.err;

        // Works on a copy because replace_extension changes the path in place. Cases without a
        // .save file beside them skip the comparison with stored bytes.
        const fs::path golden = fs::path(jsonFile).replace_extension(".save");
        if (fs::exists(golden)) {
            EXPECT_EQ(ReadFile(theirs), ReadFile(golden)) << "the serializer no longer writes the golden bytes";
        }

        const ReadResult read = ReadPlayerData(ReadFile(theirs));
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", json);

        // The record is built from the JSON and not taken from the reading above, so reader and
        // writer are tested independently.
        const ReadResult record = FromCanonicalJson(json);
        ASSERT_TRUE(record) << record.error;
        WriteFile(ours, WritePlayerData(*record.playerData));
        EXPECT_EQ(ReadFile(ours), ReadFile(theirs)) << "our bytes differ from the serializer's";

        const CommandResult readBack = Read(PEER, ours);
        EXPECT_EQ(readBack.exitCode, 0) << readBack.err;
        EXPECT_EQ(readBack.out, json);
        // The peer reports the library on its error stream, which keeps its standard output equal
        // to the JSON.
        EXPECT_NE(readBack.err.find(OUR_LIBRARY_LINE), std::string::npos) << readBack.err;
    }
}

// Another build of the game names another library; classes are still matched by name.
TEST_F(DotNetPeer, RecordsOfAnotherLibraryTravelBothWays) {
    const fs::path theirs = dir / "legacy.save";
    ASSERT_EQ(Write(LEGACY_PEER, GoldenDir() / "mid_game.json", theirs).exitCode, 0);
    const std::string bytes = ReadFile(theirs);
    // Makes sure the legacy peer really named the other library; otherwise this would repeat the
    // test above.
    ASSERT_NE(bytes.find("MoonhopLegacy, Version=2.3.0.0"), std::string::npos);
    const ReadResult read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", GoldenJson("mid_game"));

    const fs::path ours = dir / "ours-for-legacy.save";
    // The way back: the record read from the legacy stream is written by our codec and has to load
    // in the legacy program.
    WriteFile(ours, WritePlayerData(*read.playerData));
    const CommandResult readBack = Read(LEGACY_PEER, ours);
    EXPECT_EQ(readBack.exitCode, 0) << readBack.err;
    EXPECT_EQ(readBack.out, GoldenJson("mid_game"));
}

// The peer refuses what is not a progress record, so its acceptance above means something.
TEST_F(DotNetPeer, RefusesBytesThatAreNoRecord) {
    const fs::path junk = dir / "junk.save";
    // The JSON of a valid record serves as junk, since it is a readable file but no binary stream.
    WriteFile(junk, ReadFixture(GoldenDir() / "first_run.json"));
    const CommandResult read = Read(PEER, junk);
    // The exit code, the empty output and the exception's name together tell a refusal from a peer
    // that failed to start.
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.out.empty());
    EXPECT_NE(read.err.find("SerializationException"), std::string::npos) << read.err;
}

}  // namespace
}  // namespace moonhop::nrbf
