/*
 * Simulates and draws a pool of particles kept packed at the front of one buffer. Each step first
 * emits for the stretch of the cycle it covers, through bursts and a steady rate, then ages and
 * moves the live particles. Emission and life end separately: once emitting is off and the last
 * particle is gone, Finish clears the playing flag and calls the callback. Draw only reads the
 * state that Simulate leaves.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;

// A soft round dot: the default particle picture.
const std::shared_ptr<Sprite>& DefaultDot() {
    // Built on first use and then shared by every system without a sprite.
    static std::shared_ptr<Sprite> dot = [] {
        constexpr int N = 32;
        std::vector<uint8_t> px(N * N * 4);
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                // Samples pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the dot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / N * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / N * 2 - 1;
                float a = mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                uint8_t* p = &px[static_cast<size_t>((y * N + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                // The square root keeps the middle fuller: halfway out, a = 0.5 becomes about
                // 0.71, stored as 180.
                p[3] = static_cast<uint8_t>(std::sqrt(a) * 255.0f);
            }
        }
        return Sprite::FromTexture(Texture::FromPixels(N, N, px.data(), "particle_dot"), N);
    }();
    return dot;
}

float Random01() { return random::Cosmetic().NextFloat01Inclusive(); }
}  // namespace

void ParticleSystem::Play() {
    particles.resize(static_cast<size_t>(std::max(maxParticles, 0)));
    // Play during emission leaves the running cycle alone. After a stop it restarts the cycle,
    // while particles still alive carry on.
    if (!emitting) {
        cycleTime = 0;
        emitCarry = 0;
        burstFired.assign(bursts.size(), 0);
    }
    playing = emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) alive = 0;
    // With nothing left alive the callback runs right here; otherwise Simulate calls Finish when
    // the last particle dies.
    if (alive == 0 && playing) Finish();
}

void ParticleSystem::Clear() { alive = 0; }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap, further particles are dropped, not queued.
    if (alive >= maxParticles) return;
    // The buffer only grows when the cap is raised; emitting never allocates otherwise.
    if (particles.size() < static_cast<size_t>(maxParticles)) particles.resize(static_cast<size_t>(maxParticles));
    Particle& p = particles[static_cast<size_t>(alive++)];
    float cycleT = duration > 0 ? mathf::Clamp01(cycleTime / duration) : 0;
    p.random = Random01();
    p.age = 0;
    // The floor keeps age / lifetime finite in Simulate and Draw.
    p.lifetime = std::max(startLifetime.Evaluate(cycleT, Random01()), 1e-3f);
    float size = startSize.Evaluate(cycleT, Random01());
    p.startSize = startSize3D ? Vec2{startSizeX.Evaluate(cycleT, Random01()), startSizeY.Evaluate(cycleT, Random01())}
                              : Vec2{size, size};
    p.rotation = startRotation.Evaluate(cycleT, Random01());
    p.color = startColor.Evaluate(Random01());

    Vec2 local, dir{0, 1};
    if (shape == Shape::Circle) {
        float a = Random01() * 2 * PI;
        dir = {std::cos(a), std::sin(a)};
        // The distance is drawn evenly along the radius, so particles gather more densely towards
        // the centre.
        local = dir * (radius * Random01());
    } else if (shape == Shape::Cone) {
        // The draw is spread to -1..1: with angle 25, a draw of 0.75 tilts the direction 12.5
        // degrees from +y.
        float a = (Random01() * 2 - 1) * angle * DEG2RAD;
        dir = {-std::sin(a), std::cos(a)};
        if (radius > 0) local = {(Random01() * 2 - 1) * radius, 0};
    }
    float speed = startSpeed.Evaluate(cycleT, Random01());
    if (simulationSpace == Space::World) {
        Affine m = transform().LocalToWorld();
        float r = transform().Rotation() * DEG2RAD;
        p.position = m.Apply(local);
        // Only the object's rotation turns the velocity, so its scale moves the start position but
        // leaves the speed alone.
        p.velocity = Vec2{dir.x * std::cos(r) - dir.y * std::sin(r), dir.x * std::sin(r) + dir.y * std::cos(r)} * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
}

void ParticleSystem::RunEmission(float from, float to) {
    // Bursts may be set up after the system started playing (it plays as soon as it is added).
    if (burstFired.size() != bursts.size()) burstFired.resize(bursts.size(), 0);
    for (size_t i = 0; i < bursts.size(); ++i) {
        const Burst& b = bursts[i];
        int& fired = burstFired[i];
        while (b.cycles == 0 || fired < b.cycles) {
            // The minimum interval makes each pass advance in time, so a burst with cycles == 0
            // still reaches the end of the window.
            float at = b.time + static_cast<float>(fired) * std::max(b.interval, 1e-3f);
            // The window excludes its end, so a burst due exactly on a step boundary is left to
            // the next step instead of firing twice. The small tolerance absorbs rounding at the
            // start.
            if (at >= to || at < from - 1e-6f) break;
            Emit(b.count);
            ++fired;
        }
    }
    float rate = rateOverTime.Evaluate(duration > 0 ? mathf::Clamp01(from / duration) : 0, Random01());
    // Fractions carry over between steps. At 10 per second and steps of 0.016 s, each adds 0.16;
    // the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry += std::max(rate, 0.0f) * (to - from);
    int n = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (emitting) {
        float end = cycleTime + seconds;
        if (end >= duration) {
            RunEmission(cycleTime, duration);
            // A step across the end is split in two. With duration 1, cycleTime 0.9 and a step of
            // 0.3, emission covers 0.9 to 1 and then 0 to 0.2, with the burst counters reset
            // between them.
            if (loop && duration > 0) {
                burstFired.assign(bursts.size(), 0);
                cycleTime = std::fmod(end - duration, duration);
                RunEmission(0, cycleTime);
            } else {
                cycleTime = duration;
                emitting = false;
            }
        } else {
            RunEmission(cycleTime, end);
            cycleTime = end;
        }
    }
    Vec2 gravity{0, -GRAVITY * gravityModifier * seconds};
    for (int i = 0; i < alive;) {
        Particle& p = particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that the moved one is still
            // simulated in this step. Buffer order is therefore not age order.
            p = particles[static_cast<size_t>(--alive)];
            continue;
        }
        p.velocity += gravity;
        // Gravity builds up in p.velocity, but the over-lifetime velocity goes into this copy, so
        // it acts for one step and does not accumulate.
        Vec2 v = p.velocity;
        if (velocityOverLifetimeEnabled) {
            float t = p.age / p.lifetime;
            v += Vec2{velocityX.Evaluate(t, p.random), velocityY.Evaluate(t, p.random)};
        }
        p.position += v * seconds;
        ++i;
    }
    if (playing && !emitting && alive == 0) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the callback, so HasStopped() is already true inside it and a Play() made
    // there is not undone.
    playing = false;
    if (onStopped) onStopped();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A deactivated effect (back in its pool) starts over when shown again; that is no "stop".
    playing = emitting = false;
    alive = 0;
}

void ParticleSystem::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Draw(RenderContext& context) {
    if (alive == 0) return;
    const Sprite& picture = sprite ? *sprite : *DefaultDot();
    Vec2 pictureSize = picture.Size();
    // Both sizes are divisors in the scale below.
    if (pictureSize.x <= 0 || pictureSize.y <= 0) return;
    // World-space particles already hold world positions; local ones follow the object as it
    // moves.
    Affine toWorld = simulationSpace == Space::Local ? transform().LocalToWorld() : Affine{};
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        float scale = sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(t, p.random) : 1.0f;
        Color c = colorOverLifetimeEnabled ? p.color * colorOverLifetime.Evaluate(t) : p.color;
        Vec2 size = p.startSize * scale;
        // Scales the picture to the wanted size: 0.5 units from a picture 2 units wide is a factor
        // of 0.25.
        Affine m = toWorld * Affine::TRS(p.position, p.rotation, {size.x / pictureSize.x, size.y / pictureSize.y});
        context.DrawSprite(picture, m, c);
    }
}

}  // namespace engine
