#include "playfield/autoplay/jump_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/goal_line.h"
#include "playfield/pieces/jumping_block.h"

namespace moonhop {

namespace {
constexpr float STEP = 0.03f;           // seconds between samples of a path
constexpr float HORIZON = 2.6f;         // seconds of flight looked at
constexpr float DESCENT_LOOKED_AT = 3.0f;  // how far past the apex a path is followed
constexpr float COIN_VALUE = 0.6f;
constexpr float GOAL_VALUE = 1000.0f;
constexpr float BLOCK_VALUE = 8.0f;
constexpr float CENTRE_PULL = 0.15f;    // mild preference for the middle of the course

enum class Meet { Nothing, Solid, Deadly, Goal, Block, Coin };

struct Sample {
    Meet meet = Meet::Nothing;
    int coins = 0;
};

Sample Look(const JumpSituation& s, engine::Vec2 at, std::vector<engine::Collider*>& scratch) {
    Sample sample;
    scratch.clear();
    engine::Physics2D::OverlapCircleAll(at, s.frogRadius, scratch);
    for (engine::Collider* c : scratch) {
        if (c == s.self) continue;
        engine::GameObject& o = c->Object();
        if (o.GetComponent<Death>()) return {Meet::Deadly, 0};
        if (o.GetComponent<GoalLine>()) return {Meet::Goal, 0};
        if (o.GetComponent<JumpingBlock>()) sample.meet = Meet::Block;
        if (auto* coin = o.GetComponent<Coin>(); coin && !coin->IsAqcuired()) sample.coins += 1;
        if (!c->IsTrigger() && sample.meet == Meet::Nothing) sample.meet = Meet::Solid;
    }
    if (sample.meet == Meet::Nothing && sample.coins > 0) sample.meet = Meet::Coin;
    return sample;
}

/// Flies one path; returns its score and whether it is safe.
JumpPlan Fly(const JumpSituation& s, engine::Vec2 velocity, std::vector<engine::Collider*>& scratch) {
    JumpPlan plan;
    engine::Vec2 p = s.frog;
    engine::Vec2 v = velocity;
    float apex = p.y;
    int coins = 0;
    float bonus = 0;
    for (float t = 0; t < HORIZON; t += STEP) {
        v.y -= s.gravity * STEP;
        p += v * STEP;
        float limit = s.courseHalfWidth - s.frogRadius;
        if (std::fabs(p.x) > limit) {
            p.x = std::copysign(limit, p.x);
            v.x = -v.x * s.wallBounciness;
        }
        if (p.y < s.deadLineY) return plan;
        apex = std::max(apex, p.y);
        Sample seen = Look(s, p, scratch);
        coins += seen.coins;
        if (seen.meet == Meet::Deadly) return plan;
        if (seen.meet == Meet::Goal) {
            bonus += GOAL_VALUE;
            break;
        }
        if (seen.meet == Meet::Block) {
            bonus += BLOCK_VALUE;
            break;
        }
        if (seen.meet == Meet::Solid) break;  // a bounce: what follows is not foreseen
        if (p.y < apex - DESCENT_LOOKED_AT) break;
    }
    plan.safe = true;
    plan.score = (apex - s.frog.y) + coins * COIN_VALUE + bonus - std::fabs(p.x) * CENTRE_PULL;
    return plan;
}
}  // namespace

JumpPlan PlanJump(const JumpSituation& s) {
    static constexpr float POWERS[] = {10.5f, 13, 16, 19, 22.5f};
    std::vector<engine::Collider*> scratch;
    JumpPlan best;
    for (int degrees = 15; degrees <= 165; degrees += 5) {
        float radians = static_cast<float>(degrees) * engine::DEG2RAD;
        engine::Vec2 dir{std::cos(radians), std::sin(radians)};
        for (float power : POWERS) {
            if (power < s.minPower) continue;
            JumpPlan plan = Fly(s, dir * power, scratch);
            plan.dir = dir;
            plan.power = power;
            if (!plan.safe) plan.score = -1e6f + plan.score;
            if (plan.score > best.score) best = plan;
        }
    }
    return best;
}

bool IsFlightDoomed(const JumpSituation& s, engine::Vec2 velocity, float seconds) {
    std::vector<engine::Collider*> scratch;
    engine::Vec2 p = s.frog;
    engine::Vec2 v = velocity;
    for (float t = 0; t < seconds; t += STEP) {
        v.y -= s.gravity * STEP;
        p += v * STEP;
        if (p.y < s.deadLineY) return true;
        if (Look(s, p, scratch).meet == Meet::Deadly) return true;
    }
    return false;
}

}  // namespace moonhop
