#pragma once
#include "engine/core/math.h"
#include "engine/physics/physics_material.h"

namespace moonhop {

/// The physical set-up of the course pieces in one place, so the feel of the course is tuned
/// here rather than in each builder. Sizes are world units (100 reference pixels = 1 unit).
namespace piece_tuning {
// Solid surfaces: walls keep most of the frog's speed, obstacles a little less.
inline constexpr engine::PhysicsMaterial WALL_MATERIAL{0.0f, 0.8f};
inline constexpr engine::PhysicsMaterial OBSTACLE_MATERIAL{0.1f, 0.6f};
inline constexpr engine::PhysicsMaterial MOVER_MATERIAL{0.1f, 0.6f};

inline constexpr engine::Vec2 BLOCK_SIZE{1.0f, 1.0f};
inline constexpr float ROUND_RADIUS = 0.5f;
inline constexpr engine::Vec2 SPIKE_SIZE{1.0f, 0.5f};
inline constexpr engine::Vec2 JUMPING_BLOCK_SIZE{1.0f, 0.6f};
inline constexpr float JUMPING_POWER = 20.0f;
inline constexpr float COIN_RADIUS = 0.32f;
inline constexpr engine::Vec2 CREEPER_SIZE{0.4f, 2.0f};
inline constexpr engine::Vec2 PLATFORM_SIZE{2.0f, 0.4f};
inline constexpr float ROCK_RADIUS = 0.4f;
/// The course interior between the side walls runs from -COURSE_HALF_WIDTH to +COURSE_HALF_WIDTH;
/// the reference view is exactly as wide.
inline constexpr float COURSE_HALF_WIDTH = 5.4f;
inline constexpr engine::Vec2 GOAL_LINE_SIZE{2 * COURSE_HALF_WIDTH, 0.4f};
/// Side walls: each is this wide and tall, centred this far either side of the camera.
inline constexpr engine::Vec2 SIDE_WALL_SIZE{0.6f, 40.0f};
inline constexpr float SIDE_WALL_OFFSET = 5.7f;
/// The death zone under the view: its size and how far its centre sits below the camera.
inline constexpr engine::Vec2 DEATH_ZONE_SIZE{20.0f, 1.0f};
}  // namespace piece_tuning

}  // namespace moonhop
