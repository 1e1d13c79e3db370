#pragma once
#include "engine/core/math.h"

namespace moonhop {

/// The ways to aim besides a finger's drag: a held key with the arrows (or WASD), a game
/// controller's trigger or A with its left stick or D-pad, or one switch while the aim sweeps
/// on its own. Each reading is the drag it stands for, so the slingshot rule turns it into
/// the same aim, power limits and pointer a finger gives.
class AimControls {
public:
    enum class Phase { Idle, Pressed, Held, Released };
    struct Reading {
        Phase phase = Phase::Idle;
        /// From the current point back to the anchor, world units (see `slingshot::FromPull`).
        engine::Vec2 pull;
    };

    /// How fast held arrows move the aim's tip, world units per real second: from nothing to
    /// full power in under a second, while slow motion gives plenty of time.
    static constexpr float KEY_PULL_SPEED = 1.5f;
    /// Where the keys' aim starts before the first jump: straight up, at about two thirds of
    /// full power, enough for the first launch.
    static constexpr engine::Vec2 FIRST_KEY_PULL{0, 0.9f};
    static constexpr float STICK_DEAD_ZONE = 0.25f;
    /// The one-switch sweep: either side of straight up, and one whole swing, in real seconds.
    static constexpr float SWEEP_HALF_ANGLE = 55.0f;
    static constexpr float SWEEP_PERIOD = 4.0f;
    /// The one-switch jump's power, a share of full: high enough to climb, as no drag sets it.
    static constexpr float SWEEP_POWER_SHARE = 1.0f;

    /// This frame's reading. With `oneSwitch` every finger, click, key and controller button
    /// is the one switch (the back, pause and window keys aside); otherwise only Space, Enter,
    /// pad A or a trigger press, and fingers are left to the touch path.
    Reading Update(float realDeltaSeconds, bool oneSwitch);
    /// Forgets a press under way: whatever is held now steers nothing until it is let go.
    void Cancel();
    /// The sweep's aim `seconds` into a press.
    static engine::Vec2 SweepPull(float seconds);

private:
    bool SwitchHeld(bool oneSwitch) const;
    void SteerByKeysAndStick(float realDeltaSeconds);

    bool held = false;
    bool waitForRelease = false;
    engine::Vec2 keyPull = FIRST_KEY_PULL;
    float sweepSeconds = 0;
};

}  // namespace moonhop
