/*
 * Gives physics tests an engine of their own and short helpers to build objects, shapes and bodies
 * and to run frames. A test creates objects with Make, attaches components to them, then calls
 * Steps or queries World. ContactLog is a component whose callbacks both go through Note into one
 * list, in order of delivery, for the test to read afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

/// One contact as a component saw it, copied at delivery.
struct Seen {
    bool trigger;
    std::string other;  // the other object's name
    engine::Collider* otherCollider;
    engine::Contact contact;
    // Taken inside the callback, because the object may have moved by the time a test reads the
    // record.
    engine::Vec2 ownPositionAtDelivery;
};

/// Records every contact its object receives.
class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(const engine::Contact& c) override { Note(true, c); }
    void OnCollisionEnter(const engine::Contact& c) override { Note(false, c); }
    int Count(bool trigger) const {
        int n = 0;
        for (const Seen& s : seen) n += s.trigger == trigger ? 1 : 0;
        return n;
    }
    // The result points into seen, so it is good only until another contact is appended and the
    // vector may reallocate. Null means no contact of that kind was logged.
    const Seen* First(bool trigger) const {
        for (const Seen& s : seen) {
            if (s.trigger == trigger) return &s;
        }
        return nullptr;
    }
    std::vector<Seen> seen;

private:
    void Note(bool trigger, const engine::Contact& c) {
        // A contact without another object is logged under an empty name instead of dereferencing
        // null.
        seen.push_back({trigger, c.otherObject ? c.otherObject->Name() : "", c.other, c, transform().Position().XY()});
    }
};

/// A fresh engine with one physics step per frame of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(STEP);
    }
    engine::GameObject& Make(const std::string& name, engine::Vec2 at, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine::GameObject::Create(name, parent);
        o.transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    engine::Rigidbody2D& Body(engine::GameObject& o, engine::BodyType type = engine::BodyType::Dynamic) {
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        return rb;
    }
    engine::BoxCollider2D& Box(engine::GameObject& o, engine::Vec2 size, bool trigger = false) {
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    engine::CircleCollider2D& Circle(engine::GameObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(engine); }

    // Shares its name with the namespace. A name before :: is looked up only among namespaces and
    // types, so engine::Vec2 still works inside the class while engine.Frame means this member.
    engine::Engine engine;
};

}  // namespace physics_test
