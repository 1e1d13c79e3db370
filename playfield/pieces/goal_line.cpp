#include "playfield/pieces/goal_line.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "playfield/pieces/piece_support.h"
#include "services/comfort/play_options.h"

namespace moonhop {

void GoalLine::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    // A frog falling back through the line after the clear must not clear the next stage too.
    auto* gm = GameManager::Instance();
    if (gm && gm->State().IsStageClear()) return;
    float frogX = TouchingObject(contact)->transform().Position().x;
    if (auto* effect = lineEffect.Get()) {
        engine::Vec3 p = effect->transform().Position();
        effect->transform().SetPosition({frogX, p.y, p.z});
    }
    // The line's flash is a fast one: reduced motion leaves it out.
    if (auto* a = lineAnim.Get(); a && !play_options::IsOn(PlayOption::REDUCED_MOTION)) a->SetTrigger(HASH_GOAL);
    engine::trace::Emit("goal", {{"x", frogX}});
    if (gm) gm->SetState(PlayerState::STAGECLEAR);
}

}  // namespace moonhop
