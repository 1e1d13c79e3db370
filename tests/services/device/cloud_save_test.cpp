// The cloud half of the device glue against a scriptable game service: where start-up takes
// its progress from, and how saves reach the cloud.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/reachability.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "game/save/cloud_progress.h"
#include "platform/fake/fake_game_service.h"
#include "platform/fake/fake_host_activity.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"

namespace moonhop {
namespace {

/// The bridge and the glue on a scriptable service, started online up to the cloud read.
struct CloudRig {
    void Start() {
        // Set before the bridge exists, so start-up finds a service that is already signed in.
        service.starts = 1;  // a service that signed in at launch
        service.signedIn = true;
        engine::Reachability::Set(true);
        sdk = &engine::GameObject::Create("SDKManager_Zarvo").AddComponent<SDKManager_Zarvo>();
        // The ports are replaced by recorders, so a test sees which source was loaded, and in what
        // order, without touching a real file.
        sdk->port.loadLocalProgress = [this] { loads.push_back("local"); };
        sdk->port.showDailyReward = [this] { ++dailyRewards; };
        glue = &engine::GameObject::Create("CrossPlatformManager").AddComponent<CrossPlatformManager>();
        glue->port.loadCloudProgress = [this](const std::string& bytes) {
            // This word plays the part of bytes that cannot be read as progress. Returning false
            // without recording makes the glue turn to the local port, which then records itself.
            if (bytes == "garbage") return false;
            loads.push_back("cloud:" + bytes);
            return true;
        };
        panel = &engine::GameObject::Create("BlockingPanel");
        glue->blockingPanel.Reset(panel);
        glue->m_UIGraphicsRaycaster.Reset(
            &engine::GameObject::Create("UICanvas").AddComponent<engine::CanvasTouchReceiver>());
        // Comes after the ports, panel and raycaster are wired, because the frames that follow
        // start using them.
        sdk->WillInitialize();
        engine.Frame(1.0 / 60);  // the glue starts; the bridge asks the SDK to sign in
        engine.Frame(1.0 / 60);  // the SDK's answer opens the saved game for reading
        // The blocker is up while the cloud read is open. ASSERT returns from Start alone, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(panel->ActiveSelf());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    /// Start-up's open and read, answered.
    void FinishRead() {
        // One Answer settles one request, so the first is for the open and the second for the
        // read.
        service.Answer();
        service.Answer();
    }

    // Members are destroyed in reverse order, so the host and the service, declared before the
    // engine, are still alive while it is torn down.
    FakeHostActivity host;
    FakeGameService service;
    engine::Engine engine;
    // These pointers do not own anything: the objects are made through GameObject::Create.
    SDKManager_Zarvo* sdk = nullptr;
    CrossPlatformManager* glue = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<std::string> loads;
    int dailyRewards = 0;
};

class CloudSave : public ::testing::Test, public CloudRig {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
};

TEST(CloudStartUp, TakesTheCloudCopyOrElseTheLocalFileAndAlwaysLetsThePlayerIn) {
    struct Case {
        const char* name;
        std::string cloud;
        bool failOpen, failRead, reportClosed;
        std::string loaded;
        int dailyRewards;
    };
    // Every failure falls back to the local file, but the daily reward depends on how the read
    // ended. With no cloud copy yet the read counts as answered and the reward shows once. With
    // garbage the port returns false, the local file loads and the reward stays at 0.
    const Case cases[] = {
        {"a cloud copy", "BYTES", false, false, false, "cloud:BYTES", 1},
        {"no cloud copy yet", "", false, false, false, "local", 1},
        {"bytes that are no progress", "garbage", false, false, false, "local", 0},
        {"an open error", "BYTES", true, false, false, "local", 0},
        {"a read error", "BYTES", false, true, false, "local", 0},
        {"a saved game not open", "BYTES", false, false, true, "local", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, because start-up reads the cloud once and its counts must begin
        // at zero.
        CloudRig fresh;
        fresh.service.cloud = c.cloud;
        fresh.service.failOpen = c.failOpen;
        fresh.service.failRead = c.failRead;
        fresh.service.reportClosed = c.reportClosed;
        ASSERT_NO_FATAL_FAILURE(fresh.Start());
        fresh.FinishRead();
        // Comparing the whole list proves that one source was loaded, and once: loading the local
        // file as well as the cloud copy would fail here.
        EXPECT_EQ(fresh.loads, std::vector<std::string>{c.loaded});
        EXPECT_EQ(fresh.dailyRewards, c.dailyRewards);
        EXPECT_FALSE(fresh.panel->ActiveSelf()) << "the blocker is dropped";
        EXPECT_TRUE(fresh.sdk->IsSDKInitialized);
    }
}

TEST_F(CloudSave, AReadAskedForWithoutSavedGamesLoadsTheLocalFileAtOnce) {
    FinishRead();
    // Start-up has already recorded a load, which would hide what the call below does.
    loads.clear();
    service.savedGames = false;
    // The argument true asks for a read. With saved games off, the local file is loaded inside the
    // call and nothing is sent to the service.
    glue->OpenSavedGame(true);
    EXPECT_EQ(loads, std::vector<std::string>{"local"});
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST_F(CloudSave, NothingIsWrittenBeforeThisLaunchHasReadTheCloud) {
    // Start has run but the read is unanswered. The save is dropped, not kept waiting, so a device
    // with little progress cannot overwrite a cloud copy it has not looked at yet.
    glue->Save("FIRST RUN");
    EXPECT_FALSE(glue->PendingWrite().has_value());
    EXPECT_TRUE(service.commits.empty());
}

TEST_F(CloudSave, TwoQuickSavesWithNoSavedGameOpenLeaveOneDelayedWriteWithTheSecondBytes) {
    FinishRead();
    // The argument false opens the saved game for writing, and the single Answer completes that
    // open.
    glue->OpenSavedGame(false);
    service.Answer();
    glue->Save("ZERO");  // written at once; the commit closes the saved game
    ASSERT_EQ(service.commits, std::vector<std::string>{"ZERO"});
    glue->Save("ONE");
    // There is one waiting slot, not a queue. The later save replaces ONE, which never reaches the
    // service. That loses nothing if each save holds the full progress.
    EXPECT_EQ(glue->PendingWrite(), "ONE");
    glue->Save("TWO");
    EXPECT_EQ(glue->PendingWrite(), "TWO");
    Frames(2);
    EXPECT_EQ(service.commits.size(), 1u) << "waits for the open";
    EXPECT_EQ(service.opens, 2) << "start-up's and the one after the commit: the saves wait on it";
    service.Answer();
    // The answered open releases the waiting write inside the call, with no further frame needed.
    EXPECT_EQ(service.commits, (std::vector<std::string>{"ZERO", "TWO"}));
    EXPECT_FALSE(glue->PendingWrite().has_value());
}

TEST_F(CloudSave, AnOpenSavedGameIsWrittenAtOnceAndADelayedWriteGivesUpAfterFiveSeconds) {
    FinishRead();
    glue->OpenSavedGame(false);
    service.Answer();
    ASSERT_TRUE(glue->IsSavable());
    glue->Save("NOW");
    EXPECT_EQ(service.commits, std::vector<std::string>{"NOW"});
    EXPECT_FALSE(glue->IsSavable()) << "a write uses the open up";

    glue->Save("LATER");  // the re-open after the commit is not answered
    // One frame is a sixtieth of a second, so a wait of five seconds is 300 frames, and the extra
    // 5 step past the limit.
    Frames(static_cast<int>(CrossPlatformManager::SAVE_WAIT_SECONDS * 60) + 5);
    EXPECT_FALSE(glue->PendingWrite().has_value());
    // The open is answered after the write was given up. It must not bring LATER back, so the
    // commit list stays as it was.
    service.Answer();
    Frames(2);
    EXPECT_EQ(service.commits, std::vector<std::string>{"NOW"}) << "a dropped write stays dropped";
}

TEST(DeviceType, TabletsHaveALargeDiagonalAndAShapeUnderTwoToOne) {
    struct Case {
        float w, h, dpi;
        DeviceType expected;
    };
    // The first case has a diagonal of 2560 px, or 9.7 inches at 264 dpi, and a shape of 1.33: a
    // tablet either way round. 2340x1080 at 100 dpi is far larger, but its shape of 2.17 makes it
    // a phone. 1080x1920 is 5.2 inches at 420 dpi and 13.8 at 160. A density of 0 gives no size
    // and counts as a phone.
    for (const Case& c : {Case{2048, 1536, 264, DeviceType::TABLET}, Case{1536, 2048, 264, DeviceType::TABLET},
                          Case{2340, 1080, 100, DeviceType::PHONE}, Case{1080, 1920, 420, DeviceType::PHONE},
                          Case{1080, 1920, 160, DeviceType::TABLET}, Case{1080, 1920, 0, DeviceType::PHONE}}) {
        EXPECT_EQ(CrossPlatformManager::MeasureDeviceType(c.w, c.h, c.dpi), c.expected)
            << c.w << "x" << c.h << " @" << c.dpi;
    }
}

TEST(ProgressPick, TheCopyWithMoreProgressWinsAndAFirstRunNeverDoes) {
    auto record = [](int stage, int skins, int coins) {
        PlayerData d;
        d.currStage = stage;
        d.currCoin = coins;
        // The entries stay at their defaults, because what these cases vary is the number of
        // skins.
        d.currSkinData.resize(static_cast<size_t>(skins));
        return d;
    };
    struct Case {
        const char* name;
        std::optional<PlayerData> local;
        PlayerData cloud;
        ProgressPick expected;
    };
    // The fields are compared in order: stage, then skins, then currency, and a later one counts
    // when the earlier ones are equal. So stage 50 beats stage 10 despite 999 coins, and three
    // skins beat two despite 900 coins. On a full tie the local file stays.
    const Case cases[] = {
        {"no local file", std::nullopt, record(10, 1, 0), ProgressPick::Cloud},
        {"a richer local stage", record(50, 1, 0), record(10, 3, 999), ProgressPick::Local},
        {"a richer cloud stage", record(10, 1, 0), record(11, 1, 0), ProgressPick::Cloud},
        {"more skins", record(5, 3, 0), record(5, 2, 900), ProgressPick::Local},
        {"more currency", record(5, 2, 10), record(5, 2, 11), ProgressPick::Cloud},
        {"a tie keeps this device's file", record(5, 2, 10), record(5, 2, 10), ProgressPick::Local},
        {"a first-run cloud copy", record(3, 1, 5), record(1, 1, 0), ProgressPick::Local},
        {"a first-run local file", record(1, 1, 0), record(2, 1, 0), ProgressPick::Cloud},
    };
    for (const Case& c : cases) EXPECT_EQ(PickProgress(c.local, c.cloud), c.expected) << c.name;
}

}  // namespace
}  // namespace moonhop
