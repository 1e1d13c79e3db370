// The publisher bridge on a bare engine with a scripted host activity: what it sends, when,
// and how start-up ends for each sign-in answer.
#include <gtest/gtest.h>

#include <set>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/reachability.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "platform/fake/fake_game_service.h"
#include "platform/fake/fake_host_activity.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "services/sdk/service_event_ids.h"

namespace moonhop {
namespace {

using Tracks = std::vector<std::string>;

// Drives the event table straight through TrackFor, with no bridge or engine, so a wrong name,
// value or stage condition shows up here apart from any start-up behaviour.
TEST(EventTable, NamesValuesAndConditions) {
    struct Case {
        int idx, stage;
        const char* expected;  // "name" or "name=value"; "" = nothing sent
    };
    // FINISH_STAGE reports the stage before the given one: on stage 8 it sends 7, on stage 2 the
    // bare name finish_stage_1, and on stage 1 there is no earlier stage, so nothing. The last two
    // rows lie just past either end of the table and must yield no track rather than read outside
    // it.
    const Case cases[] = {
        {static_cast<int>(EventType_Zarvo::STAGE), 1, ""},
        {static_cast<int>(EventType_Zarvo::STAGE), 4, "stage=4"},
        {static_cast<int>(EventType_Zarvo::FINISH_STAGE), 1, ""},
        {static_cast<int>(EventType_Zarvo::FINISH_STAGE), 2, "finish_stage_1"},
        {static_cast<int>(EventType_Zarvo::FINISH_STAGE), 8, "finish_stage=7"},
        {static_cast<int>(EventType_Zarvo::START_STAGE_1), 1, "start_stage_1"},
        {static_cast<int>(EventType_Zarvo::TUTORIAL_2_IN_STAGE_1), 2, ""},
        {static_cast<int>(EventType_Zarvo::START_STAGE), 12, "start_stage=12"},
        {static_cast<int>(EventType_Zarvo::REVIVE), 3, "revive=3"},
        {static_cast<int>(EventType_Zarvo::SPECIAL_SKIN_PURCHASE), 3, "special_skin_purchase"},
        {EVENT_TYPE_COUNT, 3, ""},
        {-1, 3, ""},
    };
    for (const Case& c : cases) {
        auto track = TrackFor(static_cast<EventType_Zarvo>(c.idx), c.stage);
        // No track at all and a track with an empty value are different results: the first sends
        // nothing, the second sends the name alone, without an equals sign.
        std::string got = !track                 ? ""
                          : track->value.empty() ? std::string(track->name)
                                                 : std::string(track->name) + "=" + track->value;
        EXPECT_EQ(got, c.expected) << "event " << c.idx << " on stage " << c.stage;
    }
}

// Builds the bridge and the glue by hand on an engine with no scene. Nothing starts until a test
// calls WillInitialize or runs a frame, so each test picks the order itself. The raw pointers own
// nothing; the objects belong to the engine.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Reachability::Set(true);
        // This is the default for the online tests; the one about a missing sign-in sets both
        // fields back before its first frame.
        service.starts = 1;  // started and signed in, as a service that signed in at launch
        service.signedIn = true;
        sdk = &engine::GameObject::Create("SDKManager_Zarvo").AddComponent<SDKManager_Zarvo>();
        // Both hooks capture the fixture: the stage is read at the moment of the call, and a local
        // load is only counted, so tests can tell one load from two.
        sdk->port.currentStage = [this] { return stage; };
        sdk->port.loadLocalProgress = [this] { ++localLoads; };
        auto& glueObject = engine::GameObject::Create("CrossPlatformManager");
        glue = &glueObject.AddComponent<CrossPlatformManager>();
        panel = &engine::GameObject::Create("BlockingPanel");
        // The panel starts down, so finding it active later proves that the blocker raised it.
        panel->SetActive(false);
        receiver = &engine::GameObject::Create("UICanvas").AddComponent<engine::CanvasTouchReceiver>();
        glue->blockingPanel.Reset(panel);
        glue->m_UIGraphicsRaycaster.Reset(receiver);
    }
    // Reachability is static state that outlives the fixture, so the offline tests must not leave
    // it off for the next one.
    void TearDown() override { engine::Reachability::Set(true); }
    // Game time advances by a fixed sixtieth of a second per frame, so 60 frames are one game
    // second however fast the test runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    /// The analytics calls after the start-up calls.
    Tracks Sent() const { return host.Tracks(); }

