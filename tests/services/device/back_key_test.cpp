// The back key and the banner strip on the real game scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/blur_effect.h"
#include "frontend/screens/screen_builders.h"
#include "frontend/ui_shell/ui_banner_panel.h"
#include "platform/fake/fake_ads_kit.h"
#include "platform/fake/fake_game_service.h"
#include "progression/daily_missions/daily_mission_button.h"
#include "services/device/cross_platform_manager.h"
#include "services/sdk/sdk_manager_zarvo.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class BackKey : public GameSceneTest {
protected:
    // The key is written for the next frame, and three frames are played so that the press and its
    // effects are over when the call returns.
    void Back() { Play("{\"frame\":" + std::to_string(engine::Time::FrameCount() + 1) + ",\"key\":\"back\"}\n", 3); }
    // The index is not checked. These tests use 2 for the quit prompt and 1 for the coin offer.
    engine::GameObject& Overlay(int idx) {
        return *screens->UICanvas_screenOverlayMessages[static_cast<size_t>(idx)].Get();
    }
    CrossPlatformManager& Glue() { return *CrossPlatformManager::Instance(); }
};

TEST_F(BackKey, OnTheMenuItAsksBeforeQuittingAndWithAnAlertItOnlyHidesIt) {
    ASSERT_TRUE(WaitForFader());
    Back();
    EXPECT_TRUE(Overlay(2).ActiveInHierarchy()) << trace;
    EXPECT_NE(trace.find(R"("ev":"back","did":"quit_prompt")"), std::string::npos);
    // The prompt has to go, or the second press would find it on top instead of the alert.
    gm->HideScreenMessage();

    // A screen is opened under the alert so that a press closing two layers would show, as the
    // state would then no longer be SKIN.
    gm->ShowUI(UIState::SKIN);
    Frames(2);
    gm->ShowAlert(1);
    ASSERT_TRUE(gm->State().IsAlertDisplayed());
    Frames(30);  // the key waits while a blur animates
    Back();
    EXPECT_FALSE(gm->State().IsAlertDisplayed());
    EXPECT_EQ(gm->CurrUIState(), UIState::SKIN) << "only the alert goes";
}

TEST_F(BackKey, DoesNothingWhileBlockedSpinningOrBeforeStartUpIsOver) {
    struct Case {
        const char* why;
        std::function<void(bool)> hold;
    };
    // Each case switches on one condition and can undo it. Its name doubles as the reason the
    // trace gives for ignoring the key, so the two must stay the same. The last one is inverted:
    // starting means the SDK flag is false.
    const Case cases[] = {
        {"blocked", [this](bool on) { Glue().blockingPanel->SetActive(on); }},
        {"roulette", [this](bool on) { Glue().isRoulettePlaying = on; }},
        {"starting", [](bool on) { SDKManager_Zarvo::Instance()->IsSDKInitialized = !on; }},
    };
    for (const Case& c : cases) {
        c.hold(true);
        Back();
        // Released before the checks, after the press has been fully played, so that no condition
        // is still held when the next case runs.
        c.hold(false);
        EXPECT_FALSE(Overlay(2).ActiveInHierarchy()) << c.why;
        // The trace is not cleared between cases. That is fine because the three reasons differ,
        // so an earlier case cannot satisfy a later search.
        EXPECT_NE(trace.find(std::string(R"("why":")") + c.why), std::string::npos) << c.why;
    }
}

TEST_F(BackKey, DuringPlayItPausesAndOnThePauseScreenItResumes) {
    ASSERT_TRUE(WaitForPools());
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
    Frames(2);
    gm->SetState(PlayerState::PLAYING);
    // Without this the tutorial could still hold the game, and the press would not meet ordinary
    // play.
    gm->State().ReleaseTutorialPause();
    Frames(2);
    Back();
    EXPECT_EQ(gm->_playerState, PlayerState::PAUSING) << trace;
    // A press during a blur animation is not acted on, so the second one waits for the pause
    // screen to settle.
    Frames(30);
    Back();
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING) << trace;
}

// Back on each screen and popup closes what is on top and nothing beneath: the quit prompt
// opens only on the bare lobby.
TEST_F(BackKey, OnEveryScreenItClosesWhatIsOnTop) {
    ASSERT_TRUE(WaitForFader());
    FakeGameService games;  // the achievements screen lists its records
    auto settle = [this] {  // the key waits while a blur animates
        auto animating = [this] {
            // The references can be empty, so each is tested before it is asked.
            for (const auto& blur : Glue().m_Blurs) {
                if (blur && blur->IsAnimating()) return true;
            }
            return false;
        };
        // Stops at the first frame with no blur moving and gives up after 90, so a blur that never
        // ends leads to a failed check instead of a hang.
        for (int i = 0; i < 90 && animating(); ++i) Frames(1);
    };
    auto quitPromptUp = [this] { return Overlay(2).ActiveInHierarchy(); };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> closed;
    };
    // The second function describes the state one layer down, not just that something closed.
    // Language goes back to options, not to the menu. The coin offer must leave SKIN current with
    // its overlay gone, and the bubble is checked itself because the menu stays current
    // throughout.
    const Case cases[] = {
        {"options", [this] { gm->ShowUI(UIState::OPTION); }, [this] { return gm->CurrUIState() == UIState::MAINMENU; }},
        {"language", [this] { gm->ShowUI(UIState::OPTION), gm->ShowUI(UIState::LANGUAGE); },
         [this] { return gm->CurrUIState() == UIState::OPTION; }},
        {"credits", [this] { gm->ShowUI(UIState::OPTION), gm->ShowUI(UIState::CREDIT); },
         [this] { return gm->CurrUIState() == UIState::OPTION; }},
        {"skins", [this] { gm->ShowUI(UIState::SKIN); }, [this] { return gm->CurrUIState() == UIState::MAINMENU; }},
        {"coin offer", [this] { gm->ShowUI(UIState::SKIN), gm->ShowUI(UIState::BUYCOINS); },
         [this] { return gm->CurrUIState() == UIState::SKIN && !Overlay(1).ActiveInHierarchy(); }},
        {"achievements",
         [] {
             ShowAchievementsScreen();
             EXPECT_NE(engine::FindObject(ACHIEVEMENTS_SCREEN), nullptr);
         },
         [] { return engine::FindObject(ACHIEVEMENTS_SCREEN) == nullptr; }},
        {"mission bubble",
         [this] {
             auto* mission = Root(UIState::MAINMENU).FindDescendant("DailyMissionButton");
             // ASSERT leaves the lambda alone, not the whole test. It guards the dereference on
             // the next line.
             ASSERT_NE(mission, nullptr);
             mission->GetComponent<DailyMissionButton>()->OnClickButton();
             EXPECT_TRUE(Root(UIState::MAINMENU).FindDescendant("DescBubble")->ActiveSelf());
         },
         [this] { return !Root(UIState::MAINMENU).FindDescendant("DescBubble")->ActiveSelf(); }},
    };
    for (const Case& c : cases) {
        c.open();
        settle();
        Frames(2);
        Back();
        settle();
        // The trace holds the presses of all cases so far, so rfind picks the latest one for the
        // message.
        EXPECT_TRUE(c.closed()) << c.name << ": " << trace.substr(trace.rfind(R"("ev":"back")"));
        EXPECT_FALSE(quitPromptUp()) << c.name << ": the quit prompt opened beneath";
        // Returns to the bare lobby whatever the case did, so that one failure does not spoil the
        // next case.
        gm->HideScreenMessage();
        gm->ShowUI(UIState::MAINMENU);
        settle();
        Frames(2);
    }
    Back();
    EXPECT_TRUE(quitPromptUp()) << "on the bare lobby back asks before quitting";
}

