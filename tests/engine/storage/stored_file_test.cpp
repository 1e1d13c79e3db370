// Files in the player's data folder that are not what they should be: pipes, devices, folders,
// huge files, files this process may not read, and temporaries of other writers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

using engine::StoredFile;
using moonhop::testing::ReadFile;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;
using Status = StoredFile::Status;

// ReadStoredFile has to judge a path by what it finally leads to: "link" points at a plain file
// and is read, "zeros" points at a device and is refused. Size counts as much as type, since a
// regular file over the limit gets the same NotAFile status as a folder.
TEST(StoredFile, OnlyARegularFileOfBoundedSizeIsRead) {
    TempDir dir;
    WriteFile(dir / "plain", "hello");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it carelessly would hang this test instead of failing an expectation.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // nobody ever writes into it
    // /dev/zero has no end, so reading until end of file would never finish.
    std::filesystem::create_symlink("/dev/zero", dir / "zeros");
    std::filesystem::create_directory(dir / "folder");
    WriteFile(dir / "big", std::string(2000, 'x'));
    std::filesystem::create_symlink(dir / "plain", dir / "link");
    struct Case {
        const char* name;
        Status status;
    };
    for (auto c : {Case{"plain", Status::Read}, Case{"link", Status::Read}, Case{"missing", Status::Missing},
                   Case{"pipe", Status::NotAFile}, Case{"zeros", Status::NotAFile}, Case{"folder", Status::NotAFile},
                   Case{"big", Status::NotAFile}}) {
        // With a limit of 1000 bytes, the 5 bytes of "plain" pass and the 2000 of "big" do not.
        const StoredFile file = engine::ReadStoredFile(dir / c.name, 1000);
        EXPECT_EQ(file.status, c.status) << c.name << ": " << file.error;
        if (c.status == Status::Read) {
            EXPECT_EQ(file.bytes, "hello");
        }
    }
}

TEST(StoredFile, AFileThatMayNotBeReadIsNoAccess) {
    TempDir dir;
    WriteFile(dir / "secret", "{}");
    // A privileged user reads a file whatever its mode bits say, so the read below runs through
    // RunWithoutPrivilege; as root, NoAccess would not come up.
    std::filesystem::permissions(dir / "secret", std::filesystem::perms::none);
    EXPECT_TRUE(moonhop::testing::RunWithoutPrivilege(
        dir.Path(), [&] { return engine::ReadStoredFile(dir / "secret", 1000).status == Status::NoAccess; }));
}

TEST(StoredFile, OnlyTemporariesWhoseWriterIsGoneAreRemoved) {
    TempDir dir;
    const auto file = dir / "settings.json";
    const std::string live = "settings.json.tmp-" + std::to_string(::getppid());  // a process that runs
    // 999999999 is far above any process id Linux hands out, so that writer cannot be running.
    // "junk" names no process at all and goes too, while the "other" file is a temporary of a
    // different file and must stay.
    for (const char* name : {"settings.json.tmp-999999999", "settings.json.tmp-junk", "other.tmp-999999999"}) {
        WriteFile(dir / name, "x");
    }
    WriteFile(dir / live, "being written");
    WriteFile(dir / ("settings.json.tmp-" + std::to_string(::getpid())), "this process writes nothing now");
    engine::RemoveAbandonedTemporaries(file);
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.tmp-999999999", live}));
}

TEST(StoredFile, SettingsInAPipeOrADeviceAreSetAsideAndStartupGoesOn) {
    TempDir dir;
    const auto file = dir / "settings.json";
    // Both rounds use the same path, so each one ends by removing the file; mkfifo and
    // create_symlink fail on a path that exists.
    for (bool pipe : {true, false}) {
        if (pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", file);
        }
        // The capture is made before the store because the warning comes from the store's
        // constructor. A fresh one each round keeps the expected count at 1.
        moonhop::testing::LogCapture log(engine::LogLevel::Warning);
        engine::KeyValueStore store(file);  // returns at once: nothing is read from either
        EXPECT_FALSE(store.Has("UserLanguage"));
        EXPECT_EQ(log.Count("not a regular file"), 1) << (pipe ? "pipe" : "device");
        store.SetInt("UserLanguage", 3);
        ASSERT_TRUE(store.Flush());
        // A second store on the same path has to load the file, so the 3 comes from disk and not
        // from the first store's memory.
        EXPECT_EQ(engine::KeyValueStore(file).GetInt("UserLanguage"), 3);
        std::filesystem::remove(file);
    }
}

