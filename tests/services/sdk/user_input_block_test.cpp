// The input blocker on the real game scene: while it is up (an ad has the screen, start-up
// waits for the cloud) every button is dead, and each reacts again once it is dropped.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_touch_receiver.h"
#include "platform/fake/fake_ads_kit.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class UserInputBlock : public GameSceneTest {
protected:
    /// Taps the main menu's play button; true when it started a stage.
    bool PlayButtonReacts() {
        Tap(Control(UIState::MAINMENU, "PlayButton"));
        WaitForFader();
        return gm->_playerState == PlayerState::READY;
    }
    FakeAdsKit ads;
};

TEST_F(UserInputBlock, TheCoinAdHoldsEveryButtonUntilItEnds) {
    ads.Fill(AdKind::Rewarded);
    auto* panel = CrossPlatformManager::Instance()->blockingPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "start-up offline leaves the blocker down";
    gm->WatchAdAndGetCoin();
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FALSE(uiCanvas->GetComponent<engine::CanvasTouchReceiver>()->Enabled());
    EXPECT_FALSE(PlayButtonReacts()) << "no button reacts while the ad plays";
    ads.Skip();
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(PlayButtonReacts()) << trace;
}

TEST_F(UserInputBlock, ASecondHoldWhileHeldIsReleasedWithTheFirst) {
    auto* sdk = SDKManager_Zarvo::Instance();
    ASSERT_NE(sdk, nullptr);
    sdk->BlockUserInput(true);
    sdk->BlockUserInput(true);  // held twice over
    EXPECT_FALSE(PlayButtonReacts());
    sdk->BlockUserInput(false);
    EXPECT_TRUE(PlayButtonReacts()) << trace;
}

TEST_F(UserInputBlock, WithoutTheAdGatewayTheAdOffersHoldNothing) {
    engine::Destroy(&ExternalFunctions::Instance()->Object());
    Frames(1);
    ASSERT_EQ(ExternalFunctions::Instance(), nullptr);
    gm->WatchAdAndGetCoin();
    gm->WatchRewardAdAndRevive();
    EXPECT_TRUE(screens->reviveButton->Interactable());
    EXPECT_TRUE(PlayButtonReacts()) << trace;
}

}  // namespace
}  // namespace moonhop::testing
