#pragma once
#include "engine/core/math.h"

namespace engine {

/// Reference pixels per world unit: art and layout are drawn at this density.
constexpr float PIXELS_PER_UNIT = 100.0f;

/// World-wide simulation settings; the game tunes these as data.
struct PhysicsSettings {
    Vec2 gravity{0.0f, -9.81f};  // world units per second squared
    int velocityIterations = 8;
    int positionIterations = 3;
    bool allowSleep = true;             // resting bodies stop costing time
    float restitutionThreshold = 1.0f;  // slower impacts than this do not bounce
};

}  // namespace engine
