/*
 * Passes the frog's touch on to the animator's wave trigger; if no animator was found at creation,
 * the touch does nothing.
 */
#include "playfield/pieces/creeper.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "playfield/pieces/piece_support.h"

namespace moonhop {

void Creeper::OnCreate() { anim.Reset(GetComponent<engine::Animator>()); }

void Creeper::OnTriggerEnter(const engine::Contact& contact) {
    if (!IsFrog(contact)) return;
    if (auto* a = anim.Get()) a->SetTrigger(HASH_WAVE);
}

}  // namespace moonhop
