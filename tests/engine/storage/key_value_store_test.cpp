/*
 * Checks that the key-value store keeps its settings across restarts, failed writes and damaged
 * files. Each test works in its own temporary folder and opens a second store on the same path to
 * see what reached the disk, as opposed to what the first one holds in memory. The rename hook and
 * the log sink are shared by the whole process, so a test that replaces one puts it back before it
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "support/temp_dir.h"

namespace {

using engine::KeyValueStore;
using moonhop::testing::ReadFile;
using moonhop::testing::TempDir;
using moonhop::testing::WriteFile;

TEST(KeyValueStore, RoundTripsIntsAndStringsAcrossARestart) {
    TempDir dir;
    auto file = dir / "settings.json";
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.Has("UserLanguage"));
        EXPECT_EQ(store.GetInt("UserLanguage", -1), -1);
        store.SetInt("UserLanguage", 4);
        store.SetString("name", "frog \"01\" ü");
        store.SetInt("gone", 1);
        store.Delete("gone");
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("UserLanguage"), 4);
    EXPECT_EQ(reopened.GetString("name"), "frog \"01\" ü");
    EXPECT_FALSE(reopened.Has("gone"));
    EXPECT_EQ(reopened.GetInt("name", 9), 9) << "a string read as an int gives the fallback";
    reopened.DeleteAll();
    EXPECT_FALSE(reopened.Has("UserLanguage"));
}

TEST(KeyValueStore, ACrashBetweenWriteAndRenameLeavesTheOldContents) {
    TempDir dir;
    auto file = dir / "settings.json";
    KeyValueStore store(file);
    store.SetInt("IsLaunched", 1);
    ASSERT_TRUE(store.Flush());
    std::string before = ReadFile(file);

    // Returning false from the hook makes Flush give up after the new contents are written but
    // before they take the file's name.
    engine::SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    store.SetInt("IsLaunched", 2);
    engine::log::SetQuiet(true);
    EXPECT_FALSE(store.Flush());
    engine::log::SetQuiet(false);
    engine::SetBeforeRenameHookForTests(nullptr);

    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(KeyValueStore(file).GetInt("IsLaunched"), 1);
    // No value is set again here: the failed Flush must have left the change pending, or this one
    // would have nothing to write and the file would still say 1.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore(file).GetInt("IsLaunched"), 2);
}

TEST(KeyValueStore, WritesOnlyWhenSomethingChanged) {
    TempDir dir;
    auto file = dir / "settings.json";
    {
        KeyValueStore store(file);
        store.SetInt("UserAudioToggle", 1);
        ASSERT_TRUE(store.Flush());
    }
    static int writes = 0;  // the hook is a plain function
    // A static keeps its value if the test is repeated in one process, so it starts from zero
    // explicitly.
    writes = 0;
    engine::SetBeforeRenameHookForTests([](const std::filesystem::path&) {
        ++writes;
        return true;
    });
    KeyValueStore store(file);
    store.SetInt("UserAudioToggle", 1);  // start-up re-asserting what is stored
    store.Delete("never there");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(writes, 0);
    // The unary plus turns each lambda into a plain function pointer, giving the list one element
    // type. The changes build on each other: 1 becomes 0, the integer becomes a string under the
    // same key, then the key goes.
    for (auto change : {+[](KeyValueStore& s) { s.SetInt("UserAudioToggle", 0); },
                        +[](KeyValueStore& s) { s.SetString("UserAudioToggle", "0"); },
                        +[](KeyValueStore& s) { s.Delete("UserAudioToggle"); }}) {
        int before = writes;
        change(store);
        EXPECT_TRUE(store.Flush());
        // The second Flush has nothing left to save and must not raise the count.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(writes, before + 1) << "one write for one change";
    }
    engine::SetBeforeRenameHookForTests(nullptr);
    EXPECT_FALSE(KeyValueStore(file).Has("UserAudioToggle"));
}

TEST(KeyValueStore, ADamagedFileIsReportedOnceSetAsideAndNotFatal) {
    TempDir dir;
    auto file = dir / "settings.json";
    WriteFile(file, "{\"version\":1,\"ints\":{\"a\":");
    std::vector<std::string> lines;
    auto previous = engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    engine::log::ResetOnce();
    KeyValueStore store(file);
    // The sink writes into a local vector, so it has to be replaced before that vector goes out of
    // scope.
    engine::log::SetSink(previous);
    EXPECT_FALSE(store.Has("a"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(dir / "settings.json.damaged-1"), "{\"version\":1,\"ints\":{\"a\":");
}

}  // namespace
