// One physics step of a course-sized scene — about 60 static pieces (walls, blocks, concave
// rocks, closed terrain outlines, coin triggers), 10 movers and one bouncing body — through
// our physics layer and, as its peer, through bare Box2D: the same bodies, fixtures, movers
// and jumps written straight against Box2D, with a listener that only counts contacts. Both
// climb to about the same height (float rounding of the placements parts them after a few
// bounces); the ratio is the layer's cost. The movers are kinematic bodies (their contacts
// with static pieces reported too, or not: the stage-clear mode), or, as the game's moving
// obstacles are, body-less colliders whose objects the game moves (bare: static bodies set
// where they go). Targets: at most 1.05x, 1.10x in the stage-clear mode. That mode is also run
// as the game has it: body-less movers, and the frog turned kinematic with full contacts and
// placed by its transform every step as it flies up the course (bare: a kinematic body set
// where it goes, meeting nothing, as Box2D has no such contacts).
//
// Much of either side's step is Box2D reading the clock for its profile; bench_physics_stubbed
// is this benchmark with those calls stubbed out, so that the layer's own cost shows.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "bench/peer_report.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float STEP = 0.02f;
constexpr float HEIGHT = 60;  // four patterns of 15 units
constexpr int PIECES = 58;
constexpr int MOVERS = 10;
const std::vector<Vec2> ROCK = {{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}};

Vec2 PieceAt(int i) { return {std::sin(static_cast<float>(i) * 1.7f) * 2.0f, 2.0f + static_cast<float>(i)}; }
float PieceTurn(int i) { return static_cast<float>(i * 23 % 90); }
std::vector<Vec2> Terrain() {
    std::vector<Vec2> outline;
    for (int k = 0; k < 12; ++k) {
        float a = static_cast<float>(k) * engine::PI / 6;
        outline.push_back({std::cos(a) * 0.6f, std::sin(a) * 0.4f});
    }
    return outline;
}
float MoverX(long steps, int i) { return std::sin(static_cast<float>(steps) * STEP + static_cast<float>(i)) * 2.0f; }
// The stage-clear flight: up the course, weaving through the pieces, again from the bottom.
Vec2 FlightAt(long steps) {
    float t = static_cast<float>(steps);
    return {std::sin(t * 0.013f) * 2.5f, 1 + std::fmod(t * 0.05f, HEIGHT - 3)};
}
// A jump every second keeps the frog flying about the course; past the top it starts again.
bool JumpNow(long steps) { return steps % 50 == 0; }
Vec2 JumpImpulse(long steps) { return {steps % 100 == 0 ? 4.0f : -4.0f, 9.0f}; }

GameObject& Place(const char* name, Vec2 at, float rotation = 0) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetRotation(rotation);
    return o;
}

enum class Movers { Kinematic, KinematicFullContacts, Bodyless, BodylessFlight };

struct OurCourse {
    explicit OurCourse(Movers kind) {
        for (int side = -1; side <= 1; side += 2) {
            Place("wall", {3.2f * static_cast<float>(side), HEIGHT / 2})
                .AddComponent<engine::BoxCollider2D>()
                .SetSize({0.5f, HEIGHT});
        }
        for (int i = 0; i < PIECES; ++i) {
            GameObject& piece = Place("piece", PieceAt(i), PieceTurn(i));
            switch (i % 4) {
                case 0: piece.AddComponent<engine::BoxCollider2D>().SetSize({1.2f, 0.4f}); break;
                case 1: piece.AddComponent<engine::PolygonCollider2D>().SetPoints(ROCK); break;
                case 2: {
                    auto& path = piece.AddComponent<engine::EdgeCollider2D>();
                    path.SetPoints(Terrain());
                    path.SetClosed(true);
                    break;
                }
                default: {
                    auto& coin = piece.AddComponent<engine::CircleCollider2D>();
                    coin.SetRadius(0.25f);
                    coin.SetTrigger(true);
                }
            }
        }
        for (int i = 0; i < MOVERS; ++i) {
            GameObject& m = Place("mover", {0, 5.0f + 5.0f * static_cast<float>(i)});
            if (kind != Movers::Bodyless && kind != Movers::BodylessFlight) {
                auto& rb = m.AddComponent<engine::Rigidbody2D>();
                rb.SetBodyType(engine::BodyType::Kinematic);
                rb.SetFullKinematicContacts(kind == Movers::KinematicFullContacts);
                movers.push_back(&rb);
            } else {
                placed.push_back(&m.transform());
            }
            m.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.3f});
        }
        GameObject& f = Place("frog", {0, 1});
        frog = &f.AddComponent<engine::Rigidbody2D>();
        f.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        f.GetComponent<engine::CircleCollider2D>()->SetMaterial({0.2f, 0.8f});
        if (kind == Movers::BodylessFlight) {
            frog->SetBodyType(engine::BodyType::Kinematic);
            frog->SetFullKinematicContacts(true);
            flying = true;
        }
    }

    void Step() {
        ++steps;
        for (size_t i = 0; i < movers.size(); ++i) {
            Vec2 p = movers[i]->Position();
            movers[i]->MovePosition({MoverX(steps, static_cast<int>(i)), p.y});
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            engine::Vec3 p = placed[i]->Position();
            placed[i]->SetPosition({MoverX(steps, static_cast<int>(i)), p.y, p.z});
        }
        if (flying) {
            Vec2 at = FlightAt(steps);
            frog->transform().SetPosition({at.x, at.y, 0});
        } else if (JumpNow(steps)) {
            frog->SetVelocity({});
            frog->AddImpulse(JumpImpulse(steps));
        }
        if (frog->Position().y > HEIGHT - 2) frog->transform().SetPosition({0, 1, 0});
        maxHeight = std::max(maxHeight, frog->Position().y);
        world.Step(STEP);
    }

    engine::Engine engine;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine);
    std::vector<engine::Rigidbody2D*> movers;
    std::vector<engine::Transform*> placed;  // body-less movers
    engine::Rigidbody2D* frog = nullptr;
    bool flying = false;  // the stage-clear flight, else jumps
    long steps = 0;
    float maxHeight = 0;
};

