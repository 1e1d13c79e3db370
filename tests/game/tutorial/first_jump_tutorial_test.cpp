// The first-jump tutorial on the real game scene, headless, driven by scripted touches through
// the platform's event path: the freeze after the first launch of stage 1, the two pairs of
// instruction lines, the aim rule, the valid release and the return of the frog's own control.
#include "game/tutorial/first_jump_tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/text/localization.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_text.h"
#include "frontend/tutorial/tutorial_manager.h"
#include "frontend/tutorial/tutorial_page.h"
#include "frontend/tutorial/tutorial_ui_mask.h"
#include "playfield/frog/frog.h"
#include "support/game_scene_fixture.h"

namespace moonhop::testing {
namespace {

// Adds the tutorial's parts to the running game scene. The pointers are borrowed from that scene
// and not owned here, and SetUp asserts each one so a missing part fails there and not as a crash
// inside a test.
class TutorialScene : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The stage is set up at once so the frog rests unsimulated while the pools fill.
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        ASSERT_TRUE(WaitForPools());
        frog = dynamic_cast<Frog*>(gm->frog);
        ASSERT_NE(frog, nullptr);
        auto* manager = TutorialManager::Instance();
        ASSERT_NE(manager, nullptr);
        // The lookup with at() throws when no page has this name, and the handle may still be
        // empty, hence the check before the page is asked for its component.
        page = manager->GetTutorialPages().at(FirstJumpTutorial::PAGE_NAME).Get();
        ASSERT_NE(page, nullptr);
        tutorial = page->GetComponent<FirstJumpTutorial>();
        mask = dynamic_cast<TutorialUIMask*>(gm->tutorialMask);
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(mask, nullptr);
        uiInput = engine::EventSystem::Current();
        ASSERT_NE(uiInput, nullptr);
    }

    // The stage number is stored first because entering READY sets the stage up.
    void StartStage(int stage) {
        gm->Progress().SetCurrStage(stage);
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(2);
    }
    // Advances one frame at a time and stops as soon as the step is reached; at 60 frames a second
    // the default limit is three seconds. The tests meet the steps in this order: -1 while the
    // first lines animate in, 0 once they stand, 1 while the second lines animate in, 2 while the
    // aimed jump is awaited and 3 after a valid release.
    bool WaitForStep(int step, int maxFrames = 180) {
        for (int i = 0; i < maxFrames && tutorial->CurrStep() != step; ++i) Frames(1);
        return tutorial->CurrStep() == step;
    }
    /// Launches on stage 1 and waits until the page awaits the aimed jump.
    void ReachAiming() {
        // An ASSERT in here leaves only this helper, not the test that called it, so after a
        // timeout the first failure in the output is the one that counts.
        StartStage(1);
        Launch();
        ASSERT_TRUE(WaitForStep(0)) << trace;
        Play(Finger(1, "began", ANCHOR) + Finger(3, "ended", ANCHOR), 4);
        ASSERT_TRUE(WaitForStep(2)) << trace;
    }
    // Expected texts go through the same translation as the page, so a change of language or
    // wording does not break the tests.
    std::string Term(const char* term) const { return engine::Localization::Instance().Translate(term); }

    Frog* frog = nullptr;
    TutorialPage* page = nullptr;
    FirstJumpTutorial* tutorial = nullptr;
    TutorialUIMask* mask = nullptr;
    engine::EventSystem* uiInput = nullptr;
};

