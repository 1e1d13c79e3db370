/*
 * Turns the frog's touch into a game over, but only after the frog test and the stage-clear check
 * have let the contact through.
 */
#include "playfield/pieces/death.h"

#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "game/play_state/play_state_machine.h"
#include "playfield/pieces/piece_support.h"

namespace moonhop {

void Death::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    auto* state = game::State();
    auto* flow = game::Flow();
    // With either role missing, the touch is dropped before the trace as well.
    if (!state || !flow || state->IsStageClear()) return;
    engine::trace::Emit("death", {{"y", contact.otherObject ? contact.otherObject->transform().Position().y : 0.0f}});
    flow->SetState(PlayerState::GAMEOVER);
}

}  // namespace moonhop
