/*
 * Polls until progress is loaded, then acts once: play starts on the requested pattern, or the run
 * quits with code 2.
 */
#include "frontend/autoplay/pattern_play_test.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

void PatternPlayTest::OnUpdate() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->HasLoadedProgress()) return;
    // Switched off before the lookup, so an unknown name is reported once rather than again on
    // later frames.
    SetEnabled(false);
    if (!gm->Course().SetTestPattern(pattern, mirrored)) {
        engine::log::Error("--pattern " + pattern + ": no pattern of that name in the pattern archives");
        engine::Engine::Current().RequestQuit(2);
        return;
    }
    gm->Progress().SetCurrStage(TEST_STAGE);
    gm->SetStateByIdx(static_cast<int>(PlayerState::READY));
}

}  // namespace moonhop