TEST_F(TutorialScene, FirstLaunchOfStageOneFreezesTheFrogAndShowsTheFirstLines) {
    StartStage(1);
    Launch();
    ASSERT_EQ(gm->_playerState, PlayerState::PLAYING) << trace;
    EXPECT_TRUE(gm->State().IsTutorialPause());
    EXPECT_FALSE(uiInput->Enabled()) << "no button reacts while the tutorial waits";
    EXPECT_TRUE(frog->Body()->IsDynamic()) << "the frog flies freely at first";

    Frames(33);  // half a second, then the freeze
    ASSERT_EQ(frog->Body()->BodyKind(), engine::BodyType::Static) << trace;
    // Kept for an exact comparison further down, which works because physics does not move a
    // static body. Any later drift, however small, fails the test.
    engine::Vec3 hung = frog->transform().Position();
    EXPECT_GT(hung.y, Frog::INIT_POS.y) << "the frog froze in mid-air";
    EXPECT_TRUE(screens->tutorialAnim->ActiveSelf()) << "the hand shows with the mask";
    EXPECT_FALSE(page->Object().ActiveSelf()) << "the page follows half a second later";

    ASSERT_TRUE(WaitForStep(0)) << trace;
    EXPECT_TRUE(page->Object().ActiveSelf());
    EXPECT_EQ(tutorial->text1->Text(), Term("TapAndHold"));
    EXPECT_EQ(tutorial->text2->Text(), Term("ChooseDirection"));
    EXPECT_FLOAT_EQ(tutorial->text1->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tutorial->text2->Alpha(), 1.0f);
    EXPECT_NEAR(mask->Opacity(), TutorialUIMask::MASKED_ALPHA, 1e-6);
    EXPECT_TRUE(mask->IsMasked());
    Frames(30);
    EXPECT_EQ(frog->transform().Position(), hung) << "it hangs until the tutorial jump";
    Snapshot("tutorial_scene");
}

// A secondary screen opened over the play field hides the hand; closing it shows it again.
TEST_F(TutorialScene, TheHandHidesWhileASecondaryScreenIsUp) {
    StartStage(1);
    Launch();
    ASSERT_TRUE(WaitForStep(0)) << trace;
    std::vector<engine::Graphic*> pictures;
    screens->tutorialAnim->GetComponentsInChildren(pictures, true);
    // all_of is true for an empty list, so without this check both the shown and the hidden
    // expectations would pass with no pictures at all.
    ASSERT_FALSE(pictures.empty());
    auto allShown = [&](bool shown) {
        return std::all_of(pictures.begin(), pictures.end(), [&](engine::Graphic* g) { return g->Enabled() == shown; });
    };
    EXPECT_TRUE(allShown(true));
    // Hiding works on each graphic's enabled flag and leaves the object active, which is why the
    // test looks at both.
    gm->SetAdditionalUIState(true);
    EXPECT_TRUE(allShown(false));
    EXPECT_TRUE(screens->tutorialAnim->ActiveSelf()) << "hidden, not stopped";
    gm->SetAdditionalUIState(false);
    EXPECT_TRUE(allShown(true));
}

TEST_F(TutorialScene, APressSwitchesToTheSecondLinesAndTouchesDuringTheAnimationAreIgnored) {
    StartStage(1);
    Launch();
    // A press while the first lines still animate in changes nothing.
    for (int i = 0; i < 120 && !page->Object().ActiveSelf(); ++i) Frames(1);
    // Makes sure the tap below really falls into the animation; if the lines had already settled,
    // it would count as the press that moves to step 1.
    ASSERT_TRUE(tutorial->IsTweening());
    Play(Finger(1, "began", ANCHOR) + Finger(3, "ended", ANCHOR), 4);
    EXPECT_EQ(tutorial->CurrStep(), -1);
    ASSERT_TRUE(WaitForStep(0));

    // Only the press is sent, so this shows that the finger going down, not its release, starts
    // the second lines.
    Play(Finger(1, "began", ANCHOR), 2);
    EXPECT_EQ(tutorial->CurrStep(), 1);
    EXPECT_TRUE(tutorial->IsTweening());
    // The release arrives while the second lines still animate and has no effect of its own; step
    // 2 follows when the animation is over.
    Play(Finger(1, "ended", ANCHOR), 2);
    ASSERT_TRUE(WaitForStep(2));
    EXPECT_EQ(tutorial->text1->Text(), Term("SwipeDown"));
    EXPECT_EQ(tutorial->text2->Text(), Term("Release"));
    EXPECT_FLOAT_EQ(tutorial->text2->Alpha(), 1.0f);
    EXPECT_TRUE(gm->State().IsTutorialPause());
}

