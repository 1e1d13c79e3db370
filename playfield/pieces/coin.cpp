#include "playfield/pieces/coin.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/game_manager/game_roles.h"
#include "game/game_manager/play_flow_port.h"
#include "playfield/pieces/piece_support.h"

namespace moonhop {

void Coin::SetIsAqcuired(bool acquired) {
    if (!acquired || m_IsAcquired) return;
    m_IsAcquired = true;
    Object().SetActive(false);
}

void Coin::OnCreate() { anim.Reset(GetComponent<engine::Animator>()); }

void Coin::OnEnable() {
    if (!anim.Get()) anim.Reset(GetComponent<engine::Animator>());
    if (auto* a = anim.Get()) a->SetFloat(HASH_SPEED, engine::random::Cosmetic().Range(SPEED_MIN, SPEED_MAX));
}

void Coin::OnTriggerEnter(const engine::Contact& contact) {
    // A coin pays once, even if a second contact of the same step is delivered after hiding.
    if (!IsFrog(contact) || m_IsAcquired) return;
    if (auto* flow = game::Flow()) flow->GetCoin();
    ShowPooledEffect(EFFECT_GETCOIN, transform().Position());
    SetIsAqcuired(true);
}

}  // namespace moonhop
