/*
 * Assembles a one-shot particle splash and returns it switched off. Activating the object starts
 * the burst, and the stop callback deactivates it again, so the same object can be moved and shown
 * any number of times.
 */
#include "playfield/effects/death_effect_builder.h"

#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace moonhop {

namespace {
using engine::Color;
using engine::MinMaxCurve;

constexpr int SPLASH_DROPS = 36;
// Leaves room for 12 particles beyond the 36 of one burst, so no drop of a single splash is cut.
constexpr int SPLASH_MAX_PARTICLES = 48;
constexpr int ORDER_OVER_FROG = 10;
const Color POND_GREEN{0.45f, 0.85f, 0.42f, 1};
const Color MOON_GLINT{1.0f, 0.93f, 0.62f, 1};
}  // namespace

engine::GameObject& BuildDeathEffect() {
    auto& root = engine::GameObject::Create("DieParticle");
    auto& splash = root.AddComponent<engine::ParticleSystem>();
    splash.playOnAwake = true;  // each show replays it
    splash.loop = false;
    splash.duration = 0.2f;
    splash.maxParticles = SPLASH_MAX_PARTICLES;
    // No steady emission: every drop comes from the burst below.
    splash.rateOverTime = MinMaxCurve::FromConstant(0);
    splash.bursts = {{0, SPLASH_DROPS, 1, 0}};
    // A fountain thrown upwards: a fall through the foot of the view dies just below it, and the
    // spray still rises into sight there.
    splash.shape = engine::ParticleSystem::Shape::Cone;
    splash.angle = 40;
    splash.radius = 0.2f;
    splash.startLifetime = MinMaxCurve::FromTwoConstants(0.9f, 1.3f);
    splash.startSpeed = MinMaxCurve::FromTwoConstants(6, 11);
    splash.startSize = MinMaxCurve::FromTwoConstants(0.25f, 0.5f);
    splash.startColor = {engine::MinMaxColor::Mode::TwoColors, POND_GREEN, MOON_GLINT};
    splash.gravityModifier = 0.8f;
    splash.sizeOverLifetimeEnabled = true;
    // Drops shrink to a fifth over their life, so one born at 0.5 ends at 0.1.
    splash.sizeOverLifetime = MinMaxCurve::FromCurve(engine::AnimationCurve::Linear(1, 0.2f));
    splash.colorOverLifetimeEnabled = true;
    splash.colorOverLifetime = {{{0.0f, Color{1, 1, 1, 1}}, {0.7f, Color{1, 1, 1, 0.85f}}, {1.0f, Color{1, 1, 1, 0}}}};
    // Drops already thrown stay on their own paths if the object is moved.
    splash.simulationSpace = engine::ParticleSystem::Space::World;
    splash.sortingLayer = engine::SortingLayer::Effect;
    splash.sortingOrder = ORDER_OVER_FROG;
    splash.onStopped = [&root] { root.SetActive(false); };
    root.SetActive(false);
    return root;
}

}  // namespace moonhop
