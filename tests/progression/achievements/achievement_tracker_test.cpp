/*
 * Checks how play events become achievement reports, and how the desktop service stores them. The
 * first tests drive AchievementTracker against a fake service and read what it sent: one-off
 * unlocks go out as 100 percent reports, the rest as step increments. The later tests put
 * DesktopGameService in its place, working on a real folder. The wall clock, the installed service
 * and the rename hook are shared by the whole process, so they are put back after use.
 */
#include "progression/achievements/achievement_tracker.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/reachability.h"
#include "engine/net/wall_clock.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/key_value_store.h"
#include "platform/desktop/desktop_game_service.h"
#include "platform/fake/fake_game_service.h"
#include "progression/achievements/achievement_ids.h"
#include "support/game_scene_fixture.h"

namespace moonhop {
namespace {

using Increments = std::vector<std::pair<std::string, int>>;
using Reports = std::vector<std::pair<std::string, double>>;

// The real game scene with a scripted game service; the tracker is made on first use.
class AchievementTrackerTest : public testing::GameSceneTest {
protected:
    // The service exists and is signed in before the tracker is fetched, because a signed-out
    // tracker sends nothing and the tests would see empty lists.
    void SetUp() override {
        GameSceneTest::SetUp();
        service.emplace();
        service->signedIn = true;
        tracker = AchievementTracker::Instance();
    }
    void TearDown() override {
        engine::WallClock::SetUtcNow(std::nullopt);
        service.reset();
        GameSceneTest::TearDown();
    }
    std::optional<FakeGameService> service;
    AchievementTracker* tracker = nullptr;
};

// Stage 9 is below the first milestone. Stage 10 sends it and sets its flag in Prefs, and that
// flag is why stage 11 sends nothing more.
TEST_F(AchievementTrackerTest, StageMilestonesGoOutOncePerDeviceAndOnePerClear) {
    tracker->UpdateAchievement_Stage(9);
    EXPECT_TRUE(service->reports.empty());
    tracker->UpdateAchievement_Stage(10);
    tracker->UpdateAchievement_Stage(11);
    EXPECT_EQ(service->reports, (Reports{{AchievementIds::TADPOLE, 100.0}}));
    EXPECT_EQ(engine::Prefs::GetInt("TADPOLE"), 1);

    // A player first signed in at stage 60 catches up one milestone per clear.
    engine::Prefs::DeleteKey("TADPOLE");
    service->reports.clear();
    // A call sends at most one milestone, the lowest whose flag is still missing. Three are due at
    // stage 60, so the fourth call finds nothing to send and STAGE_HOPPER stays unset.
    for (int i = 0; i < 4; ++i) tracker->UpdateAchievement_Stage(60);
    EXPECT_EQ(service->reports, (Reports{{AchievementIds::TADPOLE, 100.0},
                                         {AchievementIds::FROGGY_JUNIOR, 100.0},
                                         {AchievementIds::HEAR_ME_CROAK, 100.0}}));
    for (const char* flag : {"TADPOLE", "FROGGY_JUNIOR", "HEAR_ME_CROAK"}) EXPECT_EQ(engine::Prefs::GetInt(flag), 1);
    EXPECT_EQ(engine::Prefs::GetInt("STAGE_HOPPER"), 0);
}

TEST_F(AchievementTrackerTest, TheNoHitRunNeedsStageOneHundredAndNoContact) {
    tracker->UpdateAchievement_Hardcore(100, 1);
    tracker->UpdateAchievement_Hardcore(99, 0);
    EXPECT_TRUE(service->reports.empty());
    tracker->UpdateAchievement_Hardcore(100, 0);
    EXPECT_EQ(service->reports, (Reports{{AchievementIds::HARDCORE_FROG, 100.0}}));
}

// One purchase is two calls: the skin adds an unlock and one collector step, and the 200 jewels
// add 200 steps to each of three spending achievements. The comparison covers the order too, so
// the skin call has to come first.
TEST_F(AchievementTrackerTest, ASpecialSkinForJewelsSendsItsUnlockTheCollectorAndTheSpentFamily) {
    tracker->UpdateAchievement_NewSkin(AchievementTracker::NEW_SKIN_SPECIAL);
    tracker->UpdateAchievement_SpendCurrency(CurrencyType::JEWEL, 200);
    EXPECT_EQ(service->reports, (Reports{{AchievementIds::NORMAL_IS_OVERRATED, 100.0}}));
    EXPECT_EQ(service->increments, (Increments{{AchievementIds::FROG_COLLECTOR, 1},
                                               {AchievementIds::JEWELER, 200},
                                               {AchievementIds::ROYALTY, 200},
                                               {AchievementIds::FROG_MOGUL, 200}}));
    service->increments.clear();
    tracker->UpdateAchievement_CollectCurrency(static_cast<int>(CurrencyType::COIN), 7);
    EXPECT_EQ(service->increments,
              (Increments{
                  {AchievementIds::BIG_EARNER, 7}, {AchievementIds::MONEYBAGS, 7}, {AchievementIds::FORT_CROAKS, 7}}));
}

TEST_F(AchievementTrackerTest, UnknownTypesAndForeignIdentifiersSendNothing) {
    tracker->UpdateAchievement_NewSkin(2);
    tracker->UpdateAchievement_CollectCurrency(2, 10);
    tracker->UpdateAchievement_SpendCurrency(-1, 10);
    tracker->UnlockAchievement(AchievementIds::BIG_EARNER);  // incremental, not an unlock
    tracker->UnlockAchievement("");
    tracker->UpdateAchievementProgress(AchievementIds::TADPOLE, 1);  // an unlock, not incremental
    tracker->UpdateAchievementProgress("MoonhopAchieve9999", 1);
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(service->increments.empty());
    tracker->UnlockAchievement(AchievementIds::FROG_MASTER);
    EXPECT_EQ(service->reports.size(), 1u) << "an unlock no play event triggers is still accepted";
}

TEST_F(AchievementTrackerTest, SignedOutNothingIsSentAndNoFlagIsSet) {
    service->signedIn = false;
    tracker->UpdateAchievement_Stage(500);
    tracker->UpdateAchievement_Hardcore(500, 0);
    tracker->UpdateAchievement_NewSkin(0);
    tracker->UpdateAchievement_CollectCurrency(CurrencyType::JEWEL, 3);
    EXPECT_TRUE(service->reports.empty());
    EXPECT_TRUE(service->increments.empty());
    // The flag must stay unset, or the milestone would count as sent and would not go out after a
    // later sign-in.
    EXPECT_FALSE(engine::Prefs::HasKey("TADPOLE"));
    tracker->OnClickAchievementShowUIButton();
    EXPECT_EQ(service->starts, 1) << "signed out, the button starts a sign-in";
    EXPECT_EQ(service->screens, 0);
    service->signedIn = true;
    tracker->OnClickAchievementShowUIButton();
    EXPECT_EQ(service->screens, 1);
}

// Credit is given only where the collector stands at zero. Once a record shows progress, as with 2
// steps at 10 percent, adding the owned skins again would count them twice.
TEST_F(AchievementTrackerTest, TheStartUpSyncCreditsOwnedSkinsToAnUntouchedCollectorOnce) {
    struct Case {
        const char* name;
        std::vector<AchievementRecord> records;
        bool credited;
    } cases[] = {
        {"no record", {}, true},
        {"a record at 0 %", {{AchievementIds::FROG_COLLECTOR, 0, false, 0, 0}}, true},
        {"a record with progress", {{AchievementIds::FROG_COLLECTOR, 10, false, 2, 1}}, false},
        {"a completed record", {{AchievementIds::FROG_COLLECTOR, 100, true, 20, 1}}, false},
    };
    int owned = static_cast<int>(gm->CurrSkinData().size());
    ASSERT_GT(owned, 0);
    for (const Case& c : cases) {
        // The sync runs when a tracker starts, so the old one is destroyed for each case. The
        // frame lets the destruction finish before Instance is asked for a new one.
        engine::Destroy(&tracker->Object());
        Frames(1);
        service->pendingLoads.clear();  // the earlier tracker's
        service->increments.clear();
        tracker = AchievementTracker::Instance();
        Frames(1);  // its start asks for the records
        ASSERT_EQ(service->pendingLoads.size(), 1u) << c.name;
        service->AnswerLoads(true, c.records);
        Increments expected;
        if (c.credited) expected.push_back({AchievementIds::FROG_COLLECTOR, owned});
        EXPECT_EQ(service->increments, expected) << c.name;
    }
}

// The sign-in is already over when this tracker is made, so it cannot wait to be told of one; its
// own start has to ask for the records.
TEST_F(AchievementTrackerTest, ATrackerMadeAfterTheSignInReadsTheRecords) {
    engine::Destroy(&tracker->Object());
    Frames(1);
    service->loads = 0;
    engine::Reachability::Set(true);
    service->signedIn = true;
    ASSERT_NE(AchievementTracker::Instance(), nullptr);
    Frames(1);
    EXPECT_EQ(service->loads, 1);
}

// Coins move achievements several times a second: the desktop service gathers the changes and
// writes them at checkpoints, else at most once per interval of real time however fast frames
// run, answering each change once its write is done; a failed write answers false and keeps
// the progress for the next one.
TEST_F(AchievementTrackerTest, TheDesktopServiceWritesItsRecordsInBatchesAndAnswersAfterTheWrite) {
    service.reset();
    auto folder = data.Path() / "batched";
    std::filesystem::create_directories(folder);
    const auto file = folder / DesktopGameService::RECORDS_FILE;
    // Reads the file rather than asking the service, so steps not yet written are not seen. -1
    // means no readable JSON object, which the non-throwing parse reports as a discarded value; 0
    // means a readable file with no record for this achievement.
    auto stepsOnDisk = [&file] {
        auto json = nlohmann::json::parse(testing::ReadFile(file), nullptr, false);
        if (!json.is_object()) return -1;
        for (const auto& r : json["records"])
            if (r["id"] == AchievementIds::BIG_EARNER) return r["steps"].get<int>();
        return 0;
    };
    engine::WallClock::Instant now{std::chrono::hours(24 * 20000)};
    engine::WallClock::SetUtcNow(now);
    // Moves the pinned clock by a step and keeps the sum in now. Frames do not move this clock, so
    // the test decides exactly how much real time passes.
    auto later = [&now](std::chrono::milliseconds by) { engine::WallClock::SetUtcNow(now += by); };
    DesktopGameService desktop({0, {}, {}}, folder);
    desktop.Start();
    Frames(2);
    ASSERT_TRUE(desktop.IsSignedIn());
    std::vector<bool> answers;
    auto coin = [&] {
        desktop.IncrementAchievement(AchievementIds::BIG_EARNER, 1, [&](bool ok) { answers.push_back(ok); });
    };

    coin();
    Frames(1);
    EXPECT_EQ(stepsOnDisk(), 1) << "the first change after a quiet spell is written at once";
    EXPECT_EQ(answers, std::vector<bool>{true});
    coin();
    coin();
    coin();
    Frames(600);
    // One millisecond short of the interval, counted from the first write. The single millisecond
    // added next reaches it exactly, which is enough: the three waiting steps join the first, 1 +
    // 3 = 4.
    later(DesktopGameService::RECORDS_WRITE_INTERVAL - std::chrono::milliseconds(1));
    Frames(1);
    EXPECT_EQ(stepsOnDisk(), 1) << "ten seconds of frames within the interval of real time write nothing";
    EXPECT_EQ(answers.size(), 1u) << "nor answer";
    later(std::chrono::milliseconds(1));
    Frames(1);
    EXPECT_EQ(stepsOnDisk(), 4) << "one write for the three";
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));

