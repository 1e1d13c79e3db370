/*
 * Simulates short-lived particles in the element's own space and draws each as a quad. OnEnable
 * sizes the buffer and restarts the effect; OnUpdate then runs Simulate, which ages and moves the
 * live particles, drops the expired ones and emits new ones. Populate only reads that state and
 * derives size and opacity from age.
 */
#include "engine/ui/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

void UiParticles::OnEnable() {
    // A change to `maxParticles` takes effect at the next enabling; a negative one counts as zero.
    particles.resize(static_cast<size_t>(std::max(0, maxParticles)));
    alive = 0;
    emitCarry = 0;
}

void UiParticles::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void UiParticles::Simulate(float seconds) {
    if (seconds <= 0) return;
    for (int i = 0; i < alive;) {
        Particle& p = particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and `i` stays put so that it is aged in this
            // step too. Order among the particles is not kept.
            p = particles[static_cast<size_t>(--alive)];
            continue;
        }
        p.position += p.velocity * seconds;
        ++i;
    }
    // The fraction carries over: 10 per second at 0.05 seconds a step adds 0.5, so one is born
    // every second step.
    emitCarry += rateOverTime * seconds;
    while (emitCarry >= 1) {
        // Spent even when the buffer is full and EmitOne does nothing, so no burst follows once
        // places come free.
        emitCarry -= 1;
        EmitOne();
    }
}

void UiParticles::EmitOne() {
    if (alive >= static_cast<int>(particles.size())) return;
    Rng& rng = random::Cosmetic();
    engine::Rect r = Rect().LocalRect();
    Particle& p = particles[static_cast<size_t>(alive++)];
    p.position = {r.x + rng.NextFloat01Inclusive() * r.width, r.y + rng.NextFloat01Inclusive() * r.height};
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    Vec2 out = p.position - centre;
    float length = std::sqrt(out.x * out.x + out.y * out.y);
    // A particle born at the very centre has no outward direction, so it goes up.
    Vec2 dir = length > 0.001f ? out / length : Vec2{0, 1};
    p.velocity = dir * startSpeed.Evaluate(0, rng.NextFloat01Inclusive());
    p.age = 0;
    // The floor also keeps the division by lifetime in Populate away from zero.
    p.lifetime = std::max(0.05f, startLifetime.Evaluate(0, rng.NextFloat01Inclusive()));
    p.size = startSize.Evaluate(0, rng.NextFloat01Inclusive());
    p.color = startColor.Evaluate(rng.NextFloat01Inclusive());
}

void UiParticles::Populate(UiDrawList& list, Color drawColor) const {
    // In AddQuad's corner order, bottom-left first; v grows downwards, so the bottom corners take
    // the larger v.
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    if (sprite && sprite->texture) {
        const engine::Rect& region = sprite->region;
        float tw = static_cast<float>(std::max(1, sprite->texture->Width()));
        float th = static_cast<float>(std::max(1, sprite->texture->Height()));
        // A region at x 32, 32 wide, in a texture of 128 gives u from 0.25 to 0.5.
        float u0 = region.x / tw, u1 = (region.x + region.width) / tw;
        float v0 = region.y / th, v1 = (region.y + region.height) / th;
        uvs[0] = {u0, v1};
        uvs[1] = {u0, v0};
        uvs[2] = {u1, v0};
        uvs[3] = {u1, v1};
    }
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[static_cast<size_t>(i)];
        // Each particle swells and brightens to mid-life, then shrinks and fades: a twinkle.
        float life = std::sin(PI * std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
        // At a quarter of its life a particle of size 40 has a half size of about 14, and at
        // mid-life the full 20.
        float half = p.size * 0.5f * life;
        // A particle of age zero has no size yet and adds no quad.
        if (half <= 0) continue;
        Color c = p.color * drawColor;
        c.a *= life;
        Vec2 corners[4] = {{p.position.x - half, p.position.y - half},
                           {p.position.x - half, p.position.y + half},
                           {p.position.x + half, p.position.y + half},
                           {p.position.x + half, p.position.y - half}};
        list.AddQuad(corners, uvs, c);
    }
}

}  // namespace engine
