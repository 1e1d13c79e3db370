// Game over on the real game scene, headless: when the revive is offered, how the continue
// prompt comes in, and where a revive puts the frog and the camera back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "platform/fake/fake_ads_kit.h"
#include "playfield/frog/frog.h"
#include "services/ads/external_functions.h"
#include "services/device/cross_platform_manager.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

class GameOverScene : public GameSceneTest {
protected:
    GameOverScene() { startOnline = true; }
    // The base set-up builds the scene and must come first, since the frog is taken from its
    // manager. The manager holds it under another type, and the assertion stops the test before a
    // failed cast could be used.
    void SetUp() override {
        GameSceneTest::SetUp();
        frog = dynamic_cast<Frog*>(gm->frog);
        ASSERT_NE(frog, nullptr);
    }
    // Reachability is static state and the tablet flag sits on a shared instance, so both are put
    // back for the next test. This happens before the base tear-down.
    void TearDown() override {
        engine::Reachability::Set(true);
        if (auto* glue = CrossPlatformManager::Instance()) glue->bIsTablet = false;
        GameSceneTest::TearDown();
    }

    /// Starts `stage`, launches, and holds the frog still at `progress` of the way to the goal.
    void PlayTo(int stage, float progress) {
        gm->Progress().SetCurrStage(stage);
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
        // With the body simulated but free of gravity, the frog stays at the height it is given
        // below instead of falling during the frames that follow.
        frog->Body()->SetSimulated(true);
        frog->Body()->SetGravityScale(0);
        gm->FrogFirstFire();
        gm->State().ReleaseTutorialPause();
        float goalY = gm->GoalLine()->transform().Position().y;
        // Progress is the frog's height over the goal's, counted from y = 0, so 0.25 puts it a
        // quarter of the way up. The position is set after the launch, and the speed the launch
        // gave is cleared so it does not drift away.
        frog->transform().SetPosition({0, goalY * progress, 0});
        frog->Body()->SetVelocity({});
        // A few frames let the manager work out the progress from the new position; the assertion
        // then confirms that the case really starts where it claims to.
        Frames(3);
        ASSERT_FLOAT_EQ(gm->StageProgress(), progress);
    }
    // Sets the state directly, so a test needs no real fall. The frame run here counts towards the
    // delays the tests measure from the death.
    void Die() {
        gm->SetState(PlayerState::GAMEOVER);
        Frames(1);
    }

    // As a fixture member it exists before SetUp runs and outlives TearDown, so the scene has the
    // fake for its whole life.
    FakeAdsKit ads;
    Frog* frog = nullptr;
};

TEST_F(GameOverScene, AtAQuarterOfTheCourseThereIsNoReviveAndContinueWorksAtOnce) {
    PlayTo(12, 0.25f);
    Die();
    // With the frame in Die() this is 116 frames after the death, just short of the 120 that make
    // two seconds. The ten frames after the check bring it to 126, just past them.
    Frames(2 * 60 - 5);
    EXPECT_FALSE(screens->continueButton->Enabled()) << "nothing for the first two seconds";
    Frames(10);
    EXPECT_FALSE(screens->gameoverUI.revivePanel->ActiveSelf());
    EXPECT_TRUE(screens->gameoverUI.continuePanel->ActiveSelf());
    EXPECT_TRUE(screens->continueButton->Enabled());
    // 0.7 is the prompt's resting opacity. Here it is there at once, with no fade to wait for,
    // unlike the offline case below.
    EXPECT_FLOAT_EQ(screens->gameoverTexts.continueText->Alpha(), 0.7f);
}

TEST_F(GameOverScene, OfflineAtThirtyPercentTheContinuePromptFadesInAfterThreeSeconds) {
    // At 30% the progress alone would allow a revive, as the online test shows, so the missing
    // connection is what withholds it here.
    engine::Reachability::Set(false);
    PlayTo(12, 0.3f);
    Die();
    // 178 frames after the death, two short of three seconds. Twenty more reach 198, inside the
    // fade, where the text shows but the button is still off; thirty more reach 228, 48 frames
    // after the fade began and past its end.
    Frames(3 * 60 - 3);
    EXPECT_FALSE(screens->gameoverUI.revivePanel->ActiveSelf()) << "offline: no revive";
    EXPECT_FLOAT_EQ(screens->gameoverTexts.continueText->Alpha(), 0.0f);
    EXPECT_FALSE(screens->continueButton->Enabled());
    Frames(20);
    EXPECT_GT(screens->gameoverTexts.continueText->Alpha(), 0.0f);
    EXPECT_FALSE(screens->continueButton->Enabled());
    Frames(30);
    EXPECT_TRUE(screens->continueButton->Enabled()) << "about two thirds of a second of fade";
    EXPECT_FLOAT_EQ(screens->gameoverTexts.continueText->Alpha(), 0.7f);
}