    coin();
    // No frame runs between this call and the check, so the write has to be done inside
    // Checkpoint.
    desktop.Checkpoint();
    EXPECT_EQ(stepsOnDisk(), 5) << "a checkpoint writes at once, whatever the interval";
    // The last write now lies an hour in the future. A plain elapsed-time test would give a
    // negative value and hold the coin back until the clock caught up.
    later(-std::chrono::hours(1));
    coin();
    Frames(1);
    EXPECT_EQ(stepsOnDisk(), 6) << "a clock set back does not hold the records back";

    // The hook stops the write just before the new file is renamed into place, so the old file
    // with its 6 steps stays.
    engine::SetBeforeRenameHookForTests([](const std::filesystem::path&) { return false; });
    coin();
    later(DesktopGameService::RECORDS_WRITE_INTERVAL);
    Frames(2);
    engine::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(answers.back(), false) << "a failed write is no success";
    EXPECT_EQ(stepsOnDisk(), 6);
    later(DesktopGameService::RECORDS_WRITE_INTERVAL);
    Frames(1);
    EXPECT_EQ(stepsOnDisk(), 7) << "the progress was kept and written with the next batch";
}

// The desktop service keeps its records in the data folder and survives a restart.
TEST_F(AchievementTrackerTest, TheDesktopServiceSignsInAfterItsDelayAndKeepsRecordsInAFile) {
    service.reset();
    auto folder = data.Path() / "service";
    std::filesystem::create_directories(folder);
    {
        // Half a second of delay is 30 frames at 60 a second: after 10 the service is still
        // waiting, after 40 it has signed in.
        DesktopGameService desktop({0.5, {}, {}}, folder);
        // The tracker reaches the service through this installed pointer, so it is cleared below
        // before the block ends and destroys the service.
        GameService::Install(&desktop);
        desktop.Start();
        Frames(10);
        EXPECT_FALSE(desktop.IsSignedIn());
        Frames(30);
        ASSERT_TRUE(desktop.IsSignedIn());
        AchievementTracker::Instance()->UpdateAchievement_Stage(10);
        AchievementTracker::Instance()->UpdateAchievement_SpendCurrency(CurrencyType::JEWEL, 450);
        GameService::Install(nullptr);
    }
    // A new object on the same folder knows only what the file holds, so the records checked below
    // were really written.
    DesktopGameService again({0, {}, {}}, folder);
    again.Start();
    Frames(2);
    std::vector<AchievementRecord> records;
    again.LoadAchievements([&](bool ok, std::vector<AchievementRecord> list) {
        EXPECT_TRUE(ok);
        records = std::move(list);
    });
    Frames(2);
    auto find = [&](const char* id) {
        for (const auto& r : records)
            if (r.id == id) return r;
        return AchievementRecord{};
    };
    EXPECT_TRUE(find(AchievementIds::TADPOLE).completed);
    EXPECT_TRUE(find(AchievementIds::JEWELER).completed) << "200 steps of 200, the rest is dropped";
    EXPECT_EQ(find(AchievementIds::ROYALTY).currentSteps, 450);
    EXPECT_DOUBLE_EQ(find(AchievementIds::ROYALTY).percentCompleted, 90.0);
    EXPECT_FALSE(find(AchievementIds::FROG_MOGUL).completed);

    // A damaged file is set aside and the service starts empty; a failing sign-in signs nobody in.
    testing::WriteFile(folder / DesktopGameService::RECORDS_FILE, "{not json");
    DesktopGameService damaged({0, DesktopGameServiceSettings::SignIn::Fail, {}}, folder);
    damaged.Start();
    Frames(2);
    EXPECT_FALSE(damaged.IsSignedIn());
    bool anyAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        anyAside |= entry.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(anyAside);
}

