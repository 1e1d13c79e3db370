// The desktop game service's achievement records file as a player's machine may hold it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "platform/desktop/desktop_game_service.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace moonhop {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

/// The records the service answers with once signed in.
std::vector<AchievementRecord> Loaded(engine::Engine& engine, DesktopGameService& service) {
    service.Start();
    std::vector<AchievementRecord> records;
    bool answered = false;
    // Signing in and answering may each take a few frames, so the engine is advanced until they
    // are done. Both loops are bounded, and a service that stays silent fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 5 && !service.IsSignedIn(); ++frame) engine.Frame(1.0 / 60);
    service.LoadAchievements([&](bool ok, const std::vector<AchievementRecord>& list) {
        answered = ok;
        // Copied, because the list is only lent to the callback.
        records = list;
    });
    for (int frame = 0; frame < 3 && !answered; ++frame) engine.Frame(1.0 / 60);
    EXPECT_TRUE(answered);
    return records;
}

TEST(DesktopAchievementRecords, FieldsOfTheWrongKindTakeTheirDefaultsInsteadOfEndingTheGame) {
    // The first four entries each have one field of the wrong kind. The last spoils four at once:
    // a number too large for any integer type, a negative percentage, a null and a negative time.
    const char* entries[] = {
        R"({"id":"MoonhopAchieve0015","steps":"x","percent":40,"completed":false,"lastReported":7})",
        R"({"id":"MoonhopAchieve0015","steps":400,"percent":"x","completed":false,"lastReported":7})",
        R"({"id":"MoonhopAchieve0015","steps":400,"percent":40,"completed":1,"lastReported":7})",
        R"({"id":"MoonhopAchieve0015","steps":400,"percent":40,"completed":false,"lastReported":"x"})",
        R"({"id":"MoonhopAchieve0015","steps":1e300,"percent":-3,"completed":null,"lastReported":-5})",
    };
    for (const char* entry : entries) {
        testing::TempDir dir;
        WriteFile(dir / DesktopGameService::RECORDS_FILE, std::string(R"({"records":[)") + entry + "]}");
        engine::Engine engine;
        testing::LogCapture log;
        DesktopGameService service({0, {}, {}}, dir.Path());
        const auto records = Loaded(engine, service);
        ASSERT_EQ(records.size(), 1u) << entry;
        const AchievementRecord& r = records.front();
        // The checks ask for usable ranges and not exact values, while the size check above makes
        // sure the record itself was kept.
        EXPECT_GE(r.currentSteps, 0) << entry;
        EXPECT_TRUE(r.percentCompleted >= 0 && r.percentCompleted <= 100) << entry;
        EXPECT_GE(r.lastReportedUnix, 0) << entry;
        // One line per load is wanted, even for the last entry with its four bad fields.
        EXPECT_EQ(log.Count("taken as their defaults"), 1) << entry;
    }
}

TEST(DesktopAchievementRecords, AFileThatMayNotBeReadIsLeftAloneAndNotSavedOver) {
    testing::TempDir dir;
    const fs::path file = dir / DesktopGameService::RECORDS_FILE;
    const std::string kept =
        R"({"records":[{"id":"MoonhopAchieve0015","steps":900,"completed":false,"percent":90,"lastReported":1}]})";
    WriteFile(file, kept);
    fs::permissions(file, fs::perms::none);
    // File permissions do not hold back a privileged user, so the body runs without privilege;
    // otherwise the file could be read after all. The outcome comes back through the returned
    // bool.
    EXPECT_TRUE(testing::RunWithoutPrivilege(dir.Path(), [&] {
        engine::Engine engine;
        testing::LogCapture log;
        {
            // The inner scope destroys the service before the log is counted, so anything it logs
            // while shutting down is included.
            DesktopGameService service({0, {}, {}}, dir.Path());
            Loaded(engine, service);
            // Gives the service something new to save, and the two seconds of frames after it
            // leave time for an attempt.
            service.IncrementAchievement("MoonhopAchieve0015", 5, nullptr);
            for (int frame = 0; frame < 120; ++frame) engine.Frame(1.0 / 60);
        }
        // A file that may not be read is not treated as damaged, so no copy may be set aside.
        return log.Count("not saved over") == 1 && !fs::exists(dir / "achievements.json.damaged-1");
    }));
    // Reading has to be allowed again before the contents can be compared.
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(ReadFile(file), kept);
}

TEST(DesktopAchievementRecords, AFileFarLargerThanAnyRecordsIsSetAsideUnread) {
    testing::TempDir dir;
    const fs::path file = dir / DesktopGameService::RECORDS_FILE;
    WriteFile(file, "{");
    // That is 8 GiB. The wide type is needed because 8 << 30 does not fit a 32-bit int.
    fs::resize_file(file, std::uintmax_t{8} << 30);  // sparse: read whole, it would exhaust memory
    engine::Engine engine;
    DesktopGameService service({0, {}, {}}, dir.Path());
    EXPECT_TRUE(Loaded(engine, service).empty());
    EXPECT_TRUE(fs::exists(dir / "achievements.json.damaged-1"));
}

TEST(DesktopAchievementRecords, TemporariesOfDeadWritersGoWhenTheServiceStarts) {
    testing::TempDir dir;
    const fs::path dead = dir / "achievements.json.tmp-999999999";
    WriteFile(dead, "half a write");
    engine::Engine engine;
    DesktopGameService service({0, {}, {}}, dir.Path());
    // Start is not called here, so the clean-up has to happen in the constructor.
    EXPECT_FALSE(fs::exists(dead));
}

}  // namespace
}  // namespace moonhop
