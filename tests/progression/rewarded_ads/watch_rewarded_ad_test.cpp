/*
 * Checks that rewarded ads are limited to five watches in a day-long window, from both the coin
 * offer and the skin shop, and that lamps, buttons and alerts agree with it. A test validates the
 * server time, sets the watch count and the window's first watch time in the game manager, and
 * shows the screen, which refreshes from them. It then presses the button and has the fake ads kit
 * complete, skip or fail the ad. The last two tests build progress rings by hand and follow them
 * over game time.
 */
#include "progression/rewarded_ads/ui_watch_rewarded_ad.h"

#include <gtest/gtest.h>

#include "engine/net/reachability.h"

#include <optional>

#include "engine/core/time.h"
#include "engine/net/wall_clock.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_text.h"
#include "frontend/ui_shell/ui_manager.h"
#include "platform/fake/fake_ads_kit.h"
#include "progression/rewarded_ads/ciclular_progress.h"
#include "progression/rewarded_ads/progress_radial.h"
#include "progression/rewarded_ads/ui_watch_rewarded_ad_indicator.h"
#include "progression/server_time/server_timer.h"
#include "services/ads/external_functions.h"
#include "services/comfort/play_options.h"
#include "support/fixed_server_time.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace moonhop {
namespace {

constexpr int NOW = 1797981005;  // the server's time as a stamp (the zone is UTC here)
constexpr int DAY = ServerTimer::ONE_DAY;

// The coin-offer screen of the real game scene over the skin shop, with a device clock fixed
// at NOW standing in for the server and ads that always fill.
class WatchOffer : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        serverTime.emplace(NOW);
        ads.fillOnLoad = true;
        // An ad is ready before the shop is shown, so the shop already finds one when it comes up.
        ads.Fill(AdKind::Rewarded);
        gm->ShowUI(UIState::SKIN);
    }
    void TearDown() override {
        serverTime.reset();
        GameSceneTest::TearDown();
    }
    std::optional<testing::FixedServerTime> serverTime;
    // Plays up to ten frames until the time is in. A failed assertion here leaves this helper but
    // not the calling test, which goes on with its own checks.
    void ValidateServerTime() {
        gm->StartRoutine(ServerTimer::UpdateServerTime());
        for (int i = 0; i < 10 && !ServerTimer::IsServerTimeValidated(); ++i) Frames(1);
        ASSERT_TRUE(ServerTimer::IsServerTimeValidated());
    }
    /// Opens the coin offer on this progress; the offer refreshes as it is shown.
    UIWatchRewardedAd& Open(int count, int firstWatch) {
        // Both values must be in place before the screen is shown, because the offer reads them as
        // it comes up.
        gm->RewardedAdWatchCount = count;
        gm->RewardedAdFirstWatchTime = firstWatch;
        gm->ShowUI(UIState::BUYCOINS);
        Frames(1);
        engine::GameObject* button =
            gm->OverlayMessage(moonhop::ScreenMessage::COIN_OFFER)->FindDescendant("WatchAdButton");
        return *button->GetComponent<UIWatchRewardedAd>();
    }
    // A lit lamp is a watch still to be had: of five lamps, a count of 2 leaves three lit and a
    // count of 5 none.
    static int LitLamps(const UIWatchRewardedAd& offer) {
        int lit = 0;
        for (const auto& lamp : offer.Indicators()) lit += lamp->IsActivated() ? 1 : 0;
        return lit;
    }
    static void Tap(UIWatchRewardedAd& offer) { offer.m_WatchButton->Press(); }
    bool AlertShown() const { return gm->OverlayMessage(moonhop::ScreenMessage::ALERT)->ActiveSelf(); }

    // Keeps a list of the ads shown and leaves each one running until the test completes or skips
    // it.
    FakeAdsKit ads;
};

TEST_F(WatchOffer, TheFifthWatchUsesTheLastLampAndATapThenShowsTheLimitAlert) {
    ValidateServerTime();
    testing::LogCapture log;
    // Four watches in a window opened ten minutes ago leave 5 - 4 = 1.
    UIWatchRewardedAd& offer = Open(4, NOW - 600);
    EXPECT_TRUE(offer.IsWatchable());
    EXPECT_EQ(LitLamps(offer), 1);
    EXPECT_TRUE(offer.Indicators().back()->IsActivated()) << "the lit lamps are the last ones";

    Tap(offer);
    ASSERT_EQ(ads.shows.size(), 1u);
    EXPECT_EQ(ads.shows[0].placement, placement::FREE_COINS);
    EXPECT_FALSE(offer.m_WatchButton->Interactable()) << "no second request while the ad runs";
    ads.Complete();
    Frames(1);
    EXPECT_EQ(gm->RewardedAdWatchCount, 5);
    EXPECT_EQ(gm->RewardedAdFirstWatchTime, NOW - 600) << "only the window's first watch is stamped";
    EXPECT_FALSE(offer.IsWatchable());
    EXPECT_EQ(LitLamps(offer), 0);
    EXPECT_TRUE(log.Has("Torvik : Complete to watch Rewarded AD. WatchCount is now (5)."));
    EXPECT_NE(UIManager::RouletteCanvas()->Object().Find(UIManager::ROULETTE), nullptr) << "the wheel pays the watch";

    // Eight seconds of frames, so that the wheel is out of the way of the next tap.
    for (int i = 0; i < 8 * 60; ++i) Frames(1);  // the wheel pays and goes
    Tap(offer);
    EXPECT_EQ(ads.shows.size(), 1u) << "the limit holds";
    EXPECT_TRUE(AlertShown());
    EXPECT_EQ(gm->alertText->Text(), engine::Localization::Instance().Translate("Limit_RewardedAd"));
}