// No play unlocks the four meta achievements: the desktop service grants each once enough of
// the others are unlocked (5, 10, 15, and all 22), and keeps them.
TEST_F(AchievementTrackerTest, TheDesktopServiceGrantsTheMetaAchievementsAsTheOthersUnlock) {
    service.reset();
    auto folder = data.Path() / "meta";
    std::filesystem::create_directories(folder);
    DesktopGameService desktop({0, {}, {}}, folder);
    desktop.Start();
    Frames(2);
    ASSERT_TRUE(desktop.IsSignedIn());
    std::vector<const AchievementDescription*> played;
    for (const auto& a : desktop.Achievements())
        if (a.grantedAfterOthers == 0) played.push_back(&a);
    // An assert, because the loop below uses the same index for played and for the 22 entries of
    // expected.
    ASSERT_EQ(played.size(), 22u);
    // Counts only the four granted achievements. The callback fills a local list by reference, so
    // the frame that brings the answer must run before the function returns.
    auto completed = [&] {
        std::vector<std::string> meta;
        desktop.LoadAchievements([&](bool, std::vector<AchievementRecord> list) {
            for (const auto& r : list) {
                if (!r.completed) continue;
                for (const char* id : {AchievementIds::FROG_FANATIC, AchievementIds::FROG_ADDICT,
                                       AchievementIds::FROG_MANIAC, AchievementIds::FROG_MASTER})
                    if (r.id == id) meta.push_back(id);
            }
        });
        Frames(1);
        return meta.size();
    };
    // Entry i is the number granted after i + 1 unlocks, so it rises at i = 4, 9, 14 and 21.
    // Grants do not count towards the next one: nine unlocks plus the first grant make ten, yet
    // entry 8 is still 1.
    const size_t expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4};
    for (size_t i = 0; i < played.size(); ++i) {
        // Sending the full number of steps completes an incremental achievement in one call, so
        // each pass of the loop unlocks exactly one.
        if (played[i]->IsIncremental()) desktop.IncrementAchievement(played[i]->id, played[i]->totalSteps, {});
        else desktop.ReportProgress(played[i]->id, 100, {});
        EXPECT_EQ(completed(), expected[i]) << i + 1 << " unlocked";
    }
}

}  // namespace
}  // namespace moonhop
