/*
 * Walks the game manager through its player states and checks what each brings along: time scale
 * and fixed step, the screen shown, calls to the frog, payouts and the layout of the course. Tests
 * of a round begin with LoadAndEnterReady and go on with FrogFirstFire and SetState in the order
 * of play. Where timing matters they count single frames, so an added Frames call would shift what
 * they measure.
 */
#include "engine/core/time.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_fixture.h"
#include "game/save/progress_file.h"

namespace moonhop::testing {
namespace {

using engine::Time;

class GameManagerStates : public GameManagerScene {
protected:
    // The order is fixed: the load sets the stage itself, so the wanted stage goes in after it,
    // and READY lays out the course for the stage it finds. Tests count their own frames from
    // after the one run here.
    void LoadAndEnterReady(int stage) {
        gm->LoadPlayerData();
        gm->Progress().SetCurrStage(stage);
        gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
        Frames(1);
    }
};

TEST_F(GameManagerStates, TheStateTableWithItsTimeScales) {
    LoadAndEnterReady(12);
    EXPECT_EQ(gm->_playerState, PlayerState::READY);
    EXPECT_EQ(gm->CurrUIState(), UIState::INGAME);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);

    gm->ToggleSlowMotion(true);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.05f);
    // The fixed step shrinks with the time scale: 0.02 * 0.05 = 0.001.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.001f);
    gm->FrogFirstFire();
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
    EXPECT_TRUE(gm->IsStageLaunched());
    gm->ToggleSlowMotion(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    gm->SetState(PlayerState::PAUSING);
    EXPECT_TRUE(gm->State().IsPaused());
    EXPECT_EQ(gm->CurrUIState(), UIState::PAUSE);
    // Unlike slow motion, a pause does not scale the step, as 0.02 * 0 would make it zero.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << "pausing leaves the step";
    EXPECT_FALSE(gm->IsFrogControllable());

    gm->SetState(PlayerState::GAMEOVER);
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_FALSE(gm->State().IsReady());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(gm->CurrUIState(), UIState::GAMEOVER);
    EXPECT_EQ(frog->calls.back(), "Die");
    // Counted, because a repeated Die at the end of the list would look the same to calls.back().
    size_t dies = std::count(frog->calls.begin(), frog->calls.end(), "Die");
    gm->SetState(PlayerState::GAMEOVER);
    EXPECT_EQ(std::count(frog->calls.begin(), frog->calls.end(), "Die"), static_cast<long>(dies))
        << "a second death report is ignored";

    gm->SetState(PlayerState::DEFAULT);
    EXPECT_EQ(gm->CurrUIState(), UIState::MAINMENU);
    gm->SetState(PlayerState::PLAYING);
    EXPECT_EQ(gm->_playerState, PlayerState::DEFAULT) << "playing from the menu only shows the menu";
}

TEST_F(GameManagerStates, ResumeReturnsTheStateOneFrameAfterThePressAndVelocityOneLater) {
    LoadAndEnterReady(12);
    gm->FrogFirstFire();
    gm->SetState(PlayerState::PAUSING);
    Frames(1);
    // If the press comes after frame N, frame N + 1 brings back the state and the time scale, and
    // frame N + 2 the velocity.
    int64_t pressed = Time::FrameCount();
    gm->DelayedResume();
    Frames(1);
    EXPECT_EQ(gm->_playerState, PlayerState::PLAYING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(frog->restoredAtFrame, -1);
    Frames(1);
    EXPECT_EQ(frog->restoredAtFrame, pressed + 2);
    EXPECT_NE(std::find(frog->calls.begin(), frog->calls.end(), "ResetFiring"), frog->calls.end())
        << "the charge of a touch held at pause is dropped";
}

TEST_F(GameManagerStates, SetStateByIdxRefusesValuesOutsideZeroToFive) {
    LoadAndEnterReady(12);
    // 6 and -1 lie right beside the accepted range, 99 far from it; a refused value leaves READY
    // in place.
    for (int bad : {6, -1, 99}) {
        gm->SetStateByIdx(bad);
        EXPECT_EQ(gm->_playerState, PlayerState::READY) << bad;
    }
}

TEST_F(GameManagerStates, TheDeathEffectHasEndedWhenItsObjectIsOff) {
    EXPECT_TRUE(gm->IsDieParticleEnd()) << "no effect at all";
    auto& effect = engine::GameObject::Create("DieParticle");
    gm->dieParticle.Reset(&effect);
    // No frame runs between these checks, so the answer follows the object's active flag directly.
    EXPECT_FALSE(gm->IsDieParticleEnd());
    effect.SetActive(false);
    EXPECT_TRUE(gm->IsDieParticleEnd());
}

TEST_F(GameManagerStates, StageClearAdvancesPaysSavesWithoutCourseAndSlowsForOneRealSecond) {
    LoadAndEnterReady(12);
    gm->FrogFirstFire();
    gm->SetState(PlayerState::STAGECLEAR);
    // Stage and jewels change within the SetState call, before any frame has run.
    EXPECT_EQ(gm->CurrStage(), 13);
    EXPECT_EQ(gm->CurrJewel(), 3);
    EXPECT_TRUE(gm->State().IsStageClear());
    EXPECT_FALSE(gm->State().IsTutorialPause());
    // The course is already empty when the save is written at the end of the next frame, so the
    // file holds no pattern data.
    EXPECT_TRUE(gm->Course().PatternsInstant().empty());
    Frames(1);
    EXPECT_EQ(Count("\"ev\":\"save\""), 1) << "the payout and the clear are saved in one write";
    auto saved = LoadProgressFile(gm->Progress().progressFilePath);
    ASSERT_EQ(saved.outcome, ProgressLoad::Outcome::Loaded);
    EXPECT_EQ(saved.playerData.currStage, 13);
    EXPECT_FALSE(saved.playerData.currPatternData.has_value()) << "quitting now resumes on a fresh course";

    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    // The step follows the slowdown: 0.02 * 0.25 = 0.005.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.005f);
    // 1 + 58 frames are 59/60 of a second, and the two after them pass the mark. Measured in game
    // time at scale 0.25, the same second would take four times as many frames.
    Frames(58);  // with the one above, just short of one real second
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(frog->calls.back(), "StageClear") << "the flight starts when normal speed returns";
}

TEST_F(GameManagerStates, RetryKeepsTheCourseAndSendsNoSecondCourseEvent) {
    LoadAndEnterReady(12);
    // Holds pointers, so the later comparison passes only if the same objects were kept, not if an
    // equal course was built anew.
    auto first = Course();
    // Taken as a baseline, so the check does not depend on how many events the first READY sent.
    int courseEvents = Count("\"ev\":\"course\"");
    gm->FrogFirstFire();
    gm->SetState(PlayerState::GAMEOVER);
    gm->SetState(PlayerState::READY);
    Frames(1);
    EXPECT_EQ(Course(), first);
    EXPECT_EQ(Count("\"ev\":\"course\""), courseEvents);
}

TEST_F(GameManagerStates, Stage11PutsTheFeverPatternInSlot1AndTheGoalInSlot2) {
    LoadAndEnterReady(11);
    auto course = Course();
    ASSERT_EQ(course.size(), 2u);
    EXPECT_NE(course[0]->_PatternData.patternType, PatternType::FEVER);
    EXPECT_EQ(course[1]->_PatternData.patternType, PatternType::FEVER);
    EXPECT_EQ(course[1]->_PatternData.patternLayoutIdx, 1);
    EXPECT_EQ(course[1]->Object().Parent(), gm->Course().patternLayout[1].Get());
    // Slot 2 stands at 2 * 20 = 40, directly after the two patterns in slots 0 and 1.
    EXPECT_FLOAT_EQ(gm->GoalLine()->transform().Position().y, 40.0f);
}

TEST_F(GameManagerStates, Stage121DrawsOneNormalTwoHardOneFever) {
    LoadAndEnterReady(121);
    int counts[4] = {};
    // Indexed by the enum's value: 1 is normal, 2 hard and 3 fever. There is no place for value 4,
    // so this course must not contain that type.
    for (auto* g : Course()) ++counts[static_cast<int>(g->_PatternData.patternType)];
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(counts[3], 1);
    // The 1 + 2 + 1 patterns fill slots 0 to 3, which puts the goal in slot 4 at 4 * 20 = 80.
    EXPECT_FLOAT_EQ(gm->GoalLine()->transform().Position().y, 80.0f);
}

}  // namespace
}  // namespace moonhop::testing