TEST_F(GameOverScene, TheDeathSplashBurstsWhereTheFrogFellAndSwitchesItselfOffWhenItHasFaded) {
    PlayTo(12, 0.3f);
    // Noted before the death, so the splash is compared with the place of the fall and not with
    // wherever the frog is afterwards.
    const engine::Vec3 fall = frog->transform().Position();
    Die();
    engine::GameObject* splash = gm->dieParticle.Get();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ActiveSelf());
    EXPECT_FALSE(gm->IsDieParticleEnd());
    EXPECT_FLOAT_EQ(splash->transform().Position().y, fall.y);
    EXPECT_GT(splash->GetComponent<engine::ParticleSystem>()->ParticleCount(), 10);
    // 90 frames are a second and a half, the longest a drop may live.
    Frames(90);
    EXPECT_TRUE(gm->IsDieParticleEnd()) << "every drop lives under a second and a half";
    gm->GameOverUIInitialize();
    PlayTo(12, 0.5f);
    Die();
    // The pointer is the one taken at the first fall, so this also needs the same object to be
    // switched on again rather than replaced by a new one.
    EXPECT_TRUE(splash->ActiveSelf()) << "a second fall replays it";
    EXPECT_GT(splash->GetComponent<engine::ParticleSystem>()->ParticleCount(), 10);
}

TEST_F(GameOverScene, OnlineWithAnAdTheReviveRingRunsOutAndThePanelFades) {
    // Both passes expect the same figures, because the countdown must follow real time and not the
    // game's time scale.
    for (bool paused : {false, true}) {
        ads.Fill(AdKind::Rewarded);
        PlayTo(12, 0.3f);
        Die();
        // 123 frames after the death with the frame in Die(), so the ring has run about 3 of its
        // 180 frames and is near 0.98 full. Ninety more make 93 of 180, about 0.48, and another 92
        // pass the end.
        Frames(2 * 60 + 2);
        ASSERT_TRUE(screens->gameoverUI.revivePanel->ActiveSelf()) << "online with an ad: the revive is offered";
        auto* ring = screens->gameoverUI.revivePanel->FindDescendant("CountdownRing")->GetComponent<engine::Image>();
        EXPECT_GT(ring->FillAmount(), 0.95f);
        EXPECT_TRUE(screens->reviveButton->Interactable());
        if (paused) engine::Time::SetTimeScale(0);
        Frames(90);
        EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.03f) << "half of three seconds, paused or not";
        EXPECT_TRUE(screens->reviveButton->Interactable());
        Frames(92);
        EXPECT_FLOAT_EQ(ring->FillAmount(), 0.0f);
        EXPECT_FALSE(screens->reviveButton->Interactable()) << "the ring gave the revive up";
        // Normal time is restored before the next pass, which has to play the stage again. The 30
        // frames after it give the 0.4 second fade half a second to finish.
        engine::Time::SetTimeScale(1);
        Frames(30);
        EXPECT_FLOAT_EQ(screens->gameoverTexts.reviveText->Alpha(), 0.7f) << "the panel faded in 0.4 s";
        EXPECT_FLOAT_EQ(screens->gameoverImg.front()->Alpha(), 0.7f);
        gm->GameOverUIInitialize();
    }
}

