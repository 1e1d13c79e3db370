#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Collider;
}

namespace moonhop {

/// What the built-in player knows when it picks a jump: where the frog is and what it can
/// see. Everything else it reads from the physics world, as an eye would.
struct JumpSituation {
    engine::Vec2 frog;
    float frogRadius = 0.35f;
    float gravity = 9.81f * 0.9f;  // units/s², downwards
    float courseHalfWidth = 5.4f;
    float wallBounciness = 0.8f;
    /// Below this height the frog is lost (the dead line under the view).
    float deadLineY = -10;
    /// At the start of a stage only an upward jump of at least this power launches.
    float minPower = 0;
    bool upwardOnly = false;
    /// Colliders to ignore (the frog's own).
    const engine::Collider* self = nullptr;
    /// Aims that recently gained no height: while the frog is stuck they are avoided, and
    /// sideways and downward aims (to drop out of a pocket) are weighed in.
    std::vector<engine::Vec2> fruitless;
};

struct JumpPlan {
    engine::Vec2 dir;
    float power = 0;
    float score = -1e9f;
    bool safe = false;
    /// How long the path stays clear of anything deadly (the whole horizon when safe).
    float survives = 0;
};

/// Picks a jump by flying every candidate aim along its ballistic path through the physics
/// world: a path into a death zone or below the dead line is unsafe; otherwise the best one
/// climbs highest, collects coins on the way, reaches a springy block or the goal. When no
/// aim is safe it returns the one that stays clear longest, with `safe` false.
JumpPlan PlanJump(const JumpSituation& situation);

/// Where the frog's current flight leads within `seconds`: true when it meets something
/// deadly or drops below the dead line, so the player must act now.
bool IsFlightDoomed(const JumpSituation& situation, engine::Vec2 velocity, float seconds);

}  // namespace moonhop
