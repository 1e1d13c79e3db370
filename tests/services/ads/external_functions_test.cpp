// The ad gateway on the real game scene with a scriptable ads kit: when interstitials show,
// what a rewarded ad's caller hears, the events sent, and the game held silent and still
// while an ad covers it.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/render/camera.h"
#include "platform/fake/fake_ads_kit.h"
#include "services/ads/external_functions.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

// The analytics events as the trace shows them.
constexpr const char* VIEWING_REWARDED = R"("ev":"analytics","event":"viewing_rewarded_ads")";
// The patterns are searched for as plain text in the trace, so their quotes, colons, commas and
// key order must match what the trace writes character for character.
constexpr const char* VIEWING_INTERSTITIAL = R"("ev":"analytics","event":"viewing_interstitial_ads")";
constexpr const char* SKIPPING = R"("ev":"analytics","event":"skipping_ads")";

// The kit is a member, so it exists before SetUp brings the scene up, and each test starts with
// fresh counts. Its load counts are indexed by kind: the checks below read 0 for rewarded ads and
// 1 for interstitials.
class AdGateway : public GameSceneTest {
protected:
    // Set in the constructor because gtest calls SetUp afterwards, so the flag is in place before
    // the base class starts the scene.
    AdGateway() { startOnline = true; }
    void SetUp() override {
        GameSceneTest::SetUp();
        facade = ExternalFunctions::Instance();
        ASSERT_NE(facade, nullptr);
        // Drops what start-up traced, so that the event counts and positions in a test cover its
        // own actions alone.
        trace.clear();
    }
    void TearDown() override {
        // Reachability is static and outlives the fixture. The offline test switches it off, and
        // the next test must not inherit that.
        engine::Reachability::Set(true);
        GameSceneTest::TearDown();
    }
    /// Asks for a rewarded ad that is already loaded; what it ends with lands in `result`.
    void WatchLoaded(std::string_view where = placement::DEFAULT) {
        // Filling first lets the show happen inside ShowVideo, so callers can check the shows and
        // the result without running a frame.
        ads.Fill(AdKind::Rewarded);
        facade->ShowVideo([this](RewardAdResult r) { result = r; }, where);
    }
    // The gateway silences the game by disabling the main camera's listener, so its enabled flag
    // tells whether the game is heard.
    bool Listening() const { return engine::Camera::Main()->GetComponent<engine::AudioListener>()->Enabled(); }

    FakeAdsKit ads;
    ExternalFunctions* facade = nullptr;
    std::optional<RewardAdResult> result;
};

TEST_F(AdGateway, InterstitialsStartAtStageFour) {
    // The counts are totals over the loop, not per stage. Stages 1 to 3 leave them at 0, and stage
    // 4 comes last, so the expected 1 stands for a single show.
    for (int stage : {1, 2, 3, 4}) {
        gm->Progress().SetCurrStage(stage);
        ads.Fill(AdKind::Interstitial);
        facade->ShowInterstitial();
        bool shown = stage >= ExternalFunctions::INTERSTITIAL_FIRST_STAGE;
        EXPECT_EQ(ads.shows.size(), shown ? 1u : 0u) << "stage " << stage;
        EXPECT_EQ(Count(VIEWING_INTERSTITIAL), shown ? 1 : 0) << "stage " << stage;
        // CheckEndOfAd answers "is there nothing left to wait for", so it is true when no ad was
        // started and false until the shown one ends.
        EXPECT_EQ(facade->CheckEndOfAd(), !shown);
    }
    ads.Complete();
    EXPECT_TRUE(facade->CheckEndOfAd());
    EXPECT_EQ(ads.loads[1], 1) << "the next interstitial loads after one is seen";
}

TEST_F(AdGateway, AnInterstitialNotYetLoadedLoadsAndShowsOnAPhysicsStep) {
    // Stage 5 is past the first interstitial stage, so the empty show list below comes from the
    // missing ad and not from the stage.
    gm->Progress().SetCurrStage(5);
    facade->ShowInterstitial();
    EXPECT_TRUE(ads.shows.empty());
    EXPECT_EQ(ads.loads[1], 1);
    // The fill answers the load that ShowInterstitial started. The gateway shows the ad from a
    // later step, so frames have to run before the show can be checked.
    ads.Fill(AdKind::Interstitial);
    Frames(2);
    ASSERT_EQ(ads.shows.size(), 1u);
    EXPECT_TRUE(ads.IsShowing());
}

