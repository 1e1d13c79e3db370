/*
 * Checks the seven-day reward popup: when it makes an offer, what each day pays, how it looks and
 * when it gives input back to the menu. A test sets two saved values, the number of days collected
 * and the time of the last collection, then opens the popup with input blocked as at start-up and
 * plays until it can be tapped or has gone. The decision comes from comparing the last time with
 * ServerTimer, which is fed by a fixed clock or by a small local server. Results are read from the
 * saved values, the grant and effect events, and the trace.
 */
#include "progression/daily_reward/daily_reward.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/reachability.h"
#include "engine/net/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_text.h"
#include "frontend/ui_shell/ui_manager.h"
#include "progression/server_time/server_timer.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "support/fixed_server_time.h"
#include "support/game_scene_fixture.h"
#include "support/time_server.h"

namespace moonhop {
namespace {

constexpr int NOW = 1797981005;  // the server's time, as a stamp (the zone is UTC here)
constexpr int DAY = ServerTimer::ONE_DAY;

// The real game scene with the popup opened as the start-up load opens it, on a device
// clock fixed at NOW (no endpoint configured) unless a test names a server.
class DailyRewardTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        serverTime.emplace(NOW);
        engine::Reachability::Set(true);
    }
    void TearDown() override {
        serverTime.reset();
        GameSceneTest::TearDown();
    }
    // Optional, so that a test can drop the fixed time midway and TearDown can release it before
    // the scene goes.
    std::optional<testing::FixedServerTime> serverTime;