// The kit is a member so that it is there before the scene starts and the banner can be laid out
// during start-up.
class BannerLayout : public GameSceneTest {
protected:
    FakeAdsKit ads;  // its banner is 50 pixels high
};

TEST_F(BackKey, StartUpHoldsTheWindowedLoopToSixtyFramesASecond) { EXPECT_EQ(engine::Time::TargetFrameRate(), 60); }

TEST_F(BannerLayout, APhoneLiftsTheBottomRowAboveTheStrip) {
    Frames(2);
    auto& glue = *CrossPlatformManager::Instance();
    // The panel at the foot of 1080x1920 (160 dpi: 1 dp = 1 pixel = 1 canvas unit), as high
    // as the kit's 50 dp banner, full width.
    ASSERT_NE(glue.bannerPanel.Get(), nullptr);
    engine::RectTransform& panel = *glue.bannerPanel.Get();
    EXPECT_TRUE(panel.Object().ActiveSelf());
    ASSERT_NE(panel.Object().GetComponent<UIBannerPanel>(), nullptr);
    EXPECT_FLOAT_EQ(panel.SizeDelta().y, 50);
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, 0);
    EXPECT_FLOAT_EQ(panel.OffsetMax().y, 50);
    EXPECT_FLOAT_EQ(panel.OffsetMin().x, 0);
    EXPECT_FLOAT_EQ(panel.OffsetMax().x, 0);
    ASSERT_EQ(glue.bottomUIs.size(), 2u);
    for (auto& ref : glue.bottomUIs) {
        // The position is that of the element's middle: strip, gap of 30, then half its own
        // height. One 100 units high sits at 50 + 30 + 50 = 130, which puts its lower edge at 80,
        // clear of the strip.
        EXPECT_FLOAT_EQ(ref->AnchoredPosition().y, 50 + 30 + ref->SizeDelta().y * 0.5f) << ref->Object().Name();
    }
    // With no banner the row goes to a fixed 220, whatever the height of each element.
    glue.ModifyBottomUIsPosition(false, 0);
    for (auto& ref : glue.bottomUIs) EXPECT_FLOAT_EQ(ref->AnchoredPosition().y, 220);
    // Taken after the call above, so the picture shows the row at 220 and not lifted over the
    // strip.
    Snapshot("banner_layout");
}

}  // namespace
}  // namespace moonhop::testing
