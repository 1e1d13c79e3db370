// The desktop cloud saved games on a real folder: whole copies whatever a kill or another
// device does, older two-file copies read once, and a folder out of reach never called damage.
#include "platform/desktop/desktop_saved_games.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "platform/desktop/saved_game_file.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace moonhop {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

constexpr const char* NAME = "My_Saved_Game";

/// One device's saved games on `folder`, answering at once.
class Device {
public:
    // The last argument runs each answer in place, so the callbacks below can capture locals by
    // reference and have them filled before the method returns.
    explicit Device(const fs::path& folder) : games(folder, {}, [](std::function<void()> answer) { answer(); }) {}

    // The status is compared inside the answer, so a test of a failing open passes the status it
    // looks for and ignores the handle.
    SavedGameHandle Open(SavedGameStatus expected = SavedGameStatus::Success) {
        SavedGameHandle handle;
        games.Open(true, NAME, [&](SavedGameStatus status, const SavedGameHandle& opened) {
            EXPECT_EQ(status, expected);
            handle = opened;
        });
        return handle;
    }
    std::string Read() {
        // Stays as it is when no answer comes, so a comparison with the expected bytes fails with
        // a readable text.
        std::string bytes = "(no answer)";
        games.Read(true, Open(), [&](SavedGameStatus status, const std::string& read) {
            EXPECT_EQ(status, SavedGameStatus::Success);
            bytes = read;
        });
        return bytes;
    }
    SavedGameStatus Commit(const std::string& bytes) {
        // Starts as a failure, so a commit that never answers cannot pass for a successful one.
        SavedGameStatus result = SavedGameStatus::InternalError;
        games.Commit(true, Open(), bytes, [&](SavedGameStatus status) { result = status; });
        return result;
    }

private:
    DesktopSavedGames games;
};

// Names of the files in the folder that carry the mark of a damaged copy. Directory order is
// unspecified, so compare the result only when it has at most one entry, or sort it first.
std::vector<std::string> SetAside(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    }
    return names;
}

int renamesBeforeKill = 0;
// Gives false on the Nth call alone. With 2, the first call leaves 1 and gives true, the second
// leaves 0 and gives false, and later calls count below zero and give true again. The counter
// therefore has to be set anew before each round.
bool KillAtTheNthRename(const fs::path&) { return --renamesBeforeKill != 0; }

TEST(DesktopSavedGames, ACommitKilledAtAnyOfItsRenamesLeavesAWholeCopy) {
    for (int killedAt : {1, 2}) {
        testing::TempDir dir;
        Device device(dir.Path());
        ASSERT_EQ(device.Commit("first save"), SavedGameStatus::Success);
        renamesBeforeKill = killedAt;
        engine::SetBeforeRenameHookForTests(KillAtTheNthRename);
        device.Commit("second save");
        // The hook is global: left in place it would also meet the renames of the device opened
        // next and of later tests.
        engine::SetBeforeRenameHookForTests(nullptr);
        // A new device on the same folder stands for the restart after the kill, so the answer
        // comes from what is on disk and not from the first device's memory.
        const std::string read = Device(dir.Path()).Read();
        EXPECT_TRUE(read == "first save" || read == "second save") << "killed at rename " << killedAt << ": " << read;
        EXPECT_TRUE(SetAside(dir.Path()).empty()) << "a good save was set aside, killed at rename " << killedAt;
    }
}

TEST(DesktopSavedGames, AnOlderTwoFileCopyIsReadEvenWithItsRecordBehindAndReplacedByTheNextCommit) {
    testing::TempDir dir;
    // What an older build left when it died between its two renames: new bytes, old record.
    WriteFile(dir / NAME, "bytes of the newer commit");
    // The record describes the 9 bytes of "old bytes" while the data file holds 25, so both size
    // and checksum disagree. For the two-file form that must still count as a good save, unlike a
    // mismatch in the one-file form tested below.
    WriteFile(dir / (std::string(NAME) + ".meta.json"),
              R"({"version":6,"size":9,"fnv1a":")" + SavedGameChecksum("old bytes") + R"("})");
    Device device(dir.Path());
    EXPECT_EQ(device.Read(), "bytes of the newer commit");
    EXPECT_TRUE(SetAside(dir.Path()).empty());
    ASSERT_EQ(device.Commit("one file now"), SavedGameStatus::Success);
    // Both old files have to go with the commit, so that the single new file is the one copy left
    // of this save.
    EXPECT_FALSE(fs::exists(dir / NAME));
    EXPECT_FALSE(fs::exists(dir / (std::string(NAME) + ".meta.json")));
    std::string error;
    const auto game = DecodeSavedGameFile(ReadFile(dir / (std::string(NAME) + ".savedgame")), &error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(game->data, "one file now");
    // The record says 6, the commit that died before writing its record counts as 7, and this
    // commit makes 8.
    EXPECT_EQ(game->version, 8u) << "one past the record's version and the commit it lagged behind";
}

TEST(DesktopSavedGames, ACopyThatDoesNotMatchItsHeaderIsSetAsideAndReported) {
    testing::TempDir dir;
    // The size agrees with the five bytes of "hello", which leaves the checksum as the part that
    // does not match.
    WriteFile(dir / (std::string(NAME) + ".savedgame"), "{\"version\":1,\"size\":5,\"fnv1a\":\"0\"}\nhello");
    testing::LogCapture log;
    Device(dir.Path()).Open(SavedGameStatus::Damaged);
    EXPECT_EQ(SetAside(dir.Path()), std::vector<std::string>{std::string(NAME) + ".savedgame.damaged-1"});
    EXPECT_TRUE(log.Has("is damaged", "kept as " + (dir / NAME).string() + ".savedgame.damaged-1"));
}

TEST(DesktopSavedGames, ACloudFolderThatIsAFileIsOutOfReachNotDamaged) {
    testing::TempDir dir;
    // With a regular file at the folder's path nothing can be opened beneath it. That is a failure
    // to reach the save and says nothing about its content, so the file must also be left
    // untouched.
    WriteFile(dir / "cloud", "a file where the folder should be");
    testing::LogCapture log;
    Device device(dir / "cloud");
    device.Open(SavedGameStatus::InternalError);
    EXPECT_EQ(log.Count("damaged"), 0);
    EXPECT_EQ(ReadFile(dir / "cloud"), "a file where the folder should be");
}

TEST(DesktopSavedGames, TemporariesOfDeadWritersGoWhenTheServiceStartsAndALiveOnesStays) {
    testing::TempDir dir;
    // The number after "tmp-" is the writer's process id. These two lie far above the ids Linux
    // hands out, so no running process can own them.
    const fs::path dead = dir / (std::string(NAME) + ".savedgame.tmp-999999999");
    const fs::path legacyDead = dir / (std::string(NAME) + ".meta.json.tmp-999999998");
    const fs::path live = dir / (std::string(NAME) + ".savedgame.tmp-1");  // init never goes
    for (const auto& path : {dead, legacyDead, live}) WriteFile(path, "half a save");
    // Constructing the service does the sweep by itself; no open or commit follows before the
    // checks.
    Device device(dir.Path());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(legacyDead));
    EXPECT_TRUE(fs::exists(live));
}

}  // namespace
}  // namespace moonhop