    /// Opens the popup on this progress and plays until it can be tapped or has gone.
    DailyReward* Open(int count, int lastTime) {
        gm->SetDailyRewardGrantedCount(count);
        gm->SetDailyRewardLastTime(lastTime);
        // With the block in place beforehand, live input afterwards shows that the popup's own
        // path lifted it.
        SDKManager_Zarvo::Instance()->BlockUserInput(true);  // the start-up block
        gm->ShowUI(UIState::MAINMENU);                       // where a popup that waited for the time comes up
        UIManager::ShowDailyReward();
        // The time server answers in wall time, which a loaded machine stretches: frames alone
        // could run out before its reply arrives.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Ends when both limits are passed: at least 600 frames are played, and beyond them the
        // loop goes on until 20 seconds have gone.
        for (int i = 0; i < 600 || std::chrono::steady_clock::now() < giveUp; ++i) {
            Frames(1);
            DailyReward* popup = Popup();
            // A null result means that the popup closed itself without anything to show, which
            // several tests expect; otherwise it is ready for a tap.
            if (!popup || popup->IsInteractable()) return popup;
            // Past 600 frames the wait is for a reply in real time, so each further frame gives up
            // a millisecond and does not spin.
            if (i >= 600) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Popup();
    }
    // A destroyed object may still be found under the canvas, so it is counted as gone. The popup
    // is looked up on each call because a kept pointer does not outlast its closing.
    DailyReward* Popup() const {
        engine::GameObject* object = UIManager::OverlayCanvas()->Object().Find(UIManager::DAILY_REWARD);
        return object && !object->IsDestroyed() ? object->GetComponent<DailyReward>() : nullptr;
    }
    // Presses the button component itself, then plays up to two seconds until the popup has gone.
    // The reference passed in must not be used afterwards.
    void Tap(DailyReward& popup) {
        popup.Object().FindDescendant("RewardButton")->GetComponent<engine::Button>()->Press();
        for (int i = 0; i < 120 && Popup(); ++i) Frames(1);
    }
    // Input can be held in two ways, by the blocking panel and by a disabled event system, and
    // both must be clear. A missing panel counts as not blocking, a missing event system as not
    // live.
    static bool InputLive() {
        auto* glue = CrossPlatformManager::Instance();
        bool blocked = glue && glue->blockingPanel && glue->blockingPanel->ActiveInHierarchy();
        return !blocked && engine::EventSystem::Current() && engine::EventSystem::Current()->Enabled();
    }
};

// count is the number of days already collected, so {1, 0, 30} is day two and pays 30 jewels.
// skinGrants holds the special flag of each expected skin: false on day three, true on day seven.
TEST_F(DailyRewardTest, CollectingPaysEachDayOfTheLadder) {
    struct Case {
        int count;
        int coins, jewels;
        std::vector<bool> skinGrants;
    };
    const Case cases[] = {
        {0, 50, 0, {}}, {1, 0, 30, {}},  {2, 0, 0, {false}}, {3, 100, 0, {}},
        {4, 0, 60, {}}, {5, 200, 0, {}}, {6, 0, 0, {true}},
    };
    for (const auto& c : cases) {
        std::vector<bool> grants;
        std::vector<int> effects;
        auto grantId = UIManager::SubscribeGrantRandomSkin([&](bool special) { grants.push_back(special); });
        // One list carries both currencies: coins are kept as they are and jewels negated, so 30
        // jewels are noted as -30.
        auto effectId = UIManager::SubscribeGrantBonusReward(
            [&](engine::Vec3, bool isJewel, int count) { effects.push_back(isJewel ? -count : count); });
        // The timer's state is shared between rounds, so each one starts without a validated time.
        ServerTimer::Reset();
        // The balances carry over from round to round, so the payment is checked as a difference.
        int coins = gm->CurrCoin(), jewels = gm->CurrJewel();
        // Day one has no earlier collection and uses 0; later days use exactly one day ago, the
        // shortest gap that brings an offer.
        DailyReward* popup = Open(c.count, c.count == 0 ? 0 : NOW - DAY);
        ASSERT_NE(popup, nullptr) << c.count;
        EXPECT_TRUE(popup->ShouldGranted()) << c.count;
        Tap(*popup);
        // The handlers hold references to this round's vectors, so they must be gone before the
        // round ends.
        UIManager::UnsubscribeGrantRandomSkin(grantId);
        UIManager::UnsubscribeGrantBonusReward(effectId);
        EXPECT_EQ(Popup(), nullptr) << "the popup closes after the collection";
        // A skin goes on to the shop's own glide, which holds input until it is over.
        if (c.skinGrants.empty()) {
            EXPECT_TRUE(InputLive()) << c.count;
        }
        EXPECT_EQ(gm->DailyRewardGrantedCount(), c.count + 1);
        EXPECT_EQ(gm->DailyRewardLastTime(), NOW);
        EXPECT_EQ(gm->CurrCoin() - coins, c.coins) << c.count;
        EXPECT_EQ(gm->CurrJewel() - jewels, c.jewels) << c.count;
        EXPECT_EQ(grants, c.skinGrants) << c.count;
        std::vector<int> expectedEffects;
        // An amount of zero raises no effect, so the list stays empty on the two skin days.
        if (c.coins) expectedEffects.push_back(c.coins);
        if (c.jewels) expectedEffects.push_back(-c.jewels);
        EXPECT_EQ(effects, expectedEffects) << c.count;
        Frames(200);  // lets a skin grant's screen change settle
        EXPECT_TRUE(InputLive()) << c.count;
    }
}

TEST_F(DailyRewardTest, ANewPlayerGetsDayOneWithoutServerTimeAndItsTimeIsRecordedAsMinusOne) {
    // A server that answers with an unreadable time, so the timer is never validated in this test.
    testing::TimeServer garbage({"--garbage"});
    ASSERT_TRUE(garbage.Ok());
    ServerTimer::SetUrl(garbage.Url());
    DailyReward* popup = Open(0, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(ServerTimer::IsServerTimeValidated());
    EXPECT_TRUE(popup->ShouldGranted());
    Tap(*popup);
    EXPECT_EQ(gm->DailyRewardGrantedCount(), 1);
    EXPECT_EQ(gm->DailyRewardLastTime(), -1);

    // Without server time a later day cannot be decided: nothing comes up and the menu is free.
    EXPECT_EQ(Open(1, NOW - 2 * DAY), nullptr);
    EXPECT_TRUE(InputLive());
    EXPECT_EQ(Count(R"("phase":"no_time")"), 1) << trace;
    EXPECT_EQ(gm->DailyRewardGrantedCount(), 1);
}

// A refusing or silent time server keeps the reward's day undecided for half a minute: the
// lobby takes taps meanwhile, and the popup comes up once the time is in.
TEST_F(DailyRewardTest, TheLobbyTakesTapsWhileTheServerTimeIsAwaitedAndThePopupComesWithIt) {
    // The fixed clock has to go first, or the time would be there at once and nothing would be
    // awaited.
    serverTime.reset();
    ServerTimer::Reset();
    // The served time is NOW written as a date, so the last collection set below is two full days
    // old when the reply comes. The delay holds the reply back well past the first frames.
    testing::TimeServer slow({"--delay", "1500", "--time", "2026-12-22T23:10:05Z"});
    ASSERT_TRUE(slow.Ok());
    ServerTimer::SetUrl(slow.Url());
    gm->SetDailyRewardGrantedCount(1);
    gm->SetDailyRewardLastTime(NOW - 2 * DAY);
    SDKManager_Zarvo::Instance()->BlockUserInput(true);  // the start-up block
    UIManager::ShowDailyReward();
    Frames(3);
    EXPECT_TRUE(InputLive()) << "the start-up block is lifted while the time is awaited";
    auto* options = Root(UIState::MAINMENU).FindDescendant("OptionsButton");
    ASSERT_NE(options, nullptr);
    // Named with its class because this fixture's own Tap, which takes a popup, hides the one that
    // takes an object.
    GameSceneTest::Tap(*options);
    EXPECT_EQ(gm->CurrUIState(), UIState::OPTION) << "a tap on the lobby works at once";
    gm->CancelUI();
    // The popup object exists throughout the wait but does not take taps yet.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(Popup()->IsInteractable());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Popup() && !Popup()->IsInteractable() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->IsInteractable()) << "the popup came up with the time";
    EXPECT_TRUE(Popup()->ShouldGranted());
}

TEST_F(DailyRewardTest, TheFullDayDecidesTheOffer) {
    // One second short: DAY - 1 seconds have passed and 1 remains. The popup still opens, but with
    // the countdown in place of an offer.
    DailyReward* early = Open(1, NOW - DAY + 1);
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->ShouldGranted());
    EXPECT_EQ(Count(R"("phase":"countdown","remaining":1})"), 1) << trace;
    auto* countdown = early->m_RemainingTime.Get();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->Object().ActiveInHierarchy());
    EXPECT_EQ(countdown->Text(), "00:00:00");
    EXPECT_TRUE(early->m_CheckSign_NoReward->ActiveSelf());
    EXPECT_FALSE(early->m_CheckText_Reward->ActiveSelf());
    Tap(*early);  // closes without paying
    EXPECT_EQ(gm->DailyRewardGrantedCount(), 1);
    EXPECT_TRUE(InputLive());