/// What a game written straight on Box2D would keep: the begun contacts, for its handlers.
class CountingListener : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begun; }
    long begun = 0;
};

struct BareCourse {
    BareCourse(bool placedMovers, bool flight) : world({0, -9.81f}), placed(placedMovers), flying(flight) {
        world.SetContactListener(&listener);
        for (int side = -1; side <= 1; side += 2) {
            b2PolygonShape wall;
            wall.SetAsBox(0.25f, HEIGHT / 2);
            Fixture(Body(b2_staticBody, {3.2f * static_cast<float>(side), HEIGHT / 2}, 0), wall);
        }
        for (int i = 0; i < PIECES; ++i) {
            b2Body* piece = Body(b2_staticBody, PieceAt(i), PieceTurn(i) * engine::DEG2RAD);
            switch (i % 4) {
                case 0: {
                    b2PolygonShape box;
                    box.SetAsBox(0.6f, 0.2f);
                    Fixture(piece, box);
                    break;
                }
                case 1: {
                    // Concave: the same convex pieces our layer splits it into.
                    std::vector<int> triangles;
                    engine::Triangulate(ROCK, triangles);
                    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
                        b2Vec2 v[3];
                        for (int j = 0; j < 3; ++j) {
                            Vec2 p = ROCK[static_cast<size_t>(triangles[k + static_cast<size_t>(j)])];
                            v[j] = {p.x, p.y};
                        }
                        b2PolygonShape triangle;
                        triangle.Set(v, 3);
                        Fixture(piece, triangle);
                    }
                    break;
                }
                case 2: {
                    std::vector<b2Vec2> v;
                    for (Vec2 p : Terrain()) v.push_back({p.x, p.y});
                    b2ChainShape loop;
                    loop.CreateLoop(v.data(), static_cast<int32>(v.size()));
                    Fixture(piece, loop);
                    break;
                }
                default: {
                    b2CircleShape coin;
                    coin.m_radius = 0.25f;
                    Fixture(piece, coin, true);
                }
            }
        }
        for (int i = 0; i < MOVERS; ++i) {
            b2Body* m = Body(placed ? b2_staticBody : b2_kinematicBody, {0, 5.0f + 5.0f * static_cast<float>(i)}, 0);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.15f);
            Fixture(m, box);
            movers.push_back(m);
        }
        frog = Body(flying ? b2_kinematicBody : b2_dynamicBody, {0, 1}, 0);
        b2CircleShape ball;
        ball.m_radius = 0.3f;
        b2FixtureDef def;
        def.shape = &ball;
        def.density = 1;
        def.friction = 0.2f;
        def.restitution = 0.8f;
        frog->CreateFixture(&def);
        if (flying) return;
        b2MassData mass;  // one unit of mass whatever the size, as the game sets it
        frog->GetMassData(&mass);
        mass.I = mass.I / mass.mass;
        mass.mass = 1;
        frog->SetMassData(&mass);
    }

    b2Body* Body(b2BodyType type, Vec2 at, float angle) {
        b2BodyDef def;
        def.type = type;
        def.position = {at.x, at.y};
        def.angle = angle;
        return world.CreateBody(&def);
    }
    static void Fixture(b2Body* body, const b2Shape& shape, bool sensor = false) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        def.density = sensor ? 0.0f : 1.0f;
        def.friction = 0.4f;
        body->CreateFixture(&def);
    }

    void Step() {
        ++steps;
        for (size_t i = 0; i < movers.size(); ++i) {
            b2Vec2 p = movers[i]->GetPosition();
            targets[i] = {MoverX(steps, static_cast<int>(i)), p.y};
            if (placed) movers[i]->SetTransform(targets[i], 0);
            else movers[i]->SetLinearVelocity({(targets[i].x - p.x) / STEP, 0});
        }
        if (flying) {
            Vec2 at = FlightAt(steps);
            frog->SetTransform({at.x, at.y}, frog->GetAngle());
        } else if (JumpNow(steps)) {
            Vec2 impulse = JumpImpulse(steps);
            frog->SetLinearVelocity({0, 0});
            frog->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        }
        if (frog->GetPosition().y > HEIGHT - 2) frog->SetTransform({0, 1}, frog->GetAngle());
        maxHeight = std::max(maxHeight, frog->GetPosition().y);
        world.Step(STEP, 8, 3);
        if (placed) return;
        // Movers land exactly on their paths, whatever the solver's rounding.
        for (size_t i = 0; i < movers.size(); ++i) {
            if (b2DistanceSquared(targets[i], movers[i]->GetPosition()) > 1e-8f) movers[i]->SetTransform(targets[i], 0);
            movers[i]->SetLinearVelocity({0, 0});
        }
    }

    b2World world;
    CountingListener listener;
    std::vector<b2Body*> movers;
    b2Vec2 targets[MOVERS];
    bool placed;  // static movers set where they go, else kinematic ones
    bool flying;  // the frog flies the stage-clear path, else it jumps
    b2Body* frog = nullptr;
    long steps = 0;
    float maxHeight = 0;
};