TEST(StoredFile, SettingsThatMayNotBeReadAreNeitherMovedNorWrittenOver) {
    TempDir dir;
    const auto file = dir / "settings.json";
    WriteFile(file, R"({"version":1,"ints":{"UserLanguage":5},"strings":{}})");
    const std::string bytes = ReadFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_TRUE(moonhop::testing::RunWithoutPrivilege(dir.Path(), [&] {
        engine::KeyValueStore store(file);
        store.SetInt("UserLanguage", 1);
        // Flush is expected to return true here although the change to 1 never reaches the file.
        return store.Flush() && !store.Has("Other");
    }));
    // Read permission has to come back before this process can compare the contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadFile(file), bytes);
    // A single entry in the folder rules out a copy set aside or a temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

// Two locks in one process exclude each other just as two processes would, which is why the holder
// named in the error is this test's own process id.
TEST(FolderLock, OneHolderAtATimeAndTheLockGoesWithIt) {
    TempDir dir;
    std::string error;
    {
        engine::FolderLock first;
        ASSERT_TRUE(first.Acquire(dir.Path(), &error)) << error;
        engine::FolderLock second;
        EXPECT_FALSE(second.Acquire(dir.Path(), &error));
        EXPECT_NE(error.find("in use by process " + std::to_string(::getpid())), std::string::npos) << error;
    }
    // The inner scope has ended, so the destructor of the first lock has let the folder go.
    engine::FolderLock later;
    EXPECT_TRUE(later.Acquire(dir.Path(), &error)) << error;
    // A folder that cannot be opened has its own message, distinct from "in use".
    EXPECT_FALSE(later.Acquire(dir / "no-such-folder", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// Filled by the hook in the test below, in the order folders are synced, and cleared before each
// part of it.
std::vector<std::filesystem::path> g_synced;

// A save replacing several files waits on each folder once, when it ends; every file is in
// place from its own write on.
TEST(AtomicWrite, ABatchSyncsEachFolderOnceAtItsEnd) {
    TempDir dir;
    std::filesystem::create_directory(dir / "data");
    std::filesystem::create_directory(dir / "cloud");
    g_synced.clear();
    engine::SetFolderSyncHookForTests([](const std::filesystem::path& folder) { g_synced.push_back(folder); });
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "alone", "1"));
    EXPECT_EQ(g_synced, std::vector<std::filesystem::path>{dir / "data"}) << "a lone write syncs its folder at once";
    g_synced.clear();
    {
        engine::FolderSyncBatch batch;
        ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "records", "2"));
        {
            // Batches nest: the end of this inner one must sync nothing and leave "data" to the
            // outer batch.
            engine::FolderSyncBatch inner;
            ASSERT_TRUE(engine::WriteFileAtomically(dir / "data" / "progress", "3"));
        }
        ASSERT_TRUE(engine::WriteFileAtomically(dir / "cloud" / "copy", "4"));
        EXPECT_TRUE(g_synced.empty()) << "nothing waits on a folder before the outermost batch ends";
        EXPECT_EQ(ReadFile(dir / "data" / "progress"), "3");
    }
    // The hook comes off only after the outer batch is destroyed, since that is when its syncs
    // happen; removed earlier, it would record none.
    engine::SetFolderSyncHookForTests(nullptr);
    // "data" received two files, "records" and "progress", yet is listed once, and before "cloud",
    // which was written to later.
    EXPECT_EQ(g_synced, (std::vector<std::filesystem::path>{dir / "data", dir / "cloud"}));
    EXPECT_EQ(ReadFile(dir / "data" / "records"), "2");
    EXPECT_EQ(ReadFile(dir / "cloud" / "copy"), "4");
}

}  // namespace