TEST_F(GameOverScene, ACompletedReviveOnATutorialStageRestartsOrResumesAtNinetyFive) {
    struct Case {
        float progress;
        bool restarts;
    };
    // On a tutorial stage the progress at death decides what a revive does: 0.4 starts the stage
    // over, 0.6 carries on from a fixed height of 95.
    for (Case c : {Case{0.4f, true}, Case{0.6f, false}}) {
        PlayTo(5, c.progress);
        Die();
        // Emptied after the death, so the events counted below come from the revive alone.
        trace.clear();
        ads.Fill(AdKind::Rewarded);
        // The ad has to be filled before it is asked for, and the revive follows only when
        // Complete() reports it watched to the end.
        gm->WatchRewardAdAndRevive();
        ads.Complete();
        EXPECT_EQ(Count(R"("ev":"analytics","event":"revive")"), 2) << "REVIVE is sent twice";
        if (c.restarts) {
            // Destination 1 is READY, the start of the stage, so a restart shows as a fade with no
            // revive event.
            EXPECT_NE(trace.find(R"("ev":"fade","dest":1)"), std::string::npos);
            EXPECT_EQ(trace.find(R"("ev":"revive")"), std::string::npos);
        } else {
            EXPECT_NE(trace.find(R"("ev":"revive","y":95)"), std::string::npos) << trace;
            EXPECT_FLOAT_EQ(frog->transform().Position().y, 95.0f);
        }
        // The fade is waited out before the next case starts the stage again, so one case's state
        // change cannot land in the other.
        ASSERT_TRUE(WaitForFader());
    }
}

TEST_F(GameOverScene, AReviveNearTheGoalRestartsInTheLastPatternsSlotWithTheCameraAboveIt) {
    struct Case {
        bool tablet;
        float frogAbove, cameraAbove;
    };
    // Heights are measured from the slot. On a phone the frog starts on it with the camera 3
    // above; on a tablet the frog starts 2.5 above and the camera only 1.5.
    for (Case c : {Case{false, 0.0f, 3.0f}, Case{true, 2.5f, 1.5f}}) {
        CrossPlatformManager::Instance()->bIsTablet = c.tablet;
        // At 97% the frog is close enough to the goal that the nearest slot could be the goal's
        // own, which the revive must not choose.
        PlayTo(30, 0.97f);
        Die();
        gm->RestartFromDeathPoint();
        // Patterns and layout slots share their index, counted from 0, so a course of five
        // patterns has its last one in slot 4.
        size_t last = gm->Course().PatternsInstant().size() - 1;
        float slotY = gm->Course().patternLayout[last]->transform().Position().y;
        EXPECT_LT(slotY, gm->GoalLine()->transform().Position().y) << "never the goal's own slot";
        EXPECT_FLOAT_EQ(frog->transform().Position().y, slotY + c.frogAbove);
        EXPECT_FLOAT_EQ(engine::Camera::Main()->transform().Position().y, slotY + c.cameraAbove);
        ASSERT_TRUE(WaitForFader());
        EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
    }
}

TEST_F(GameOverScene, AfterContinueTheRestartedStageTakesTheFrogsInputAgain) {
    PlayTo(12, 0.2f);
    Die();
    // The wait is bounded at 300 frames, five seconds, so a button that never comes on ends in the
    // failed assertion below and not in an endless loop.
    for (int i = 0; i < 300 && !screens->continueButton->Enabled(); ++i) Frames(1);
    ASSERT_TRUE(screens->continueButton->Enabled());
    Tap(screens->continueButton->Object());
    // Both conditions are needed: a fade that has not begun also reads as not playing, and the
    // state changes before the cover has cleared.
    for (int i = 0; i < 120 && (gm->fader->isPlaying || gm->_playerState != PlayerState::READY); ++i) Frames(1);
    ASSERT_EQ(gm->_playerState, PlayerState::READY);
    Frames(20);  // the egg's set-up makes the stage ready
    EXPECT_TRUE(gm->IsFrogControllable());
    Launch();
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
}

TEST_F(GameOverScene, TheHomeControlFadesToTheMainMenu) {
    PlayTo(12, 0.4f);
    Die();
    Frames(2 * 60 + 5);  // the screen comes up two seconds after the death
    ASSERT_TRUE(Root(UIState::GAMEOVER).ActiveSelf());
    // Destination 0 is the main menu and 1 a restart, so after this clearing the fade event tells
    // which control the tap reached.
    trace.clear();
    Tap(Control(UIState::GAMEOVER, "HomeButton"));
    EXPECT_NE(trace.find(R"("ev":"fade","dest":0)"), std::string::npos) << "home, not continue: " << trace;
    ASSERT_TRUE(WaitForFader());
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT);
    EXPECT_EQ(gm->CurrUIState(), UIState::MAINMENU);
    EXPECT_TRUE(Root(UIState::MAINMENU).ActiveSelf());
    ASSERT_NE(gm->bubble.Get(), nullptr);
    EXPECT_FALSE(gm->bubble->IsPlaying()) << "no bubbles drift over the lobby's title";
    EXPECT_EQ(gm->bubble->ParticleCount(), 0);
}

