#include "playfield/pieces/goal_line.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "game/play_state/play_state_machine.h"
#include "playfield/pieces/piece_support.h"
#include "services/comfort/play_options.h"

namespace moonhop {

void GoalLine::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    // A frog falling back through the line after the clear must not clear the next stage too.
    if (auto* state = game::State(); state && state->IsStageClear()) return;
    float frogX = TouchingObject(contact)->transform().Position().x;
    if (auto* effect = lineEffect.Get()) {
        engine::Vec3 p = effect->transform().Position();
        effect->transform().SetPosition({frogX, p.y, p.z});
    }
    // The line's flash is a fast one: reduced motion leaves it out.
    if (auto* a = lineAnim.Get(); a && !play_options::IsOn(PlayOption::REDUCED_MOTION)) a->SetTrigger(HASH_GOAL);
    engine::trace::Emit("goal", {{"x", frogX}});
    if (auto* flow = game::Flow()) flow->SetState(PlayerState::STAGECLEAR);
}

}  // namespace moonhop