TEST_F(WatchOffer, TheShopsOwnWatchButtonKeepsTheSameLimit) {
    ValidateServerTime();
    gm->RewardedAdWatchCount = 5;
    gm->RewardedAdFirstWatchTime = NOW - 600;
    engine::Reachability::Set(true);  // the shop offers an ad only online
    // The shop has been showing since SetUp, so it must be left and entered again to take in the
    // count set above.
    gm->ShowUI(UIState::MAINMENU);
    gm->ShowUI(UIState::SKIN);
    engine::GameObject* watch = Root(UIState::SKIN).FindDescendant("WatchAdsButton");
    ASSERT_NE(watch, nullptr);
    // The button comes up some frames after the shop does, so it is awaited for up to ten frames.
    for (int i = 0; i < 10 && !watch->ActiveInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(watch->ActiveInHierarchy()) << "shown while a rewarded ad is ready";
    watch->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_TRUE(ads.shows.empty()) << "five watches today: no sixth";
    EXPECT_EQ(gm->RewardedAdWatchCount, 5);
    EXPECT_TRUE(AlertShown());

    // The alert and the screen message from the first half have to go before the shop is shown
    // again, or they would still be up for the second.
    gm->HideAlert();
    gm->HideScreenMessage();
    // The first watch time stays at NOW - 600, so the same window is still open, now with three
    // watches left.
    gm->RewardedAdWatchCount = 2;
    gm->ShowUI(UIState::MAINMENU);
    gm->ShowUI(UIState::SKIN);  // the offer refreshes as it is shown
    Frames(2);
    watch->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(ads.shows.size(), 1u);
    ads.Complete();
    Frames(1);
    EXPECT_EQ(gm->RewardedAdWatchCount, 3) << "a watch from the shop counts";
}

TEST_F(WatchOffer, AFullDayAfterTheFirstWatchTheWindowOpensAgain) {
    ValidateServerTime();
    struct Case {
        int firstWatch;
        bool reset;
    };
    // After DAY - 1 seconds the limit still holds; at exactly DAY the count goes back to 0 and all
    // five lamps light.
    for (const Case& c : {Case{NOW - DAY + 1, false}, Case{NOW - DAY, true}}) {
        UIWatchRewardedAd& offer = Open(5, c.firstWatch);
        EXPECT_EQ(offer.IsWatchable(), c.reset) << c.firstWatch;
        EXPECT_EQ(gm->RewardedAdWatchCount, c.reset ? 0 : 5);
        EXPECT_EQ(LitLamps(offer), c.reset ? 5 : 0);
        // Goes back to the shop so that the next Open shows the offer anew and refreshes it.
        gm->ShowUI(UIState::SKIN);
    }
}

TEST_F(WatchOffer, TheWindowsFirstWatchIsStampedWithTheServerTimeAndMinusOneWithout) {
    ValidateServerTime();
    // With a count of 0 the coming watch is the first of its window, the one that sets the stamp.
    UIWatchRewardedAd& offer = Open(0, 0);
    Tap(offer);
    ads.Complete();
    EXPECT_EQ(gm->RewardedAdWatchCount, 1);
    EXPECT_EQ(gm->RewardedAdFirstWatchTime, NOW);
    EXPECT_EQ(LitLamps(offer), 4);

    ServerTimer::Reset();  // the time is lost: a fresh window cannot be timed
    // Makes the next watch a first one again, this time with no time to stamp it with.
    gm->RewardedAdWatchCount = 0;
    offer.RefreshState();
    Tap(offer);
    ads.Complete();
    EXPECT_EQ(gm->RewardedAdFirstWatchTime, -1);
    // Just one of the five is used, yet the offer is shut and its lamps are dark: with a stamp of
    // -1 the end of the window cannot be worked out.
    EXPECT_FALSE(offer.IsWatchable());
    EXPECT_FALSE(offer.m_WatchButton->Interactable());
    EXPECT_EQ(LitLamps(offer), 0);

    ValidateServerTime();  // the next refresh stamps the window after all
    // This refresh replaces -1 with the time now known. The offer's state is checked after a
    // further refresh, and the watch made without a time still counts, hence 5 - 1 = 4 lamps.
    offer.RefreshState();
    EXPECT_EQ(gm->RewardedAdFirstWatchTime, NOW);
    offer.RefreshState();
    EXPECT_TRUE(offer.IsWatchable());
    EXPECT_EQ(LitLamps(offer), 4);
}

TEST_F(WatchOffer, OnlyTheOffersOwnFinishedAdsCount) {
    ValidateServerTime();
    testing::LogCapture log;
    UIWatchRewardedAd& offer = Open(2, NOW - 60);
    Tap(offer);
    ads.Skip();
    EXPECT_EQ(gm->RewardedAdWatchCount, 2) << "a skipped ad";
    EXPECT_TRUE(log.Has("Torvik : Skipped to watch Rewarded AD. WatchCount is now (2)."));
    EXPECT_TRUE(offer.m_WatchButton->Interactable());

    // A revive's ad under way when the offer is tapped: the offer's request is dropped, and the
    // revive's completion is not the offer's.
    ExternalFunctions::Instance()->ShowVideo([](RewardAdResult) {}, placement::REVIVE);
    Tap(offer);
    // The offer waits although its own request was dropped. The end of the other ad must release
    // it without adding to the count.
    EXPECT_TRUE(offer.IsWatching());
    ads.Complete();
    EXPECT_EQ(gm->RewardedAdWatchCount, 2);
    EXPECT_FALSE(offer.IsWatching());

    ads.failNextShow = true;  // an ad that never opens leaves the button usable
    Tap(offer);
    // Gives the failed show time to reach the offer, which then frees its button.
    Frames(2);
    EXPECT_EQ(gm->RewardedAdWatchCount, 2);
    EXPECT_TRUE(offer.m_WatchButton->Interactable());
}

TEST_F(WatchOffer, TheProgressRingFillsOverItsTimeOfGameTime) {
    auto& object =
        engine::ui::CreateImage("Ring", gm->UICanvas_screenOverlay.Get(), engine::Color::White(), {100, 100}).Object();
    // Switched off while it is put together, so the component does not start before its duration
    // is set.
    object.SetActive(false);
    auto& ring = object.AddComponent<CiclularProgress>();
    ring.timeToComplete = 1;
    // The ring runs only while its parent canvas is active too.
    gm->UICanvas_screenOverlay->SetActive(true);
    object.SetActive(true);
    // 30 frames are half a second of the one set, hence 0.5; the tolerance covers a few frames
    // either way.
    Frames(30);
    EXPECT_NEAR(ring.Progress(), 0.5f, 0.05f);
    Frames(40);
    float last = ring.Progress();
    // 70 frames are more than the full second. The last step may carry the progress past 1, while
    // the image's fill ends at exactly 1.
    EXPECT_GE(last, 1.0f);
    EXPECT_FLOAT_EQ(object.GetComponent<engine::Image>()->FillAmount(), 1.0f);
    Frames(10);
    EXPECT_EQ(ring.Progress(), last) << "it stops once full";
}

TEST_F(WatchOffer, WithColourCuesSpentLampsAreSmallerAndTheReviveRingCountsItsSeconds) {
    // Set before the offer opens, so that its first refresh already draws the lamps with the cues.
    play_options::Set(PlayOption::COLOUR_CUES, true);
    UIWatchRewardedAd& offer = Open(2, NOW - 100);
    ASSERT_EQ(LitLamps(offer), 3);
    for (const auto& lamp : offer.Indicators()) {
        const float scale = lamp->Object().transform().LocalScale().x;
        EXPECT_FLOAT_EQ(scale, lamp->IsActivated() ? 1.0f : UIWatchRewardedAdIndicator::SPENT_SCALE);
    }

    auto& ringObject =
        engine::ui::CreateImage("Ring", gm->UICanvas_screenOverlay.Get(), engine::Color::White(), {100, 100}).Object();
    // Off until the text is attached, so that the ring finds it when it first starts.
    ringObject.SetActive(false);
    auto& text = engine::ui::CreateElement("Seconds", &ringObject).AddComponent<engine::UiText>();
    auto& ring = ringObject.AddComponent<ProgressRadial>();
    ring.secondsLeftText.Reset(&text);
    gm->UICanvas_screenOverlay->SetActive(true);
    ringObject.SetActive(true);
    Frames(1);
    EXPECT_EQ(text.Text(), "3");
    // 71 frames have now run, about 1.18 seconds, enough to take the number down by one but not by
    // two.
    Frames(70);
    EXPECT_EQ(text.Text(), "2") << "a little over a second gone";

    play_options::Set(PlayOption::COLOUR_CUES, false);
    // The ring is switched off and on because the changed option is taken up when it is shown
    // again.
    ringObject.SetActive(false);
    ringObject.SetActive(true);
    EXPECT_FALSE(text.Object().ActiveSelf()) << "without the cues the ring alone shows the time";
}

}  // namespace
}  // namespace moonhop
