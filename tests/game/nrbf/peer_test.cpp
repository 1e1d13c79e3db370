// Our codec against the real .NET serializer (the peer program, run on Mono): for every
// case the peer knows, its bytes read into the same JSON here, our writer gives the same
// bytes, and the peer reads our bytes back into the same JSON.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "support/run_command.h"
#include "golden.h"

namespace moonhop::nrbf {
namespace {

using moonhop::testing::CommandResult;
using moonhop::testing::FindProgram;
using moonhop::testing::ReadFile;
using moonhop::testing::RunCommand;
using moonhop::testing::ShellQuote;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

constexpr std::string_view OUR_LIBRARY_LINE = "library: Moonhop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class DotNetPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (FindProgram("mcs").empty() || FindProgram("mono").empty()) {
            skipReason = "mcs and mono are not installed (Debian package mono-mcs): the .NET peer cannot run";
            return;
        }
        dir = std::make_unique<TempDir>();
        const std::string peerSource = std::string(MOONHOP_SHARED_DIR) + "/tools/nrbf-peer";
        const std::string extraCases = std::string(MOONHOP_SOURCE_DIR) + "/tests/game/nrbf/peer_extra_cases.cs";
        peer = Build("", *dir / "peer", peerSource, extraCases);
        legacyPeer = Build("NRBF_LIB_NAME=MoonhopLegacy NRBF_LIB_VERSION=2.3.0.0 ", *dir / "legacy", peerSource, "");
    }
    static void TearDownTestSuite() { dir.reset(); }

    void SetUp() override {
        if (!skipReason.empty()) GTEST_SKIP() << skipReason;
        ASSERT_FALSE(peer.empty() || legacyPeer.empty()) << "the peer did not build: " << buildLog;
    }

    static std::string Build(const std::string& environment, const std::filesystem::path& out,
                             const std::string& source, const std::string& extra) {
        const CommandResult built =
            RunCommand(environment + "sh " + ShellQuote(source + "/build.sh") + " " + ShellQuote(out.string()) +
                           (extra.empty() ? "" : " " + ShellQuote(extra)),
                       dir->Path());
        if (built.exitCode != 0) {
            buildLog += built.err;
            return {};
        }
        const std::string path = built.out.substr(0, built.out.find_last_not_of('\n') + 1);
        return path.substr(path.find_last_of('\n') + 1);
    }

    static CommandResult Peer(const std::string& exe, const std::string& arguments) {
        return RunCommand("mono " + ShellQuote(exe) + " " + arguments, dir->Path());
    }

    static std::filesystem::path Scratch(const std::string& name) { return *dir / name; }

    static inline std::unique_ptr<TempDir> dir;
    static inline std::string peer;
    static inline std::string legacyPeer;
    static inline std::string skipReason;
    static inline std::string buildLog;
};

TEST_F(DotNetPeer, EveryCaseTravelsBothWaysUnchanged) {
    const CommandResult list = Peer(peer, "list");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    std::istringstream names(list.out);
    int cases = 0;
    for (std::string name; std::getline(names, name);) {
        SCOPED_TRACE(name);
        ++cases;
        const auto theirs = Scratch(name + ".save");
        const auto theirJson = Scratch(name + ".json");
        const auto ours = Scratch(name + ".ours.save");
        const CommandResult written =
            Peer(peer, "write " + name + " " + ShellQuote(theirs.string()) + " " + ShellQuote(theirJson.string()));
        ASSERT_EQ(written.exitCode, 0) << written.err;
        const std::string json = ReadFile(theirJson);

        const ReadResult read = ReadPlayerData(ReadFile(theirs));
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", json);

        const ReadResult record = FromCanonicalJson(json);
        ASSERT_TRUE(record) << record.error;
        WriteFile(ours, WritePlayerData(*record.playerData));
        EXPECT_EQ(ReadFile(ours), ReadFile(theirs)) << "our bytes differ from the serializer's";

        const CommandResult readBack = Peer(peer, "read " + ShellQuote(ours.string()));
        EXPECT_EQ(readBack.exitCode, 0) << readBack.err;
        EXPECT_EQ(readBack.out, json);
        EXPECT_NE(readBack.err.find(OUR_LIBRARY_LINE), std::string::npos) << readBack.err;
    }
    EXPECT_GE(cases, 10) << "the five shared cases and our five extra ones";
}

// Another build of the game names another library; classes are still matched by name.
TEST_F(DotNetPeer, RecordsOfAnotherLibraryTravelBothWays) {
    const auto theirs = Scratch("legacy.save");
    ASSERT_EQ(Peer(legacyPeer, "write mid_game " + ShellQuote(theirs.string())).exitCode, 0);
    const std::string bytes = ReadFile(theirs);
    ASSERT_NE(bytes.find("MoonhopLegacy, Version=2.3.0.0"), std::string::npos);
    const ReadResult read = ReadPlayerData(bytes);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(ToCanonicalJson(*read.playerData) + "\n", moonhop::testing::GoldenJson("mid_game"));

    const auto ours = Scratch("ours-for-legacy.save");
    WriteFile(ours, WritePlayerData(*read.playerData));
    const CommandResult readBack = Peer(legacyPeer, "read " + ShellQuote(ours.string()));
    EXPECT_EQ(readBack.exitCode, 0) << readBack.err;
    EXPECT_EQ(readBack.out, moonhop::testing::GoldenJson("mid_game"));
}

}  // namespace
}  // namespace moonhop::nrbf
