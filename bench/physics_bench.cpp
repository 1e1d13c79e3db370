// One physics step of a course-sized scene: about 60 static pieces (walls, blocks, concave
// rocks, closed terrain outlines, coin triggers), 10 kinematic movers and one bouncing body.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject& Place(const char* name, Vec2 at, float rotation = 0) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetRotation(rotation);
    return o;
}

struct Course {
    explicit Course(bool fullKinematicContacts) {
        constexpr float HEIGHT = 60;  // four patterns of 15 units
        for (int side = -1; side <= 1; side += 2) {
            Place("wall", {3.2f * static_cast<float>(side), HEIGHT / 2})
                .AddComponent<engine::BoxCollider2D>()
                .SetSize({0.5f, HEIGHT});
        }
        for (int i = 0; i < 58; ++i) {
            float y = 2.0f + static_cast<float>(i);
            float x = std::sin(static_cast<float>(i) * 1.7f) * 2.0f;
            GameObject& piece = Place("piece", {x, y}, static_cast<float>(i * 23 % 90));
            switch (i % 4) {
                case 0:
                    piece.AddComponent<engine::BoxCollider2D>().SetSize({1.2f, 0.4f});
                    break;
                case 1:
                    piece.AddComponent<engine::PolygonCollider2D>().SetPoints(
                        {{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}});
                    break;
                case 2: {
                    auto& path = piece.AddComponent<engine::EdgeCollider2D>();
                    std::vector<Vec2> outline;
                    for (int k = 0; k < 12; ++k) {
                        float a = static_cast<float>(k) * engine::PI / 6;
                        outline.push_back({std::cos(a) * 0.6f, std::sin(a) * 0.4f});
                    }
                    path.SetPoints(outline);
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
        for (int i = 0; i < 10; ++i) {
            GameObject& m = Place("mover", {0, 5.0f + 5.0f * static_cast<float>(i)});
            auto& rb = m.AddComponent<engine::Rigidbody2D>();
            rb.SetBodyType(engine::BodyType::Kinematic);
            rb.SetFullKinematicContacts(fullKinematicContacts);
            m.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.3f});
            movers.push_back(&rb);
        }
        GameObject& f = Place("frog", {0, 1});
        frog = &f.AddComponent<engine::Rigidbody2D>();
        f.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        f.GetComponent<engine::CircleCollider2D>()->SetMaterial({0.2f, 0.8f});
    }

    void Step() {
        ++steps;
        float t = static_cast<float>(steps) * 0.02f;
        for (size_t i = 0; i < movers.size(); ++i) {
            Vec2 p = movers[i]->Position();
            movers[i]->MovePosition({std::sin(t + static_cast<float>(i)) * 2.0f, p.y});
        }
        // A jump every second keeps the frog flying about the course.
        if (steps % 50 == 0) {
            frog->SetVelocity({});
            frog->AddImpulse({steps % 100 == 0 ? 4.0f : -4.0f, 9.0f});
        }
        if (frog->Position().y > 58) frog->transform().SetPosition({0, 1, 0});  // next stage
        if (frog->Position().y > maxHeight) maxHeight = frog->Position().y;
        world.Step(0.02f);
    }

    engine::Engine engine;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine);
    std::vector<engine::Rigidbody2D*> movers;
    engine::Rigidbody2D* frog = nullptr;
    long steps = 0;
    float maxHeight = 0;
};

void BM_PhysicsStepCourse(benchmark::State& state) {
    Course course(state.range(0) != 0);
    for (int i = 0; i < 10; ++i) course.Step();  // shapes built, contacts settled
    for (auto _ : state) course.Step();
    state.counters["frog_max_y"] = course.maxHeight;
}
BENCHMARK(BM_PhysicsStepCourse)->Arg(0)->Arg(1)->ArgName("full_kinematic")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
