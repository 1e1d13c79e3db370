#include "playfield/autoplay/jump_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "playfield/pieces/coin.h"
#include "playfield/pieces/death.h"
#include "playfield/pieces/goal_line.h"
#include "playfield/pieces/jumping_block.h"

namespace moonhop {

namespace {
constexpr float STEP = 0.03f;              // seconds between samples of a path
constexpr float HORIZON = 2.6f;            // seconds of flight looked at
constexpr float DESCENT_LOOKED_AT = 3.0f;  // how far past the apex a path is followed
constexpr float COIN_VALUE = 0.6f;
constexpr float GOAL_VALUE = 1000.0f;
constexpr float BLOCK_VALUE = 8.0f;
constexpr float CENTRE_PULL = 0.15f;  // mild preference for the middle of the course
// Paths keep this much room from anything deadly: the real flight strays a little from the
// sampled one. Right at the start the room shrinks to a little less than nothing, since a frog
// resting beside a spike, grazing it, is not killed and must still find a way out.
constexpr float DEADLY_MARGIN = 0.15f;
constexpr float DEADLY_GRAZE = 0.04f;
// A path that meets a solid this soon goes nowhere: the frog is pressed against it.
constexpr float BLOCKED_AT_ONCE = 0.1f;
constexpr float BLOCKED_PENALTY = 4.0f;
// While stuck: how strongly aims like the fruitless ones are avoided, and what a path that
// leaves the spot (in any direction) is worth per unit of distance.
constexpr float FRUITLESS_PENALTY = 12.0f;
constexpr float FRUITLESS_LIKENESS = 0.9f;  // cosine above which an aim counts as the same
constexpr float LEAVING_VALUE = 1.5f;

enum class Meet { Nothing, Solid, Deadly, Goal, Block, Coin };

struct Sample {
    Meet meet = Meet::Nothing;
    int coins = 0;
    float bounciness = 0;  // of the liveliest solid met
};

/// What a path is looked at with: the world held still, room for what it finds, and what
/// each collider met so far turned out to be (the world stands still while it is asked).
struct Eye {
    const engine::OverlapSnapshot& view;
    std::vector<engine::Collider*>& found;
    std::unordered_map<const engine::Collider*, uint8_t>& kinds;
    std::vector<uint32_t>& near;  // pieces of the snapshot around one spot
};

// Bounces are followed, the surface found by feeling around the frog's rim.
constexpr int BOUNCES_FORESEEN = 2;
constexpr int RIM_PROBES = 12;
constexpr float RIM_PROBE_RADIUS = 0.06f;

enum Kind : uint8_t { DEADLY = 1, GOAL = 2, BLOCK = 4, FREE_COIN = 8 };

uint8_t KindOf(engine::Collider& c, Eye& eye) {
    auto [it, added] = eye.kinds.try_emplace(&c, 0);
    if (added) {
        engine::GameObject& o = c.Object();
        uint8_t kind = 0;
        if (o.GetComponent<Death>()) kind |= DEADLY;
        if (o.GetComponent<GoalLine>()) kind |= GOAL;
        if (o.GetComponent<JumpingBlock>()) kind |= BLOCK;
        if (auto* coin = o.GetComponent<Coin>(); coin && !coin->IsAqcuired()) kind |= FREE_COIN;
        it->second = kind;
    }
    return it->second;
}

/// What the frog meets at `at`, widened by `room`. Anything deadly outweighs the goal.
Sample Look(const JumpSituation& s, engine::Vec2 at, float room, Eye& eye) {
    Sample sample;
    bool goal = false;
    eye.found.clear();
    eye.view.OverlapCircleAll(at, s.frogRadius + room, eye.found);
    for (engine::Collider* c : eye.found) {
        if (c == s.self) continue;
        uint8_t kind = KindOf(*c, eye);
        if (kind & DEADLY) return {Meet::Deadly, 0};
        if (kind & GOAL) goal = true;
        if (kind & BLOCK) sample.meet = Meet::Block;
        if (kind & FREE_COIN) sample.coins += 1;
        if (!c->IsTrigger()) {
            if (sample.meet == Meet::Nothing) sample.meet = Meet::Solid;
            sample.bounciness = std::max(sample.bounciness, c->Material().bounciness);
        }
    }
    if (goal) return {Meet::Goal, 0};
    if (sample.meet == Meet::Nothing && sample.coins > 0) sample.meet = Meet::Coin;
    return sample;
}

/// Which way the solid the frog touches at `at` faces: away from the blocked part of its rim.
engine::Vec2 SurfaceNormal(const JumpSituation& s, engine::Vec2 at, engine::Vec2 velocity, Eye& eye) {
    // The probes' directions, worked out once by the maths library at run time (a table the
    // compiler folded could differ in the last bit, and so change what the player does).
    static const std::array<engine::Vec2, RIM_PROBES> directions = [] {
        std::array<engine::Vec2, RIM_PROBES> dirs;
        for (int i = 0; i < RIM_PROBES; ++i) {
            volatile float a = 2 * engine::PI * static_cast<float>(i) / RIM_PROBES;
            dirs[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return dirs;
    }();
    // The solids near the rim are found once; each probe is then tried against those alone.
    constexpr float SLACK = 1e-3f;  // against rounding: every probe's bounds lie inside
    const float reach = s.frogRadius + RIM_PROBE_RADIUS + SLACK;
    eye.near.clear();
    bool gathered = eye.view.PiecesMeeting(at - engine::Vec2{reach, reach}, at + engine::Vec2{reach, reach}, eye.near);
    if (gathered) {
        eye.near.erase(std::remove_if(eye.near.begin(), eye.near.end(),
                                      [&](uint32_t piece) {
                                          const engine::Collider* c = eye.view.PieceCollider(piece);
                                          return c == s.self || c->IsTrigger();
                                      }),
                       eye.near.end());
    }
    engine::Vec2 blocked{};
    for (engine::Vec2 dir : directions) {
        const engine::Vec2 probe = at + dir * s.frogRadius;
        if (gathered) {
            for (uint32_t piece : eye.near) {
                if (eye.view.Touches(piece, probe, RIM_PROBE_RADIUS)) {
                    blocked += dir;
                    break;
                }
            }
            continue;
        }
        eye.found.clear();
        eye.view.OverlapCircleAll(probe, RIM_PROBE_RADIUS, eye.found);
        for (engine::Collider* c : eye.found) {
            if (c != s.self && !c->IsTrigger()) {
                blocked += dir;
                break;
            }
        }
    }
    float length = blocked.Length();
    if (length > 1e-3f) return blocked * (-1.0f / length);
    float speed = velocity.Length();
    return speed > 1e-3f ? velocity * (-1.0f / speed) : engine::Vec2{0, 1};
}

float FruitlessPenalty(const JumpSituation& s, engine::Vec2 dir) {
    bool likeATriedOne = std::any_of(s.fruitless.begin(), s.fruitless.end(), [dir](engine::Vec2 tried) {
        return engine::Vec2::Dot(dir, tried) > FRUITLESS_LIKENESS;
    });
    return likeATriedOne ? FRUITLESS_PENALTY : 0;
}

/// Flies one path; returns its score and whether it is safe.
JumpPlan Fly(const JumpSituation& s, engine::Vec2 velocity, Eye& eye) {
    JumpPlan plan;
    engine::Vec2 p = s.frog;
    engine::Vec2 v = velocity;
    float apex = p.y;
    int coins = 0;
    float bonus = 0;
    int bounces = 0;
    for (float t = 0; t < HORIZON; t += STEP) {
        engine::Vec2 before = p;
        v.y -= s.gravity * STEP;
        p += v * STEP;
        float limit = s.courseHalfWidth - s.frogRadius;
        if (std::fabs(p.x) > limit) {
            p.x = std::copysign(limit, p.x);
            v.x = -v.x * s.wallBounciness;
        }
        plan.survives = t;
        if (p.y < s.deadLineY) return plan;
        apex = std::max(apex, p.y);
        float room = std::min(DEADLY_MARGIN, engine::Vec2::Distance(p, s.frog)) - DEADLY_GRAZE;
        Sample seen = Look(s, p, room, eye);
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
        if (seen.meet == Meet::Solid) {
            engine::Vec2 n = SurfaceNormal(s, p, v, eye);
            float into = engine::Vec2::Dot(v, n);
            if (into >= 0) continue;  // already leaving it
            if (t < BLOCKED_AT_ONCE && bounces == 0) bonus -= BLOCKED_PENALTY;
            if (bounces++ == BOUNCES_FORESEEN) break;  // what follows is too uncertain
            v -= n * ((1 + seen.bounciness) * into);
            p = before;
            continue;
        }
        if (p.y < apex - DESCENT_LOOKED_AT) break;
    }
    plan.safe = true;
    plan.survives = HORIZON;
    plan.score = (apex - s.frog.y) + coins * COIN_VALUE + bonus - std::fabs(p.x) * CENTRE_PULL;
    if (!s.fruitless.empty()) plan.score += engine::Vec2::Distance(p, s.frog) * LEAVING_VALUE;
    return plan;
}

bool Better(const JumpPlan& a, const JumpPlan& b) {
    if (a.safe != b.safe) return a.safe;
    return a.safe ? a.score > b.score : a.survives > b.survives;
}

void Consider(const JumpSituation& s, float degrees, float power, Eye& eye, JumpPlan& best) {
    float radians = degrees * engine::DEG2RAD;
    engine::Vec2 dir{std::cos(radians), std::sin(radians)};
    JumpPlan plan = Fly(s, dir * power, eye);
    plan.dir = dir;
    plan.power = power;
    plan.score -= FruitlessPenalty(s, dir);
    if (best.power <= 0 || Better(plan, best)) best = plan;
}
}  // namespace

JumpPlan JumpPlanner::Plan(const JumpSituation& s) {
    static constexpr float POWERS[] = {10.5f, 13, 16, 19, 22.5f};
    static constexpr float SOFT_POWERS[] = {4, 7};
    // Every path stays between the walls, above the dead line and below the apex of the
    // strongest jump (bounces only lose speed); what reaches outside is asked of the world.
    float reach = s.frogRadius + DEADLY_MARGIN + RIM_PROBE_RADIUS;
    float highest = s.frog.y + POWERS[std::size(POWERS) - 1] * POWERS[std::size(POWERS) - 1] / (2 * s.gravity);
    view.Capture(engine::PhysicsWorld::Current(), {-s.courseHalfWidth - reach, std::min(s.deadLineY, s.frog.y) - reach},
                 {s.courseHalfWidth + reach, highest + reach});
    kinds.clear();
    Eye eye{view, scratch, kinds, nearPieces};
    JumpPlan best;
    for (int degrees = 15; degrees <= 165; degrees += 5) {
        for (float power : POWERS) {
            if (power >= s.minPower) Consider(s, static_cast<float>(degrees), power, eye, best);
        }
    }
    if (!s.upwardOnly && s.minPower <= 0) {
        // Soft hops, flat ones and drops: the ways out of a pocket or from under a spike.
        for (int degrees = 0; degrees < 360; degrees += 20) {
            for (float power : SOFT_POWERS) Consider(s, static_cast<float>(degrees), power, eye, best);
        }
    }
    return best;
}

bool JumpPlanner::IsFlightDoomed(const JumpSituation& s, engine::Vec2 velocity, float seconds) {
    // The flight's path first, then one look at the world around it.
    engine::Vec2 lo = s.frog, hi = s.frog;
    engine::Vec2 p = s.frog, v = velocity;
    bool fallsOut = false;
    for (float t = 0; t < seconds; t += STEP) {
        v.y -= s.gravity * STEP;
        p += v * STEP;
        fallsOut = fallsOut || p.y < s.deadLineY;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    engine::Vec2 reach{s.frogRadius, s.frogRadius};
    view.Capture(engine::PhysicsWorld::Current(), lo - reach, hi + reach);
    kinds.clear();
    Eye eye{view, scratch, kinds, nearPieces};
    // Every look below stays inside the region: with nothing deadly held, none can meet death,
    // and only the dead line is left to ask about (most frames of a flight).
    bool deadlyNear = false;
    for (size_t i = 0; i < view.Pieces() && !deadlyNear; ++i) {
        engine::Collider* c = view.PieceCollider(i);
        deadlyNear = c != s.self && c->Object().GetComponent<Death>();
    }
    if (!deadlyNear) return fallsOut;
    p = s.frog;
    v = velocity;
    for (float t = 0; t < seconds; t += STEP) {
        v.y -= s.gravity * STEP;
        p += v * STEP;
        if (p.y < s.deadLineY) return true;
        if (Look(s, p, -DEADLY_GRAZE, eye).meet == Meet::Deadly) return true;
    }
    return false;
}

}  // namespace moonhop
