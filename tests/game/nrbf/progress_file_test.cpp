/*
 * Saves and loads the progress file in a temporary directory and compares the result with the
 * golden records: the JSON gives the PlayerData to store, the .save file the bytes expected on
 * disk. The tests go from a plain round trip to a missing file, left-over bytes, damage, a
 * directory in the file's place and a save stopped midway. That last kind uses a hook called
 * before the rename, which is shared by the whole process and so has to be cleared after use.
 */
#include "game/save/progress_file.h"

#include <gtest/gtest.h>

#include "engine/storage/atomic_file.h"
#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"
#include "golden.h"
#include "support/log_capture.h"

namespace moonhop {
namespace {

using moonhop::testing::GoldenJson;
using moonhop::testing::GoldenSave;
using moonhop::testing::ReadFile;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

// Takes the expected data from the JSON and not from the .save bytes, so an error in the binary
// reader cannot appear on both sides of a comparison. EXPECT is used because ASSERT needs a void
// function; a bad record yields a default PlayerData instead of a dereferenced empty result.
PlayerData Golden(std::string_view name) {
    nrbf::ReadResult record = nrbf::FromCanonicalJson(GoldenJson(name));
    EXPECT_TRUE(record) << record.error;
    return record ? *record.playerData : PlayerData{};
}

class ProgressFile : public ::testing::Test {
protected:
    // TearDown also runs when an ASSERT leaves a test early, so a hook set there cannot reach the
    // saves of the next test.
    void TearDown() override { engine::SetBeforeRenameHookForTests(nullptr); }

    TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    std::filesystem::path file = dir / std::string(PROGRESS_FILE_NAME);
    testing::LogCapture log;
};

TEST_F(ProgressFile, SavedProgressLoadsBackAndIsTheSerializersBytes) {
    ASSERT_TRUE(SaveProgressFile(file, Golden("mid_game")));
    // Comparing bytes holds the writer to the .NET serializer's exact output, not just to
    // something this reader accepts.
    EXPECT_EQ(ReadFile(file), GoldenSave("mid_game"));
    const ProgressLoad load = LoadProgressFile(file);
    ASSERT_EQ(load.outcome, ProgressLoad::Outcome::Loaded) << load.reason;
    EXPECT_EQ(load.playerData, Golden("mid_game"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ProgressFile, NoFileIsAFirstRunAndWritesNothing) {
    EXPECT_EQ(LoadProgressFile(file).outcome, ProgressLoad::Outcome::Missing);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Older versions overwrote the file in place without shortening it.
TEST_F(ProgressFile, AShorterRecordOverALongerOldOneLoads) {
    std::string bytes = GoldenSave("mid_game");
    const std::string shorter = GoldenSave("first_run");
    // Overwrites only the first shorter.size() bytes, so the end of mid_game stays behind the
    // complete first_run record. This needs first_run to be the shorter of the two.
    bytes.replace(0, shorter.size(), shorter);
    WriteFile(file, bytes);
    const ProgressLoad load = LoadProgressFile(file);
    ASSERT_EQ(load.outcome, ProgressLoad::Outcome::Loaded) << load.reason;
    EXPECT_EQ(load.playerData, Golden("first_run"));
}

TEST_F(ProgressFile, ADamagedFileIsReportedOnceAndKeptAsideUntouched) {
    // The cut only damages the record while mid_game is longer than 900 bytes; substr would return
    // a shorter one whole.
    const std::string damaged = GoldenSave("mid_game").substr(0, 900);
    WriteFile(file, damaged);
    const ProgressLoad load = LoadProgressFile(file);
    ASSERT_EQ(load.outcome, ProgressLoad::Outcome::Unreadable);
    EXPECT_NE(load.reason.find("ends early"), std::string::npos) << load.reason;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("progress that cannot be read"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(load.keptAs.string()), std::string::npos) << log.lines[0];
    // The damaged file was moved, not copied, so its old name is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(load.keptAs), damaged);

    // The next save of new progress cannot touch the damaged copy; a second damage keeps both.
    ASSERT_TRUE(SaveProgressFile(file, Golden("first_run")));
    EXPECT_EQ(ReadFile(load.keptAs), damaged);
    WriteFile(file, "garbage");
    const ProgressLoad second = LoadProgressFile(file);
    ASSERT_EQ(second.outcome, ProgressLoad::Outcome::Unreadable);
    EXPECT_NE(second.keptAs, load.keptAs);
    EXPECT_EQ(ReadFile(second.keptAs), "garbage");
    EXPECT_EQ(ReadFile(load.keptAs), damaged);
}

TEST_F(ProgressFile, SomethingThatIsNotAFileIsUnreadable) {
    std::filesystem::create_directory(file);
    const ProgressLoad load = LoadProgressFile(file);
    EXPECT_EQ(load.outcome, ProgressLoad::Outcome::Unreadable);
    EXPECT_NE(load.reason.find("not a regular file"), std::string::npos) << load.reason;
}

// The hook runs when the new record is complete in its temporary file, just before the
// rename; at that moment the stored progress must still be the old one, whole.
std::filesystem::path g_progressFile;
bool g_oldProgressWasIntact = false;

// Returning true lets the save carry on to its rename, while false stops it there as a crash
// would. The comparison reads g_progressFile, which has to be set before the hook is installed.
bool ObserveBeforeRename(const std::filesystem::path&) {
    g_oldProgressWasIntact = ReadFile(g_progressFile) == GoldenSave("first_run");
    return true;
}

bool DieBeforeRename(const std::filesystem::path&) { return false; }

TEST_F(ProgressFile, ACrashDuringSaveLeavesTheOldProgressWhole) {
    ASSERT_TRUE(SaveProgressFile(file, Golden("first_run")));
    engine::SetBeforeRenameHookForTests(DieBeforeRename);
    std::string error;
    EXPECT_FALSE(SaveProgressFile(file, Golden("mid_game"), &error));
    EXPECT_FALSE(error.empty());
    engine::SetBeforeRenameHookForTests(nullptr);

    const ProgressLoad load = LoadProgressFile(file);
    ASSERT_EQ(load.outcome, ProgressLoad::Outcome::Loaded) << load.reason;
    EXPECT_EQ(load.playerData, Golden("first_run"));
    // The dead save's temporary file is cleared away by that load.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST_F(ProgressFile, ASaveSwapsOldForNewInOneStep) {
    ASSERT_TRUE(SaveProgressFile(file, Golden("first_run")));
    g_progressFile = file;
    // Cleared first, so a save that skipped the hook would fail the check below.
    g_oldProgressWasIntact = false;
    engine::SetBeforeRenameHookForTests(ObserveBeforeRename);
    ASSERT_TRUE(SaveProgressFile(file, Golden("mid_game")));
    EXPECT_TRUE(g_oldProgressWasIntact);
    EXPECT_EQ(ReadFile(file), GoldenSave("mid_game"));
}

}  // namespace
}  // namespace moonhop