    // Exactly one day counts as full, so this is the first second with an offer.
    DailyReward* due = Open(1, NOW - DAY);
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->ShouldGranted());
    EXPECT_TRUE(due->m_CheckText_Reward->ActiveSelf());
    EXPECT_FALSE(due->m_RemainingTime->Object().ActiveSelf());
}

TEST_F(DailyRewardTest, NothingOpensAfterDaySevenOrOfflineAndTheInputIsLifted) {
    // The first pair has finished the ladder. The second is a new player who would get day one if
    // the device were online.
    const std::pair<int, bool> cases[] = {{7, true}, {0, false}};  // count, online
    for (auto [count, online] : cases) {
        engine::Reachability::Set(online);
        EXPECT_EQ(Open(count, 0), nullptr) << count;
        EXPECT_TRUE(InputLive()) << count;
    }
    EXPECT_EQ(Count(R"("ev":"daily")"), 0) << trace;
}

TEST_F(DailyRewardTest, AStoredMinusOneIsReplacedByTheServerTimeWithoutAnOffer) {
    // -1 is what a collection without server time leaves behind. How long ago that was is unknown,
    // so the wait starts again from NOW and the count stays as it is.
    EXPECT_EQ(Open(2, -1), nullptr);
    EXPECT_TRUE(InputLive());
    EXPECT_EQ(gm->DailyRewardGrantedCount(), 2);
    EXPECT_EQ(gm->DailyRewardLastTime(), NOW);
    EXPECT_EQ(Count(R"("phase":"offer")"), 0);
    EXPECT_GE(Count(R"("ev":"save")"), 1) << "the new stamp is kept at once";
}

