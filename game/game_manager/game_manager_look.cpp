// The stage look: colour theme, bubbles, fish.
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/game_manager/game_manager.h"

namespace moonhop {

int GameManager::LookIndexForStage(int stage) { return ((stage - 1) / BG_CHANGE_INTERVAL) % BG_CHANGE_PERIOD; }

void GameManager::SetStageColor(int idx) {
    if (look) look->SetStageColor(idx);
}

void GameManager::SetBubble(bool isOn) {
    auto* particles = bubble.Get();
    if (!particles) return;
    if (isOn && !particles->IsPlaying()) particles->Play();
    if (!isOn && particles->IsPlaying()) particles->Stop();
}

void GameManager::ResetFishes() {
    for (auto& fish : fishes) {
        auto* f = fish.Get();
        // A fish that ended its swim is already back in its pool (and may be out again under
        // another entry): handing it back twice would let two users share one copy.
        if (!f || !f->ActiveSelf()) continue;
        if (freeFish) freeFish(*f);
        f->SetActive(false);
    }
    stateMachine.ForgetFishes();
    fishes.clear();
}

bool GameManager::IsMoonPlayingLobbyIdle() const { return moon && moon->IsPlayingLobbyIdle(); }

}  // namespace moonhop
