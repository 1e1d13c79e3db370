// Holding the UI still while an ad has the screen, on the real game scene: every
// button is dead meanwhile and reacts again once the hold is released.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "platform/fake/fake_ads_kit.h"
#include "services/ads/external_functions.h"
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
    gm->WatchAdAndGetCoin();
    ASSERT_EQ(engine::EventSystem::Current(), nullptr);
    EXPECT_FALSE(PlayButtonReacts()) << "no button reacts while the ad plays";
    ads.Skip();
    EXPECT_NE(engine::EventSystem::Current(), nullptr);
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
    EXPECT_TRUE(gm->reviveButton->Interactable());
    EXPECT_TRUE(PlayButtonReacts()) << trace;
}

}  // namespace
}  // namespace moonhop::testing
