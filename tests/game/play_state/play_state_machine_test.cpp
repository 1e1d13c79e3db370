// The state machine alone, without a scene: which kind of entry into play each situation is,
// and the flags that decide whether the frog may be controlled.
#include "game/play_state/play_state_machine.h"

#include <gtest/gtest.h>

namespace moonhop {
namespace {

using Entry = PlayStateMachine::PlayEntry;

// Each row prepares a fresh machine, enters play and compares both the reported kind of entry and
// the state afterwards. Entering from DEFAULT is the odd one out: it reports MENU_ONLY and the
// state stays DEFAULT.
TEST(PlayStateMachine, EnteringPlayIsTheKindOfEntryItsFlagsSay) {
    struct Case {
        const char* name;
        PlayerState from;
        bool launched;
        bool reviving;
        Entry expected;
        PlayerState after;
    };
    const Case cases[] = {
        {"from the menu", PlayerState::DEFAULT, false, false, Entry::MENU_ONLY, PlayerState::DEFAULT},
        {"first jump", PlayerState::READY, false, false, Entry::FIRST_JUMP, PlayerState::PLAYING},
        {"resume after launch", PlayerState::PAUSING, true, false, Entry::RESUME, PlayerState::PLAYING},
        {"revive before launch", PlayerState::GAMEOVER, false, true, Entry::REVIVE, PlayerState::PLAYING},
        {"revive after launch", PlayerState::GAMEOVER, true, true, Entry::REVIVE, PlayerState::PLAYING},
    };
    for (const Case& c : cases) {
        PlayStateMachine machine;
        machine.Enter(c.from);
        // The set-up follows the order of a real game: state, launch, death, revival. A revival
        // needs a game over begun before it, which is asserted so that a refused death does not
        // pass unseen.
        if (c.launched) machine.MarkLaunched();
        if (c.reviving) {
            ASSERT_TRUE(machine.BeginGameOver());
            machine.BeginRevive();
        }
        // Pausing here gives the later IsPaused check something to prove, as the flag has to be
        // cleared by EnterPlaying.
        if (c.expected == Entry::RESUME) machine.SetPaused(true);
        // Any stage but 1 would do; stage 1 brings in the tutorial, which has its own test below.
        EXPECT_EQ(machine.EnterPlaying(12), c.expected) << c.name;
        EXPECT_EQ(machine.State(), c.after) << c.name;
        if (c.expected == Entry::REVIVE) {
            EXPECT_FALSE(machine.IsGameOver()) << c.name;
            EXPECT_FALSE(machine.IsRestartFromDeathPoint()) << c.name;
        }
        if (c.expected == Entry::RESUME) {
            EXPECT_FALSE(machine.IsPaused()) << c.name;
        }
    }
}

// Follows the tutorial pause through two rounds of stage 1. The pause takes control of the frog
// away although the state is PLAYING, so the state alone does not tell whether the frog can be
// steered.
TEST(PlayStateMachine, StageOneIsHeldByTheTutorialUntilItsGoal) {
    PlayStateMachine machine;
    machine.Enter(PlayerState::READY);
    machine.EnterPlaying(1);
    EXPECT_TRUE(machine.IsTutorialPause());
    EXPECT_FALSE(machine.IsFrogControllable());

    // EndStage is the step that marks the tutorial as done; the new READY and EnterPlaying(1)
    // after it no longer raise the pause.
    machine.EndStage();
    machine.Enter(PlayerState::READY);
    EXPECT_FALSE(machine.StartsTutorial(1)) << "after the goal the tutorial is not replayed";
    machine.EnterPlaying(1);
    EXPECT_FALSE(machine.IsTutorialPause());
    machine.EnterPlaying(2);
    EXPECT_FALSE(machine.IsTutorialPause());
}

TEST(PlayStateMachine, APauseRemembersTheStateAndEndsSlowMotion) {
    PlayStateMachine machine;
    machine.Enter(PlayerState::READY);
    machine.EnterPlaying(5);
    // SetSlowMotion returns whether the value changed, so the same request made twice gives true
    // and then false.
    ASSERT_TRUE(machine.SetSlowMotion(true));
    EXPECT_FALSE(machine.SetSlowMotion(true)) << "no change, nothing to do";
    // Pause stores PLAYING as the previous state before it moves to PAUSING, and drops slow motion
    // on the way.
    machine.Pause();
    EXPECT_EQ(machine.State(), PlayerState::PAUSING);
    EXPECT_EQ(machine.PrevState(), PlayerState::PLAYING);
    EXPECT_FALSE(machine.IsSlowMotion());
    EXPECT_FALSE(machine.IsFrogControllable());
}

TEST(PlayStateMachine, TheDeathIsTakenOnceAndAFreshStageForgetsIt) {
    PlayStateMachine machine;
    machine.Enter(PlayerState::PLAYING);
    machine.MarkLaunched();
    machine.CountFishIn();
    // Only the first report returns true, which lets a caller run the death sequence once even if
    // several collisions report it.
    EXPECT_TRUE(machine.BeginGameOver());
    EXPECT_FALSE(machine.BeginGameOver()) << "a second death report";
    EXPECT_FALSE(machine.IsReady());
    EXPECT_FALSE(machine.IsFrogControllable());

    // The reset clears the game over, the launch, the fish count and the previous state, but does
    // not give readiness back. SetReady has to follow it before the frog can be controlled.
    machine.ResetStage();
    EXPECT_FALSE(machine.IsGameOver());
    EXPECT_FALSE(machine.IsStageLaunched());
    EXPECT_EQ(machine.FishCount(), 0);
    EXPECT_EQ(machine.PrevState(), PlayerState::NONE);
    EXPECT_FALSE(machine.IsReady()) << "only the moon's set-up makes the frog controllable again";
    machine.SetReady();
    EXPECT_TRUE(machine.IsFrogControllable());
}

}  // namespace
}  // namespace moonhop