    // Members are destroyed in reverse order, so the host and the service, declared before the
    // engine, are still alive while it shuts down.
    FakeHostActivity host;
    FakeGameService service;
    engine::Engine engine;
    SDKManager_Zarvo* sdk = nullptr;
    CrossPlatformManager* glue = nullptr;
    engine::GameObject* panel = nullptr;
    engine::CanvasTouchReceiver* receiver = nullptr;
    int stage = 1;
    int localLoads = 0;
};

TEST_F(Bridge, AServiceEventAddsTheWholeNumberOfItsValueOrOne) {
    struct Case {
        const char* id;
        const char* value;
        int by;  // 0: nothing is sent
    };
    // Only a value that is a whole number from end to end counts, sign included: "-2" adds -2,
    // while "3 coins", "many" and the empty value fall back to 1. An empty identifier sends
    // nothing, whatever its value.
    const Case cases[] = {{ServiceEventIds::FREE_COINS, "", 1}, {ServiceEventIds::FREE_COINS, "5", 5},
                          {ServiceEventIds::STAGE, "-2", -2},   {ServiceEventIds::STAGE, "3 coins", 1},
                          {ServiceEventIds::LOGIN, "many", 1},  {"", "4", 0}};
    for (const Case& c : cases) {
        service.events.clear();
        sdk->SendServiceEvent(c.id, c.value);
        std::vector<std::pair<std::string, int>> expected;
        if (c.by != 0) expected.emplace_back(c.id, c.by);
        EXPECT_EQ(service.events, expected) << "'" << c.id << "' '" << c.value << "'";
    }
    // The last case sent nothing, so the event list is already empty and needs no clearing before
    // this check.
    service.signedIn = false;
    sdk->SendServiceEvent(ServiceEventIds::LOGIN, "1");
    EXPECT_TRUE(service.events.empty()) << "signed out, the service counts nothing";
    EXPECT_TRUE(host.calls.empty()) << "the service's events never go to the publisher's SDK";
}

// The set compares text, not pointers, so two events sharing an identifier would leave it smaller
// than the event count.
TEST(ServiceEventIdsTable, OneEighteenCharacterIdentifierPerEvent) {
    std::set<std::string> seen;
    for (const char* id : ServiceEventIds::ALL) {
        EXPECT_EQ(std::string(id).size(), 18u) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(EVENT_TYPE_COUNT));
}

// Calls made while the bridge is asleep are dropped, not queued: after waking, the single
// main_screen is the one sent afterwards, and the earlier login never appears.
TEST_F(Bridge, NothingReachesTheSdkBeforeTheSplashEnds) {
    sdk->SendEvent(EventType_Zarvo::MAIN_SCREEN);
    sdk->SendEvent(static_cast<int>(EventType_Zarvo::LOGIN));
    sdk->RequestAppReview();
    EXPECT_TRUE(host.calls.empty());
    sdk->WillInitialize();
    // An assertion rather than an expectation, because the lines below index the first two calls.
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].method, "SendInstance");
    EXPECT_EQ(host.calls[0].arguments, std::vector<std::string>{"SDKManager_Zarvo"});
    EXPECT_EQ(host.calls[1].method, "SendProperties");
    sdk->SendEvent(EventType_Zarvo::MAIN_SCREEN);
    EXPECT_EQ(Sent(), Tracks{"main_screen"});
}

TEST_F(Bridge, TheSignInAnswerDecidesWhetherLoginIsSent) {
    struct Case {
        const char* answer;
        Tracks expected;
    };
    // The same answers run twice, first asleep and then awake. Text such as "zero" or "00x" must
    // not be taken for the 0 that adds login.
    for (const Case& c : {Case{"0", {"main_screen", "login"}}, Case{"1", {"main_screen"}}, Case{"2", {"main_screen"}},
                          Case{"zero", {"main_screen"}}, Case{"00x", {"main_screen"}}}) {
        host.calls.clear();
        sdk->OnAuthorizeResult(c.answer);
        EXPECT_EQ(Sent(), Tracks{}) << "asleep: " << c.answer;
    }
    sdk->WillInitialize();
    for (const Case& c : {Case{"0", {"main_screen", "login"}}, Case{"1", {"main_screen"}}, Case{"2", {"main_screen"}},
                          Case{"zero", {"main_screen"}}, Case{"00x", {"main_screen"}}}) {
        host.calls.clear();
        sdk->OnAuthorizeResult(c.answer);
        EXPECT_EQ(Sent(), c.expected) << c.answer;
        EXPECT_TRUE(sdk->IsSDKInitialized) << c.answer;
    }
}

