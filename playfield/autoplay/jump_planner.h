#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/overlap_snapshot.h"
#include "services/tuning/tuning.h"

namespace moonhop {

/// What the built-in player knows when it picks a jump: where the frog is and what it can
/// see. Everything else it reads from the physics world, as an eye would.
struct JumpSituation {
    engine::Vec2 frog;
    float frogRadius = Tuning::Current().frog.colliderRadius;
    float gravity = 9.81f * Tuning::Current().frog.gravityScale;  // units/s², downwards
    float courseHalfWidth = Tuning::Current().course.halfWidth;
    float wallBounciness = Tuning::Current().course.wallMaterial.bounciness;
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

/// Picks jumps for the built-in player by flying every candidate aim along its ballistic path
/// through the physics world, as it stands at the moment of asking.
class JumpPlanner {
public:
    /// A path into a death zone or below the dead line is unsafe; otherwise the best one climbs
    /// highest, collects coins on the way, reaches a springy block or the goal. When no aim is
    /// safe it returns the one that stays clear longest, with `safe` false.
    JumpPlan Plan(const JumpSituation& situation);

    /// Where the frog's current flight leads within `seconds`: true when it meets something
    /// deadly or drops below the dead line, so the player must act now.
    bool IsFlightDoomed(const JumpSituation& situation, engine::Vec2 velocity, float seconds);

private:
    // What the planner sees of the world: caught afresh for every question, since one plan
    // looks thousands of times at a world that stands still meanwhile.
    engine::OverlapSnapshot view;
    std::vector<engine::Collider*> scratch;
    std::vector<uint32_t> nearPieces;
    std::unordered_map<const engine::Collider*, uint8_t> kinds;  // what each collider met is
};

}  // namespace moonhop