TEST_F(DailyRewardTest, TodayIsOrangeExceptASkinsLabelAndRayZeroShinesUntilDayThree) {
    struct Case {
        int count;
        bool amountOrange;
        float ray0;
    };
    // Count 2 is day three, a skin, whose label keeps its own colour; count 3 is day four, by
    // which time ray 0 is closed.
    for (const Case& c : {Case{2, false, DailyReward::LIGHTEFFECT_DESTSCALE}, Case{3, true, 0}}) {
        DailyReward* popup = Open(c.count, NOW - DAY);
        ASSERT_NE(popup, nullptr);
        Frames(60);  // the rays open over a second
        // The arrays start at zero, so the count is also today's index: with a count of 2, signs 0
        // and 1 are ticked and contents 2 to 6 still show.
        auto today = static_cast<size_t>(c.count);
        EXPECT_EQ(popup->m_DayTexts[today]->GetColor(), DailyReward::ORANGE);
        EXPECT_EQ(popup->m_AmountTexts[today]->GetColor() == DailyReward::ORANGE, c.amountOrange) << c.count;
        EXPECT_NE(popup->m_DayTexts[today + 1]->GetColor(), DailyReward::ORANGE);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(popup->m_CheckSigns[i]->ActiveSelf(), i < today) << i;
            EXPECT_EQ(popup->m_RewardContents[i]->ActiveSelf(), i >= today) << i;
        }
        EXPECT_NEAR(popup->m_LightEffects[0]->transform().LocalScale().x, c.ray0, 1e-3f) << c.count;
        EXPECT_NEAR(popup->m_LightEffects[1]->transform().LocalScale().x, DailyReward::LIGHTEFFECT_DESTSCALE, 1e-3f);
        // Clockwise lowers the angle, so after 60 frames the difference is the speed with a minus
        // sign.
        float before = popup->m_LightEffects[1]->transform().LocalRotation();
        Frames(60);
        EXPECT_NEAR(popup->m_LightEffects[1]->transform().LocalRotation() - before, -DailyReward::LIGHTEFFECT_ROTSPEED,
                    0.2f)
            << "a second of clockwise turn";
        // Switching the popup off must leave both the group and the title fully transparent.
        popup->Object().SetActive(false);
        EXPECT_EQ(popup->m_PopupCanvasGroup->alpha, 0);
        EXPECT_EQ(popup->m_PopupTitle->GetColor().a, 0);
        // This popup was not tapped and so did not close itself. It is destroyed by hand, and the
        // frame lets that take effect before the next case opens a new one.
        engine::Destroy(&popup->Object());
        Frames(1);
    }
}

// 18189 is 5 * 3600 + 3 * 60 + 9. Whole days are dropped: 86500 leaves 100 seconds past a day,
// shown as 00:01:40.
TEST(DailyRewardCountdown, FormatsHoursMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {18189, "05:03:09"}, {0, "00:00:00"}, {86399, "23:59:59"}, {86500, "00:01:40"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(DailyReward::FormatRemaining(seconds), text) << seconds;
}

}  // namespace
}  // namespace moonhop
