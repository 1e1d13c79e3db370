#pragma once

namespace engine {

/// Surface of a collider. When two meet, friction mixes as the geometric mean and
/// bounciness takes the larger of the two.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0 = no rebound, 1 = the normal speed is kept
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
