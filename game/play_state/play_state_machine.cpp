/*
 * Moves one shared set of flags between pausing, playing, dying, clearing and resetting, and tells
 * the caller what each change amounted to. EnterPlaying classifies the entry from the launch and
 * revive flags, so those must be set before it is called.
 */
#include "game/play_state/play_state_machine.h"

namespace moonhop {

bool PlayStateMachine::IsFrogControllable() const {
    return !(isPaused || isStageClear || !isReady || isGameOver || isTutorialPause);
}

void PlayStateMachine::Pause() {
    prevState = playerState;
    playerState = PlayerState::PAUSING;
    isPaused = true;
    isSlowMotion = false;
}

PlayStateMachine::PlayEntry PlayStateMachine::EnterPlaying(int stage) {
    if (playerState == PlayerState::DEFAULT) return PlayEntry::MENU_ONLY;
    playerState = PlayerState::PLAYING;
    isTutorialPause = StartsTutorial(stage);
    // A pending revive outranks a launched stage: with both flags set this test fails and the call
    // ends in REVIVE, not RESUME.
    if (isStageLaunched && !isRestartFromDeathPoint) {
        isPaused = false;
        return PlayEntry::RESUME;
    }
    if (!isRestartFromDeathPoint) return PlayEntry::FIRST_JUMP;
    isGameOver = false;
    isRestartFromDeathPoint = false;
    return PlayEntry::REVIVE;
}

bool PlayStateMachine::BeginGameOver() {
    if (isGameOver) return false;
    isGameOver = true;
    isReady = false;
    isSlowMotion = false;
    return true;
}

void PlayStateMachine::EndStage() {
    isReady = false;
    isStageClear = true;
}

void PlayStateMachine::ResetStage() {
    // isReady is left as it was; SetReady raises it again.
    isStageClear = isRestartFromDeathPoint = isGameOver = isPaused = isSlowMotion = isStageLaunched = false;
    fishCount = 0;
    prevState = PlayerState::NONE;
}

bool PlayStateMachine::SetSlowMotion(bool on) {
    if (on == isSlowMotion) return false;
    isSlowMotion = on;
    return true;
}

}  // namespace moonhop
