#pragma once
#include "engine/core/math.h"

namespace moonhop::slingshot {

/// The aim rule shared by the frog and the first-jump tutorial: the jump goes from the finger
/// back towards where it first touched, and its power grows with the square of the drag.
inline constexpr float FORCE_LIMIT_MIN = 0.0f;
inline constexpr float FORCE_LIMIT_MAX = 22.5f;
inline constexpr float STARTING_FORCE_MIN = 10.0f;
inline constexpr float FORCE_MULTIPLIER = 20.0f;
/// The drag (world units) that reaches full power: √(FORCE_LIMIT_MAX / FORCE_MULTIPLIER).
inline constexpr float FULL_DRAG = 1.0606602f;

struct Aim {
    engine::Vec3 tempDir;
    engine::Vec3 fireDir;
    float firePower = 0;
};

/// `pull`: the drag from the current point back to the anchor, in world units; the keys, a
/// controller and the one-switch sweep give it directly.
inline Aim FromPull(engine::Vec2 pull) {
    Aim aim;
    aim.tempDir = {pull.x, pull.y, 0};
    aim.fireDir = aim.tempDir.Normalized();
    float dragSquared = aim.tempDir.x * aim.tempDir.x + aim.tempDir.y * aim.tempDir.y;
    aim.firePower = engine::mathf::Clamp(dragSquared * FORCE_MULTIPLIER, FORCE_LIMIT_MIN, FORCE_LIMIT_MAX);
    return aim;
}

/// Both points in world units.
inline Aim FromDrag(engine::Vec3 anchor, engine::Vec3 current) {
    return FromPull({anchor.x - current.x, anchor.y - current.y});
}

/// A launch from the start of a stage needs a level or upward aim and enough power.
inline bool CanLaunch(engine::Vec3 fireDir, float firePower) {
    return engine::Vec2::Dot({0, 1}, fireDir.XY()) >= 0 && firePower >= STARTING_FORCE_MIN;
}

}  // namespace moonhop::slingshot