TEST_F(GameOverScene, AFallFromBelowTheStartShowsNoProgressRatherThanANegativeOne) {
    PlayTo(12, 0.1f);
    // Moved only after PlayTo has checked its own progress. A fifth of the course below the start
    // gives about -0.2, which stays negative in StageProgress(); only the text shown is held at
    // 0%.
    frog->transform().SetPosition({0, -0.2f * gm->GoalLine()->transform().Position().y, 0});
    Frames(2);
    ASSERT_LT(gm->StageProgress(), 0.0f);
    Die();
    EXPECT_EQ(screens->progressText->Text(), "0%");
}

// Every way out of game over ends on an unblurred screen, and the next climb is unblurred too.
TEST_F(GameOverScene, EveryWayOutOfGameOverEndsUnblurred) {
    enum class Way { HOME, CONTINUE, REVIVE, REVIVE_ON_A_TUTORIAL_STAGE };
    struct Case {
        Way way;
        int stage;
        float progress;  // under 30% no revive is offered, so the continue comes at once
        PlayerState lands;
        UIState screen;
    };
    // Both revive rows ask for the same thing, and the stage makes the difference: at 40% stage 12
    // resumes in PLAYING, while stage 5 is a tutorial stage and restarts in READY.
    const Case cases[] = {{Way::HOME, 12, 0.4f, PlayerState::DEFAULT, UIState::MAINMENU},
                          {Way::CONTINUE, 12, 0.2f, PlayerState::READY, UIState::INGAME},
                          {Way::REVIVE, 12, 0.4f, PlayerState::PLAYING, UIState::INGAME},
                          {Way::REVIVE_ON_A_TUTORIAL_STAGE, 5, 0.4f, PlayerState::READY, UIState::INGAME}};
    // Waits at most two seconds for the blur to stop changing. A blur that is switched off counts
    // as 0 whatever amount it still holds, since it draws nothing.
    auto settledBlur = [this] {
        for (int i = 0; i < 120 && screens->blur->IsAnimating(); ++i) Frames(1);
        return screens->blur->Enabled() ? screens->blur->Amount() : 0.0f;
    };
    for (const Case& c : cases) {
        // An ad is ready in each case, so in the CONTINUE case it is the 20% progress that rules
        // the revive out.
        ads.Fill(AdKind::Rewarded);
        PlayTo(c.stage, c.progress);
        Die();
        Frames(2 * 60 + 5);
        ASSERT_TRUE(Root(UIState::GAMEOVER).ActiveSelf());
        ASSERT_FLOAT_EQ(settledBlur(), 1.0f) << "the game-over screen blurs the climb behind it";
        switch (c.way) {
            case Way::HOME: Tap(Control(UIState::GAMEOVER, "HomeButton")); break;
            case Way::CONTINUE:
                for (int i = 0; i < 300 && !screens->continueButton->Enabled(); ++i) Frames(1);
                Tap(screens->continueButton->Object());
                break;
            case Way::REVIVE:
            case Way::REVIVE_ON_A_TUTORIAL_STAGE:
                gm->WatchRewardAdAndRevive();
                ads.Complete();
                break;
        }
        ASSERT_TRUE(WaitForFader());
        EXPECT_EQ(gm->_playerState, c.lands) << static_cast<int>(c.way);
        EXPECT_EQ(gm->CurrUIState(), c.screen) << static_cast<int>(c.way);
        EXPECT_FLOAT_EQ(settledBlur(), 0.0f) << "left blurred by way " << static_cast<int>(c.way);
        // Only the way home stops short of a new climb, so it alone needs one started here to
        // check that no blur returns with it.
        if (c.lands == PlayerState::DEFAULT) {
            gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
            Frames(2);
            EXPECT_FLOAT_EQ(settledBlur(), 0.0f) << "the next climb starts unblurred";
        }
        // Back to DEFAULT, so that the next case starts from the same state however this one
        // ended.
        gm->SetStateByIdx(static_cast<int>(PlayerState::DEFAULT));
        Frames(2);
    }
}

}  // namespace
}  // namespace moonhop::testing