TEST_F(TutorialScene, AWeakOrDownwardReleaseOnlyHidesThePointer) {
    ReachAiming();
    struct Case {
        const char* name;
        Vec2 dir;
        float units;
    };
    // Power is 20 x the squared drag: 0.7 units give 9.8; the second aim is just below level.
    const Case cases[] = {
        {"weaker than ten", {0, 1}, 0.7f},
        {"slightly downward", Vec2{1, -0.02f}.Normalized(), 1.2f},
    };
    // Each case fails for one reason only. The first points straight up but is too weak; the
    // second has 20 x 1.44 = 28.8, well over ten, so only its direction can turn it down. The step
    // stays at 2 after a refused release, so the next case starts without any reset.
    for (const Case& c : cases) {
        Vec2 end = DragEnd(ANCHOR, c.dir, c.units);
        Play(Finger(1, "began", ANCHOR) + Finger(3, "moved", end), 5);
        EXPECT_TRUE(frog->pointer->ActiveSelf()) << c.name << ": a press at the aiming step shows the pointer";
        Play(Finger(1, "ended", end), 3);
        EXPECT_FALSE(frog->pointer->ActiveSelf()) << c.name;
        EXPECT_EQ(tutorial->CurrStep(), 2) << c.name;
        EXPECT_TRUE(gm->State().IsTutorialPause()) << c.name;
        EXPECT_EQ(frog->Body()->BodyKind(), engine::BodyType::Static) << c.name;
    }
}

TEST_F(TutorialScene, AValidReleaseThrowsTheFrogAndGivesItsControlBack) {
    ReachAiming();
    // The launch may have logged jumps already, so later checks count from this number and not
    // from zero.
    int jumpsBefore = Count(R"("ev":"jump")");
    // Far more than 22.5 worth of drag, aimed up and to the right.
    Vec2 dir = Vec2{0.6f, 0.8f};
    // Two units give 20 x 4 = 80, which the tutorial cuts to its upper limit of 22.5.
    Vec2 end = DragEnd(ANCHOR, dir, 2.0f);
    Play(Finger(1, "began", ANCHOR) + Finger(3, "moved", end), 5);
    EXPECT_FLOAT_EQ(tutorial->FirePower(), FirstJumpTutorial::FORCE_LIMIT_MAX);
    EXPECT_NEAR(frog->pointerBody->transform().LocalScale().y, Frog::POINTER_LENGTH_MAX, 1e-4)
        << "the pointer shows the tutorial's aim";
    // Just one frame is played, so the checks that follow see the throw itself before the page has
    // had time to close.
    Play(Finger(1, "ended", end), 1);
    EXPECT_NE(trace.find(R"("page":"FirstJump","step":3)"), std::string::npos) << trace;
    EXPECT_FALSE(gm->State().IsTutorialPause());
    EXPECT_TRUE(frog->Body()->IsDynamic());
    EXPECT_EQ(Count(R"("ev":"jump")"), jumpsBefore + 1);
    // 0.6 and 0.8 already form a vector of length 1, so the direction can be compared without
    // normalising it.
    EXPECT_NEAR(tutorial->FireDir().x, 0.6f, 1e-4);
    EXPECT_NE(trace.rfind(R"("power":22.5)"), std::string::npos) << trace;
    Frames(3);
    EXPECT_FALSE(page->Object().ActiveSelf()) << "FirstJump_Complete ends the page";
    EXPECT_EQ(tutorial->CurrStep(), -1) << "a hidden page starts over";
    EXPECT_FALSE(gm->IsTutorialFirstJumpClear()) << "the routine took the jump and cleared the flag";
    EXPECT_FALSE(screens->tutorialAnim->ActiveSelf());
    EXPECT_FLOAT_EQ(mask->Opacity(), 0.0f);
    EXPECT_TRUE(mask->IsFadeInAvailable());
    EXPECT_TRUE(uiInput->Enabled());
    EXPECT_GT(frog->Body()->Velocity().y, 1.0f);

    // The frog takes touches of its own again: a tap in play is one of its jumps.
    Play(Finger(1, "began", ANCHOR) + Finger(2, "ended", ANCHOR), 3);
    EXPECT_EQ(Count(R"("ev":"jump")"), jumpsBefore + 2) << trace;
}

TEST_F(TutorialScene, StageTwoHasNoTutorial) {
    StartStage(2);
    Launch();
    ASSERT_EQ(gm->_playerState, PlayerState::PLAYING);
    EXPECT_FALSE(gm->State().IsTutorialPause());
    // Two seconds are well beyond the half second to the freeze and the further half second to the
    // page on stage 1, so a tutorial that merely came late would show up too.
    Frames(120);
    EXPECT_TRUE(frog->Body()->IsDynamic());
    EXPECT_FALSE(page->Object().ActiveSelf());
    EXPECT_TRUE(uiInput->Enabled());
    EXPECT_EQ(trace.find(R"("ev":"tutorial")"), std::string::npos) << trace;
}

