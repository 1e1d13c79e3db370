#include "playfield/pieces/death.h"

#include "engine/core/object.h"
#include "engine/core/trace.h"
#include "game/game_manager/game_manager.h"
#include "playfield/pieces/piece_support.h"

namespace moonhop {

void Death::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    auto* gm = GameManager::Instance();
    if (!gm || gm->State().IsStageClear()) return;
    engine::trace::Emit("death", {{"y", contact.otherObject ? contact.otherObject->transform().Position().y : 0.0f}});
    gm->SetState(PlayerState::GAMEOVER);
}

}  // namespace moonhop
