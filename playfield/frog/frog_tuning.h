#pragma once
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace moonhop {

/// The frog's physical set-up, tuned together with the jump power (at most 22.5 as an
/// impulse): a full jump straight up rises 22.5² / (2 × 9.81 × 0.9) ≈ 28.7 units, about one and
/// a half screens; walls give back 80 % of the speed; aiming runs the world at 0.05 speed.
namespace frog_tuning {
inline constexpr float MASS = 1.0f;
inline constexpr float GRAVITY_SCALE = 0.9f;
inline constexpr float LINEAR_DRAG = 0.0f;
/// The frog meets the world as a ball: rebounds come from the surfaces' materials.
inline constexpr float COLLIDER_RADIUS = 0.35f;
inline constexpr engine::PhysicsMaterial MATERIAL{0.0f, 0.0f};
/// The rig stands on its feet; this lowers it so the body's middle sits on the collider.
inline constexpr float RIG_OFFSET_Y = -0.5f;
/// The pointer body is drawn one unit long at scale 1 (three at full charge).
inline constexpr engine::Vec2 POINTER_BODY_SIZE{0.42f, 1.0f};
inline constexpr float TRAIL_TIME = 0.35f;
inline constexpr float TRAIL_WIDTH = 0.32f;
}  // namespace frog_tuning

}  // namespace moonhop
