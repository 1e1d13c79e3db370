#pragma once
#include "engine/core/math.h"

namespace moonhop {

/// The frog's look around its body (the body itself, mass, gravity, collider and material, is
/// tuned in the tuning file: `Tuning::FrogPhysics`).
namespace frog_tuning {
/// The rig stands on its feet; this lowers it so the body's middle sits on the collider.
inline constexpr float RIG_OFFSET_Y = -0.5f;
/// The pointer body is drawn one unit long at scale 1 (three at full charge).
inline constexpr engine::Vec2 POINTER_BODY_SIZE{0.42f, 1.0f};
inline constexpr float TRAIL_TIME = 0.35f;
inline constexpr float TRAIL_WIDTH = 0.32f;
}  // namespace frog_tuning

}  // namespace moonhop