TEST_F(TutorialScene, HidingThePageMidwayStartsItOverFromTheFirstLines) {
    ReachAiming();
    // Cancelling at step 2 has to put the page back to -1; otherwise the next showing would go on
    // with the aiming lines.
    TutorialManager::Instance()->CancelTutorial(FirstJumpTutorial::PAGE_NAME);
    Frames(1);
    EXPECT_FALSE(page->Object().ActiveSelf());
    EXPECT_EQ(tutorial->CurrStep(), -1);
    TutorialManager::Instance()->ShowTutorial(FirstJumpTutorial::PAGE_NAME);
    Frames(1);
    EXPECT_EQ(tutorial->text1->Text(), Term("TapAndHold"));
    ASSERT_TRUE(WaitForStep(0));
}

TEST_F(TutorialScene, AGameOverDuringTheTutorialLeavesTheButtonsWorking) {
    StartStage(1);
    Launch();
    // Asserted first, so the last check proves that the buttons came back and were not simply left
    // on.
    ASSERT_FALSE(uiInput->Enabled());
    gm->SetStateByIdx(static_cast<int>(PlayerState::GAMEOVER));  // stops the manager's routines
    Frames(2);
    EXPECT_TRUE(uiInput->Enabled());
}

TEST_F(TutorialScene, APauseAndResumeAfterTheTutorialJumpFreezesTheFrogAgain) {
    ReachAiming();
    // At the aiming step this launch is the tutorial jump, so it ends the pause, as the next line
    // asserts.
    Launch();
    ASSERT_FALSE(gm->State().IsTutorialPause());
    ASSERT_TRUE(frog->Body()->IsDynamic());
    gm->SetStateByIdx(static_cast<int>(PlayerState::PAUSING));
    Frames(2);
    gm->DelayedResume();
    Frames(2);
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
    // The jump alone does not finish the tutorial: the goal of stage 1 has not been reached, so
    // entering play again raises the pause once more.
    EXPECT_TRUE(gm->State().IsTutorialPause());
    Frames(33);
    EXPECT_EQ(frog->Body()->BodyKind(), engine::BodyType::Static);
    EXPECT_TRUE(WaitForStep(0)) << "the page shows again from its first lines";
}

TEST_F(TutorialScene, TheSpringyBlockTutorialStopsTimeUntilATouchThenWaitsForABoost) {
    // Stays empty until the game asks to be told of a boost, so testing it for emptiness also
    // tells whether the wait has begun.
    std::function<void()> boost;
    int cleared = 0;
    // Keeps the callback the game passes in, which lets the test fire the boost at a moment of its
    // choosing without a real block.
    gm->listenJumpingBlockEvent = [&boost](std::function<void()> onBoost) {
        boost = std::move(onBoost);
        return true;
    };
    gm->clearJumpingBlockEvent = [&cleared] { ++cleared; };
    StartStage(2);
    gm->TutorialProcess(7, &frog->Object());  // not a tutorial: nothing happens
    EXPECT_TRUE(uiInput->Enabled());
    gm->TutorialProcess(1, &frog->Object());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(uiInput->Enabled());
    // Frames go on while the time scale is 0, and the mask still has to reach its full opacity, so
    // its fade cannot depend on scaled time.
    Frames(60);
    EXPECT_TRUE(mask->IsMasked());
    EXPECT_FALSE(boost) << "it waits for a touch first";
    Play(Finger(1, "began", ANCHOR) + Finger(2, "ended", ANCHOR), 3);
    Frames(35);  // the mask fades out again
    EXPECT_TRUE(mask->IsFadeInAvailable());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The physics step has to be back at 0.02 s along with the time scale.
    EXPECT_NEAR(engine::Time::FixedDeltaTime(), 0.02f, 1e-6);
    EXPECT_TRUE(uiInput->Enabled());
    ASSERT_TRUE(boost);
    // Called by hand in place of the block. The clear event then has to come once, and the buttons
    // are held for roughly half a second: off after 2 frames, on again after 32 more.
    boost();
    Frames(2);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(uiInput->Enabled()) << "a short hold after the boost";
    Frames(32);
    EXPECT_TRUE(uiInput->Enabled());
}

}  // namespace
}  // namespace moonhop::testing
