#pragma once
#include "vocabulary/enums.h"

namespace moonhop {

/// The player's state, the visible screen and the flags of the stage in play, with the rules
/// by which they change. It touches nothing in the scene: what a change means for the frog,
/// the screens and time is the game manager's to carry out.
class PlayStateMachine {
public:
    const PlayerState& State() const { return playerState; }
    /// The state a pause returns to (NONE when no pause is pending).
    PlayerState PrevState() const { return prevState; }
    UIState CurrUIState() const { return currUIState; }

    /// The stage accepts frog input; cleared at game over and at the goal.
    bool IsReady() const { return isReady; }
    /// The moon's set-up has the frog controllable again.
    void SetReady() { isReady = true; }
    /// The moon's ending scene is ready for the frog's flight into it.
    bool IsEndingSceneReady() const { return isEndingSceneReady; }
    void SetEndingSceneReady(bool ready) { isEndingSceneReady = ready; }
    /// The goal line has been crossed in this stage: a later fall loses nothing.
    bool IsStageClear() const { return isStageClear; }
    /// A revive is under way.
    bool IsRestartFromDeathPoint() const { return isRestartFromDeathPoint; }
    bool IsPaused() const { return isPaused; }
    bool IsSlowMotion() const { return isSlowMotion; }
    /// The first-jump tutorial holds play.
    bool IsTutorialPause() const { return isTutorialPause; }
    /// The tutorial has been gone through: play goes on.
    void ReleaseTutorialPause() { isTutorialPause = false; }
    /// An alert is on screen: the back key closes it first.
    bool IsAlertDisplayed() const { return isAlertDisplayed; }
    /// The frog has made the first jump of the current stage (not the first launch of the app).
    bool IsStageLaunched() const { return isStageLaunched; }
    /// The frog died in this stage and has not been revived.
    bool IsGameOver() const { return isGameOver; }
    bool IsFrogControllable() const;

    /// The fish out of the generator in this stage: one more comes out, one goes back.
    int FishCount() const { return fishCount; }
    void CountFishIn() { fishCount += 1; }
    void CountFishOut() { fishCount -= 1; }
    void ForgetFishes() { fishCount = 0; }

    // ---- changes, made by the game manager as it carries them out ----
    /// Into PAUSING, remembering the state to return to; the aiming slow motion ends.
    void Pause();
    /// What entering PLAYING turned out to be.
    enum class PlayEntry {
        MENU_ONLY,   // asked for from the main menu: the state stays DEFAULT
        RESUME,      // back from a pause after the first jump
        FIRST_JUMP,  // the first jump of the stage
        REVIVE,      // a revive puts the frog back where it died
    };
    /// Into PLAYING on `stage`; stage 1 before its goal is held by the first-jump tutorial.
    PlayEntry EnterPlaying(int stage);
    /// The first-jump tutorial starts when play enters stage 1 before its goal is reached.
    bool StartsTutorial(int stage) const { return stage == 1 && !isStageClear; }
    /// Into any state but PAUSING and PLAYING, which have rules of their own.
    void Enter(PlayerState state) { playerState = state; }
    /// Takes the frog's death once: false when the stage is already over.
    bool BeginGameOver();
    /// The stage is cleared: the frog is no longer controllable.
    void EndStage();
    /// The flags of a fresh stage.
    void ResetStage();
    void ForgetPrevState() { prevState = PlayerState::NONE; }
    /// False when slow motion already was `on`.
    bool SetSlowMotion(bool on);
    /// A secondary screen stops time while it is up.
    void SetPaused(bool paused) { isPaused = paused; }
    void SetUIState(UIState state) { currUIState = state; }
    void SetAlertDisplayed(bool shown) { isAlertDisplayed = shown; }
    void BeginRevive() { isRestartFromDeathPoint = true; }
    void MarkLaunched() { isStageLaunched = true; }

private:
    friend struct GameManagerProbe;  // tests force a flag the way only a long play would
    PlayerState playerState = PlayerState::DEFAULT;
    PlayerState prevState = PlayerState::NONE;
    UIState currUIState = UIState::MAINMENU;
    bool isReady = true;
    bool isEndingSceneReady = false;
    bool isStageClear = false;
    bool isRestartFromDeathPoint = false;
    bool isPaused = false;
    bool isSlowMotion = false;
    bool isTutorialPause = false;
    bool isAlertDisplayed = false;
    bool isStageLaunched = false;
    bool isGameOver = false;
    int fishCount = 0;
};

}  // namespace moonhop