TEST_F(AdGateway, OfflineTheWaitForAnAdIsOverEvenWithARequestUnderWay) {
    WatchLoaded();
    ASSERT_TRUE(facade->IsStartAdvertise());
    EXPECT_FALSE(facade->CheckEndOfAd());
    // The order matters: the request starts online and is seen to hold the wait, so the change to
    // true comes from losing the connection and not from the ad ending.
    engine::Reachability::Set(false);
    EXPECT_TRUE(facade->CheckEndOfAd());
    // A stage well past the first interstitial stage, so that the stage rule cannot be what holds
    // the ad back.
    gm->Progress().SetCurrStage(9);
    facade->ShowInterstitial();
    EXPECT_EQ(Count(VIEWING_INTERSTITIAL), 0) << "offline: no interstitial";
}

TEST_F(AdGateway, ASkipIsReportedAfterTheViewAndACompletionSendsNothingMore) {
    WatchLoaded();
    // Taken after the show, so the difference counts just the load that the skip causes.
    int loads = ads.loads[0];
    ads.Skip();
    ASSERT_EQ(result, RewardAdResult::Skip);
    size_t viewing = trace.find(VIEWING_REWARDED), skipping = trace.find(SKIPPING);
    // Both positions must be found before they are compared: npos is the largest size_t, so a
    // missing skip event would pass the less-than check.
    ASSERT_NE(viewing, std::string::npos);
    ASSERT_NE(skipping, std::string::npos);
    EXPECT_LT(viewing, skipping);
    EXPECT_EQ(ads.loads[0], loads + 1) << "the next rewarded ad loads";

    trace.clear();
    // Without the reset the Skip from the first half would still be there, and a callback that
    // never ran could not be told from one that did.
    result.reset();
    WatchLoaded();
    ads.Complete();
    EXPECT_EQ(result, RewardAdResult::Complete);
    EXPECT_EQ(Count(SKIPPING), 0);
    // This pattern fits any analytics event, so the 1 is the view itself and shows that completing
    // adds no event of any name.
    EXPECT_EQ(Count(R"("ev":"analytics")"), 1) << trace;
}

TEST_F(AdGateway, ASecondRequestWhileOneRunsIsDroppedWithoutACall) {
    WatchLoaded();
    bool secondHeard = false;
    // The first ad is still up here. The second callback is discarded rather than queued, so a
    // caller that depends on an answer must check for a running request first.
    facade->ShowVideo([&](RewardAdResult) { secondHeard = true; });
    EXPECT_EQ(ads.shows.size(), 1u);
    ads.Complete();
    EXPECT_FALSE(secondHeard);
    EXPECT_EQ(result, RewardAdResult::Complete);
}

TEST_F(AdGateway, TheGameIsSilentAndStillWhileAnAdCoversItAndBackAfter) {
    // Both ways of ending run on the same scene, so the second round also proves that the first
    // one gave sound and touches back.
    for (bool skip : {false, true}) {
        ASSERT_TRUE(Listening());
        WatchLoaded();
        EXPECT_FALSE(Listening());
        EXPECT_TRUE(engine::Input::TouchesHeld());
        if (skip) ads.Skip();
        else ads.Complete();
        EXPECT_TRUE(Listening());
        EXPECT_FALSE(engine::Input::TouchesHeld());
    }
}

TEST_F(AdGateway, ACompletionWithNoStoredCallbackOnlyClearsTheFlag) {
    gm->Progress().SetCurrStage(6);
    ads.Fill(AdKind::Interstitial);
    // An interstitial raises the same advertise flag as a rewarded ad but stores no rewarded
    // callback, which is the state this test needs.
    facade->ShowInterstitial();
    ASSERT_TRUE(facade->IsStartAdvertise());
    int rewardedLoads = ads.loads[0];
    // Going straight to the kit bypasses ShowVideo, so the completion that follows finds no one to
    // tell. It still has to lower the flag, or the game would go on waiting.
    ads.Show(AdKind::Rewarded, placement::DEFAULT);  // an ad the gateway did not ask for
    ads.Complete();
    EXPECT_FALSE(facade->IsStartAdvertise());
    EXPECT_EQ(ads.loads[0], rewardedLoads) << "nothing loads without a stored callback";
    EXPECT_EQ(Count(R"("ev":"analytics")"), 1) << "only the interstitial's view";
}

