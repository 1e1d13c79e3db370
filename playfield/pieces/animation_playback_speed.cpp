/*
 * Picks one random animator speed at start, and returns a pooled effect through a callback when
 * its particle system stops.
 */
#include "playfield/pieces/animation_playback_speed.h"

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "playfield/pools/object_pool_manager.h"

namespace moonhop {

void AnimationPlaybackSpeed::OnStart() {
    if (auto* anim = GetComponent<engine::Animator>())
        anim->SetSpeed(engine::random::Cosmetic().Range(minSpeed, maxSpeed));
}

void ParticleEnd::OnCreate() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // The callback may run after the object is gone, so it holds a Ref it can test instead of a
    // raw pointer.
    engine::Ref<engine::GameObject> self(&Object());
    particles->onStopped = [self] {
        auto* pools = ObjectPoolManager::Instance();
        if (pools && self.Get()) pools->Free(self.Get());
    };
}

}  // namespace moonhop