// The timed steps alone, in a function of their own so that instruction counts can leave the
// setup out: valgrind --tool=callgrind --toggle-collect='*TimedStep*' bench_physics
template <typename Course>
[[gnu::noinline]] void TimedStep(Course& course) {
    course.Step();
}

template <typename Course>
void Run(benchmark::State& state, Course& course) {
    for (int i = 0; i < 10; ++i) course.Step();  // shapes built, contacts settled
    for (auto _ : state) TimedStep(course);
    state.counters["frog_max_y"] = course.maxHeight;
}

void BM_PhysicsStepCourse(benchmark::State& state) {
    OurCourse course(static_cast<Movers>(state.range(0)));
    Run(state, course);
}
// A fixed number of steps: both sides fly the frog over the same stretch of the course.
constexpr int STEPS = 20000;
BENCHMARK(BM_PhysicsStepCourse)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->ArgName("movers")
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepCourseBareBox2D(benchmark::State& state) {
    BareCourse course(state.range(0) != 0, state.range(0) == 2);
    Run(state, course);
}
// 0: kinematic movers, 1: movers set where they go, 2: the same with the frog flying.
BENCHMARK(BM_PhysicsStepCourseBareBox2D)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("placed")
    ->Iterations(STEPS)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
#ifdef MOONHOP_B2_CLOCK_STUBBED
    const std::string clock = ", Box2D's clock calls stubbed";
#else
    const std::string clock = ", Box2D as shipped";
#endif
    const std::string how =
        "one step of the same course on both sides, 20000 steps, CPU time, runs interleaved, median of 5";
    auto pair = [&](const char* ours, const char* bare, const std::string& name, double goal) {
        bench::Figure f{.name = name + clock, .unit = "us", .goalOn = bench::GoalOn::Ratio, .goal = goal, .how = how};
        bench::PeerPairs().push_back({std::string("BM_PhysicsStepCourse/movers:") + ours + "/iterations:20000",
                                      std::string("BM_PhysicsStepCourseBareBox2D/placed:") + bare + "/iterations:20000",
                                      f});
    };
    pair("0", "0", "physics layer vs bare Box2D, bench course (10 kinematic movers)", 1.05);
    pair("2", "1", "physics layer vs bare Box2D, the game's case (body-less moving colliders)", 1.05);
    pair("1", "0", "physics layer in the stage-clear mode (full_kinematic) vs bare Box2D", 1.10);
    pair("3", "2", "physics layer in the stage-clear mode, the game's case (frog placed each step, body-less movers)",
         1.10);
    return bench::RunWithPeers(argc, argv);
}
