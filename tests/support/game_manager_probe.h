#pragma once
#include <utility>
#include <vector>

#include "game/game_manager/game_manager.h"

namespace moonhop {

/// Puts the game manager into a state a test would otherwise reach only by a long play.
struct GameManagerProbe {
    static void SetReady(GameManager& gm, bool ready) { gm.stateMachine.isReady = ready; }
    static void SetTutorialPause(GameManager& gm, bool pause) { gm.stateMachine.isTutorialPause = pause; }
    static void SetStageClear(GameManager& gm, bool clear) { gm.stateMachine.isStageClear = clear; }
    static void SetSavedCourse(GameManager& gm, std::vector<PatternData> course) {
        gm.progress.savedCourse = std::move(course);
    }
    static void SetPlayerState(GameManager& gm, PlayerState state) { gm.stateMachine.playerState = state; }
};

}  // namespace moonhop
