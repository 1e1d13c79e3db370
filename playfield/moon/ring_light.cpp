/*
 * Drives the ring with one coroutine that lives as long as the object is enabled. Enabling starts
 * it; disabling stops it, shrinks the ring to nothing and restores its colour. The coroutine holds
 * back until the play state is ready, then keeps its progress through each pulse in a shared
 * timer.
 */
#include "playfield/moon/ring_light.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_manager/game_roles.h"
#include "game/play_state/play_state_machine.h"
#include "services/comfort/play_options.h"

namespace moonhop {

namespace {
constexpr float FULL_SCALE = 2.5f;
constexpr float GENTLE_FULL_SCALE = 1.5f;  // reduced motion: a shorter zoom out of the egg
constexpr float START_OFFSET = 0.075f;     // each pulse starts at 7.5 % of its size
}  // namespace

void RingLight::OnCreate() { rd.Reset(Object().GetComponent<engine::SpriteRenderer>()); }

void RingLight::OnEnable() { wave = StartRoutine(Wave()); }

void RingLight::OnDisable() {
    StopRoutine(wave);
    transform().SetLocalScale({0, 0, 0});
    if (auto* r = rd.Get()) r->color = engine::Color::White();
}

// Without a state machine nothing holds the pulses back.
bool RingLight::IsWaiting() const {
    auto* state = game::State();
    return state && !state->IsReady();
}

engine::Routine RingLight::Wave() {
    t = 0;
    for (;;) {
        while (IsWaiting()) co_await engine::NextFrame();
        if (t < 1) {
            t += engine::Time::DeltaTime();
            // The sine makes growth fast at first, then slow: at t = 0.5, k is about 0.78, so
            // alpha is 0.22 and full-motion scale 1.95.
            float a = std::sin(t * engine::PI * 0.5f);
            float k = engine::mathf::Clamp01(a + START_OFFSET);
            if (auto* r = rd.Get()) r->color = engine::Color::White().WithAlpha(engine::mathf::Lerp(1, 0, k));
            const bool gentle = play_options::IsOn(PlayOption::REDUCED_MOTION);
            transform().SetLocalScale(engine::Vec3::One() * ((gentle ? GENTLE_FULL_SCALE : FULL_SCALE) * k));
            co_await engine::NextFrame();
            continue;
        }
        t = 0;
        transform().SetLocalScale({0, 0, 0});
        co_await engine::WaitSeconds(1);
        auto* state = game::State();
        // Checked only between pulses. The object stays active afterwards, so new pulses need it
        // disabled and enabled again.
        if (state && state->State() == PlayerState::PLAYING) co_return;
        co_await engine::NextFrame();
    }
}

}  // namespace moonhop