TEST_F(AdGateway, AShowThatFailsOrFindsNoAdEndsTheWaitLikeASkip) {
    ads.failNextShow = true;
    WatchLoaded();
    // The caller hears Skip for a failed show just as for a real skip, so the result alone cannot
    // tell them apart. The missing skipping event does.
    EXPECT_EQ(result, RewardAdResult::Skip);
    EXPECT_FALSE(facade->IsStartAdvertise());
    EXPECT_TRUE(Listening());
    EXPECT_EQ(Count(SKIPPING), 0) << "the player skipped nothing";

    result.reset();
    // Nothing is filled this time, so the request stays open on its load.
    facade->ShowVideo([this](RewardAdResult r) { result = r; });
    Frames(3);
    EXPECT_FALSE(result) << "still loading: there is no time limit";
    // The false answers the load with no ad. The callback runs inside this call, with no frame in
    // between.
    ads.Fill(AdKind::Rewarded, false);
    EXPECT_EQ(result, RewardAdResult::Skip);
    EXPECT_TRUE(facade->CheckEndOfAd());
}

TEST_F(AdGateway, ATouchDuringAnAdReachesNeitherTheUiNorTheFrog) {
    WatchLoaded();
    Tap(Control(UIState::MAINMENU, "PlayButton"));
    Frames(60);
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT) << "the menu's play button did not react";
    ads.Complete();
    // The same tap works once the ad is gone, which proves the first one was aimed at the button
    // and was held back by the ad.
    Tap(Control(UIState::MAINMENU, "PlayButton"));
    ASSERT_TRUE(WaitForFader());
    ASSERT_EQ(gm->_playerState, PlayerState::READY);
    Frames(20);
    ASSERT_TRUE(gm->IsFrogControllable());

    // The second half repeats the check in the ready state, where a touch goes to the frog instead
    // of a button.
    WatchLoaded();
    Launch();
    EXPECT_EQ(gm->_playerState, PlayerState::READY) << "the frog was not launched";
    ads.Skip();
    Launch();
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING) << trace;
}

TEST_F(AdGateway, NotificationsNeedTheModuleAndCountTheirBadge) {
    // A call before the module is ready is dropped, not kept for later: two notifications are
    // scheduled at the end, not three, and the badge count has not moved either.
    facade->SetLocalNotification(60, "t", "s", "m");
    EXPECT_TRUE(ads.scheduled.empty()) << "not initialized yet";
    facade->NotificationInit();
    // The repeat is harmless but raises an alert. The first call raises none, so exactly one is
    // expected.
    facade->NotificationInit();
    ASSERT_EQ(ads.alerts.size(), 1u);
    EXPECT_EQ(ads.alerts[0], "Already Initialized: Notification module is already initalized.");
    facade->SetLocalNotification(60, "Moonhop", "Daily", "Your reward is waiting");
    facade->SetLocalNotification(120, "Moonhop", "Daily", "Again");
    ASSERT_EQ(ads.scheduled.size(), 2u);
    EXPECT_EQ(ads.scheduled[0].delaySeconds, 60);
    EXPECT_EQ(ads.scheduled[1].badge, 2);
    // At throws on a missing key and std::get on a wrong type, so these lines also check that the
    // number is stored as an int and the text as a string.
    EXPECT_EQ(std::get<int>(ads.scheduled[0].userInfo.at("number")), 3);
    EXPECT_EQ(std::get<std::string>(ads.scheduled[0].userInfo.at("string")), "OK");
    facade->CancelLocalNotifications();
    EXPECT_TRUE(ads.scheduled.empty());
}

TEST(BannerHeights, FollowTheScreensDensity) {
    struct Case {
        float dpi, heightPixels;
        float adHeight1920, smartPixels;
    };
    // 50 dp at 480 dpi is 150 px, 120 units of a 1920 canvas on a 2400 px screen.
    for (Case c :
         {Case{480, 2400, 120, 150}, Case{160, 1920, 50, 32}, Case{400, 1920, 125, 80}, Case{800, 3200, 150, 450}}) {
        // At 800 dpi, 50 dp is 250 px, and on a 3200 px screen that is 250 * 1920 / 3200 = 150
        // canvas units. The smart heights divided by dpi / 160 give 50, 32, 32 and 90 dp, so they
        // move in steps, not in proportion.
        engine::ScreenMetrics screen;
        screen.dpi = c.dpi;
        screen.pixels = {1080, c.heightPixels};
        engine::DeviceScreen::Set(screen);
        EXPECT_FLOAT_EQ(ExternalFunctions::AdHeight(1920), c.adHeight1920) << c.dpi;
        EXPECT_FLOAT_EQ(ExternalFunctions::BannerHeight(50), c.dpi / 160 * 50) << c.dpi;
        EXPECT_FLOAT_EQ(ExternalFunctions::SmartBannerHeight(), c.smartPixels) << c.dpi;
    }
    // The screen metrics are static, so the last case would otherwise leak into later tests.
    engine::DeviceScreen::Reset();
}

}  // namespace
}  // namespace moonhop::testing