TEST_F(Bridge, OnlineStartUpWaitsForTheSdksAnswerBehindTheBlocker) {
    sdk->WillInitialize();
    Frames(1);  // the glue starts: it raises the blocker, then calls Initialize
    EXPECT_EQ(host.CountOf("Authorize"), 1);
    EXPECT_FALSE(sdk->IsSDKInitialized);
    EXPECT_EQ(localLoads, 0);
    EXPECT_TRUE(panel->ActiveSelf());
    Frames(1);  // the answer comes as a message to the bridge's object, at the next frame
    EXPECT_TRUE(sdk->IsSDKInitialized);
    // The bridge counts as initialized before the blocker drops; the two are separate steps, with
    // the cloud read between them.
    EXPECT_TRUE(panel->ActiveSelf()) << "the cloud read is under way";
    service.Answer();  // the saved game opens
    service.Answer();  // and holds nothing yet: the local progress is used
    EXPECT_EQ(localLoads, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(receiver->Enabled());
    EXPECT_EQ(Sent(), (Tracks{"main_screen", "login"}));
}

TEST_F(Bridge, AnUnansweredSignInKeepsTheBlockerUpAndNothingLoaded) {
    // With the answer emptied, the scripted host stays silent after the sign-in request; the 30
    // further frames cover half a second of game time.
    host.authorizeAnswer.reset();
    sdk->WillInitialize();
    Frames(1);  // the glue starts
    Frames(30);
    EXPECT_FALSE(sdk->IsSDKInitialized);
    EXPECT_EQ(localLoads, 0);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(Bridge, WithoutAGameServiceSignInTheLocalProgressIsUsedOnceTheSignInEnds) {
    service.starts = 0;
    service.signedIn = false;
    sdk->WillInitialize();
    Frames(1);  // the glue starts
    EXPECT_EQ(service.starts, 1) << "the bridge starts the game service's sign-in";
    EXPECT_FALSE(sdk->IsSDKInitialized) << "waits for the game service";
    service.FinishSignIn(SignInOutcome::GaveUp);
    EXPECT_TRUE(sdk->IsSDKInitialized);
    EXPECT_EQ(localLoads, 1);
    // On this path the publisher's sign-in is not asked for; the end of the game service's own
    // sign-in completes the start-up, even when it gave up.
    EXPECT_EQ(host.CountOf("Authorize"), 0);
    service.FinishSignIn(SignInOutcome::Succeeded);  // a late outcome runs nothing again
    EXPECT_EQ(localLoads, 1);
}

TEST_F(Bridge, OfflineStartUpLoadsAtOnceAndTheHeartbeatRunsOnGameTime) {
    // Must be set before the first frame, since the glue calls Initialize there and the offline
    // path is chosen then.
    engine::Reachability::Set(false);
    sdk->WillInitialize();
    Frames(1);  // the glue starts
    EXPECT_TRUE(sdk->IsSDKInitialized);
    EXPECT_EQ(localLoads, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    // Nothing has been sent after 540 frames, about 9 seconds; 120 more bring it to about 11, with
    // exactly one heartbeat in between. Neither main_screen nor login is sent offline.
    Frames(9 * 60);
    EXPECT_EQ(Sent(), Tracks{});
    Frames(2 * 60);
    EXPECT_EQ(Sent(), Tracks{"online"});
}

TEST_F(Bridge, TheBlockerDoesNothingBeforeInitializeTakesItsParts) {
    sdk->BlockUserInput(true);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(receiver->Enabled());
    // Offline, Initialize finishes without waiting for any sign-in, so the blocker is down again
    // and the next call alone raises it.
    engine::Reachability::Set(false);
    sdk->Initialize();
    sdk->BlockUserInput(true);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(receiver->Enabled());
    sdk->OnDeactivateBlockingPanel("ignored");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(receiver->Enabled());
}

}  // namespace
}  // namespace moonhop
