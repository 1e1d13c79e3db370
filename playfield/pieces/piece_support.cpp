/*
 * Gives the course pieces shared answers to a touch: who touched, and the effect, sound and buzz
 * that follow. The effect, sound and buzz helpers look up their service on each call and do
 * nothing when it is absent, so pieces need no checks of their own.
 */
#include "playfield/pieces/piece_support.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/game_manager/game_roles.h"
#include "playfield/pools/object_pool_manager.h"
#include "progression/progress_ports.h"
#include "services/sound/sound_manager.h"
#include "services/utilities/utilities.h"

namespace moonhop {

engine::GameObject* TouchingObject(const engine::Contact& contact) {
    return contact.other ? &contact.other->Object() : contact.otherObject;
}

bool IsFrog(const engine::Contact& contact) {
    engine::GameObject* toucher = TouchingObject(contact);
    return toucher && toucher->CompareTag(FROG_TAG);
}

engine::GameObject* ShowPooledEffect(std::string_view key, engine::Vec3 position) {
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* effect = pools ? pools->Get(key) : nullptr;
    // The pool shows a reused copy before returning it, so the copy is already active when it
    // moves here.
    if (effect) effect->transform().SetPosition(position);
    return effect;
}

void PlayProtectedEffect(int soundType) {
    ScreenRequestPort* requests = game::Ports().requests;
    auto* sound = SoundManager::Instance();
    if (!requests || !sound) return;
    sound->PlayProtected(requests->SoundEffect(soundType), 0);
}

void PlayEffect(SoundType first, int variants) {
    // With `first` at 7 and 3 variants the range passed is 7 to 9; with 1 variant it is 7 to 7.
    if (ScreenRequestPort* requests = game::Ports().requests)
        requests->PlaySound(static_cast<int>(first), static_cast<int>(first) + variants - 1);
}

void BuzzIfAllowed() {
    auto* sound = SoundManager::Instance();
    if (sound && sound->IsViberationOn()) Utilities::Vibrate(false);
}

}  // namespace moonhop
