/*
 * Turns keys, pad stick and touches into a pull and a press phase for aiming without a drag.
 * Update runs once per frame: it compares the switch with the last frame's, then takes the pull
 * from a timed sweep (one switch) or from steering. Cancel drops the current press and blocks
 * input until the switch is let go.
 */
#include "game/jump/aim_controls.h"

#include <cmath>

#include "engine/input/input.h"
#include "game/jump/slingshot_aim.h"

namespace moonhop {

namespace {
using engine::Input;
using engine::Key;

float Axis(bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

// A zero vector is never longer than the limit, so it skips the division.
engine::Vec2 ClampLength(engine::Vec2 v, float most) {
    const float length = v.Length();
    return length > most ? v * (most / length) : v;
}

bool AnyFingerDown() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const auto phase = Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
    }
    return false;
}
}  // namespace

engine::Vec2 AimControls::SweepPull(float seconds) {
    constexpr float TWO_PI = 6.2831853f;
    // Swings from straight up to one side, back and to the other: a quarter of SWEEP_PERIOD gives
    // the full SWEEP_HALF_ANGLE.
    const float degrees = SWEEP_HALF_ANGLE * std::sin(TWO_PI * seconds / SWEEP_PERIOD);
    const float radians = degrees * TWO_PI / 360.0f;
    const float length = slingshot::FULL_DRAG * std::sqrt(SWEEP_POWER_SHARE);
    return {length * std::sin(radians), length * std::cos(radians)};
}

bool AimControls::SwitchHeld(bool oneSwitch) const {
    if (oneSwitch) return Input::AnyPlayKeyHeld() || AnyFingerDown();
    return Input::GetKey(Key::Space) || Input::GetKey(Key::Enter) || Input::GetKey(Key::Trigger);
}

void AimControls::SteerByKeysAndStick(float realDeltaSeconds) {
    const engine::Vec2 arrows{Axis(Input::GetKey(Key::Right), Input::GetKey(Key::Left)),
                              Axis(Input::GetKey(Key::Up), Input::GetKey(Key::Down))};
    keyPull = ClampLength(keyPull + arrows * (KEY_PULL_SPEED * realDeltaSeconds), slingshot::FULL_DRAG);
    // The stick points the way to jump (its y grows downwards); pushed further, more power.
    const engine::Vec2 stick{Input::GetPadAxis(engine::PadAxis::LeftX), -Input::GetPadAxis(engine::PadAxis::LeftY)};
    const float tilt = std::min(stick.Length(), 1.0f);
    if (tilt > STICK_DEAD_ZONE) {
        // Measured from the dead zone's edge, so the pull grows from zero without a jump: with a
        // dead zone of 0.2, a tilt of 0.6 gives 0.5.
        const float share = (tilt - STICK_DEAD_ZONE) / (1 - STICK_DEAD_ZONE);
        keyPull = stick * (slingshot::FULL_DRAG * share / stick.Length());
    }
}

AimControls::Reading AimControls::Update(float realDeltaSeconds, bool oneSwitch) {
    const bool down = SwitchHeld(oneSwitch);
    if (waitForRelease) {
        waitForRelease = down;
        return {};
    }
    Reading reading;
    if (down) {
        reading.phase = held ? Phase::Held : Phase::Pressed;
        if (!held) sweepSeconds = 0;
        // A second press while held changes nothing: the sweep and the charge go on.
        if (oneSwitch) {
            if (held) sweepSeconds += realDeltaSeconds;
        } else {
            SteerByKeysAndStick(realDeltaSeconds);
        }
    } else if (held) {
        reading.phase = Phase::Released;
    }
    reading.pull = oneSwitch ? SweepPull(sweepSeconds) : keyPull;
    held = down;
    return reading;
}

void AimControls::Cancel() {
    // Checks both modes, since the one in use is not passed in.
    waitForRelease = SwitchHeld(true) || SwitchHeld(false);
    held = false;
}

}  // namespace moonhop
