// Contacts: buffered from Box2D's listener during the step, found by hand for kinematic
// bodies that ask for full contacts, and delivered to both objects after the step.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

b2Vec2 VelocityAt(const b2Body* body, b2Vec2 point) { return body->GetLinearVelocityFromWorldPoint(point); }

// Sorted so that a pair is found whichever fixture Box2D lists first.
std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

}  // namespace

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)) {}

// Records ids rather than object pointers, because delivery comes later and an object may be gone
// by then. The body's object is noted only when it differs from the collider's own, which keeps
// one object from being told twice.
void FillContactObjects(PendingContact& contact) {
    contact.objectA = contact.a->Object().Id();
    contact.objectB = contact.b->Object().Id();
    Rigidbody2D* ra = contact.a->AttachedRigidbody();
    Rigidbody2D* rb = contact.b->AttachedRigidbody();
    if (ra && &ra->Object() != &contact.a->Object()) contact.bodyObjectA = ra->Object().Id();
    if (rb && &rb->Object() != &contact.b->Object()) contact.bodyObjectB = rb->Object().Id();
}

// Builds a contact from two shapes alone, for pairs without a usable manifold: sensors and the
// kinematic pairs found by query. The normal runs from A to B, as in Box2D's world manifold.
PendingContact MakeContact(b2Fixture* fa, int childA, b2Fixture* fb, int childB) {
    PendingContact c;
    c.a = ColliderOf(fa);
    c.b = ColliderOf(fb);
    c.trigger = fa->IsSensor() || fb->IsSensor();
    // The nearest points of the two shapes; for shapes that overlap, a point inside both.
    b2DistanceInput input;
    input.proxyA.Set(fa->GetShape(), childA);
    input.proxyB.Set(fb->GetShape(), childB);
    input.transformA = fa->GetBody()->GetTransform();
    input.transformB = fb->GetBody()->GetTransform();
    input.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes the distance routine start from scratch; left unset, count would be
    // garbage.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    b2Vec2 point = 0.5f * (out.pointA + out.pointB);
    b2Vec2 normal = out.pointB - out.pointA;
    // Coinciding points give no direction, so the line between the centres of the two bounding
    // boxes stands in.
    if (normal.LengthSquared() < 1e-12f) normal = fb->GetAABB(childB).GetCenter() - fa->GetAABB(childA).GetCenter();
    normal.Normalize();
    c.point = FromB2(point);
    c.normal = FromB2(normal);
    c.hasPoint = !c.trigger;
    c.relativeVelocity = FromB2(VelocityAt(fb->GetBody(), point) - VelocityAt(fa->GetBody(), point));
    FillContactObjects(c);
    return c;
}

// A collider pair is announced once, however many fixtures it touches through: two pieces landing
// raise fixturePairs to 2 with one pending contact, and EndContact must count back to 0 before the
// pair can be announced again.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto key = Ordered(ColliderOf(fa), ColliderOf(fb));
    auto it = std::find_if(touching.begin(), touching.end(),
                           [&](const Touch& t) { return t.a == key.first && t.b == key.second; });
    if (it != touching.end()) {
        ++it->fixturePairs;  // another piece of a collider already touching
        return;
    }
    touching.push_back({key.first, key.second, 1});

    PendingContact c;
    b2Manifold* manifold = contact->GetManifold();
    if (fa->IsSensor() || fb->IsSensor() || manifold->pointCount == 0) {
        // Sensors carry no manifold; estimate where the two meet.
        c = MakeContact(fa, contact->GetChildIndexA(), fb, contact->GetChildIndexB());
    } else {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        c.a = ColliderOf(fa);
        c.b = ColliderOf(fb);
        c.hasPoint = true;
        c.point = FromB2(wm.points[0]);
        c.normal = FromB2(wm.normal);
        // Velocity of B as seen from A at the contact point, spin included: A still and B moving
        // at (-3, 0) gives (-3, 0).
        c.relativeVelocity = FromB2(VelocityAt(fb->GetBody(), wm.points[0]) - VelocityAt(fa->GetBody(), wm.points[0]));
        FillContactObjects(c);
    }
    // Box2D locks its world during this callback, so handlers that might change it have to wait
    // for DeliverContacts.
    pending.push_back(c);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    auto key = Ordered(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    auto it = std::find_if(touching.begin(), touching.end(),
                           [&](const Touch& t) { return t.a == key.first && t.b == key.second; });
    if (it == touching.end()) return;
    // The last entry fills the gap, since the order of touching does not matter.
    if (--it->fixturePairs <= 0) {
        *it = touching.back();
        touching.pop_back();
    }
}

// ---- kinematic bodies with full contacts ----

namespace {

// Box2D pairs a kinematic body only with dynamic ones; the rest is found here.
class KinematicQuery : public b2QueryCallback {
public:
    using Pairs = std::vector<PhysicsWorld::Impl::KinematicPair>;
    KinematicQuery(b2Fixture* f, int c, const Pairs& before, Pairs& pairs, std::vector<PendingContact>& contacts)
        : fixture(f), child(c), previous(before), now(pairs), found(contacts) {}
    bool ReportFixture(b2Fixture* other) override {
        b2Body* mine = fixture->GetBody();
        b2Body* theirs = other->GetBody();
        // Dynamic bodies are left to BeginContact, otherwise such a pair would be reported twice.
        if (theirs == mine || theirs->GetType() == b2_dynamicBody) return true;
        for (int k = 0; k < other->GetShape()->GetChildCount(); ++k) {
            if (!b2TestOverlap(fixture->GetAABB(child), other->GetAABB(k))) continue;  // cheap test first
            if (!b2TestOverlap(fixture->GetShape(), child, other->GetShape(), k, mine->GetTransform(),
                               theirs->GetTransform()))
                continue;
            PhysicsWorld::Impl::KinematicPair pair{ColliderOf(fixture), ColliderOf(other)};
            // Uses the same order as last step's entries, so a pair is recognised whichever of its
            // bodies runs the query; two kinematic bodies that both ask for contacts meet twice
            // but are listed once.
            if (pair.b < pair.a) std::swap(pair.a, pair.b);
            if (std::find(now.begin(), now.end(), pair) != now.end()) break;
            now.push_back(pair);
            // Only a pair that was apart after the last step has just begun touching.
            if (std::find(previous.begin(), previous.end(), pair) == previous.end()) {
                found.push_back(MakeContact(fixture, child, other, k));
            }
            // One touching child settles this collider pair; the query then goes on to other
            // fixtures.
            break;
        }
        return true;
    }

private:
    b2Fixture* fixture;
    int child;
    const Pairs& previous;
    Pairs& now;
    std::vector<PendingContact>& found;
};

}  // namespace

// Runs one query per child shape of each body that asks for full contacts, then compares the
// result with the last run. Box2D gives no begin event for these pairs, so a pair touching in runs
// 1, 2 and 4 yields contacts in 1 and 4.
void PhysicsWorld::FindKinematicContacts() {
    auto& now = impl->kinematicNow;
    now.clear();
    for (Rigidbody2D* rb : impl->bodies) {
        b2Body* body = rb->body;
        if (!rb->fullKinematicContacts || body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                KinematicQuery query(f, child, impl->kinematicTouching, now, impl->pending);
                impl->world.QueryAABB(&query, f->GetAABB(child));
            }
        }
    }
    // This run's pairs become the previous ones; the old buffer is cleared on the next run and its
    // memory reused.
    std::swap(impl->kinematicTouching, now);
}

// ---- delivery ----

namespace {

void Send(GameObject* target, const Contact& contact, bool trigger) {
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        // Checked just before each call, so a component switched off by an earlier handler is
        // passed over.
        if (!c->IsActiveAndEnabled()) continue;
        if (trigger) {
            c->OnTriggerEnter(contact);
        } else {
            c->OnCollisionEnter(contact);
        }
    }
}

void SendSide(ObjectId self, ObjectId bodyObject, const Contact& contact, bool trigger) {
    // Each id is resolved right before use, since handlers on the first object may destroy the
    // second.
    if (GameObject* o = ResolveObject(self)) Send(o, contact, trigger);
    // Generation 0 stands for no separate body object.
    if (bodyObject.generation == 0) return;
    if (GameObject* o = ResolveObject(bodyObject)) Send(o, contact, trigger);
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
    auto& list = impl->delivering;
    list.clear();
    // Swapping first leaves pending empty, so contacts buffered while handlers run wait for the
    // next delivery instead of growing the list being walked.
    std::swap(list, impl->pending);
    for (const PendingContact& c : list) {
        GameObject* oa = ResolveObject(c.objectA);
        GameObject* ob = ResolveObject(c.objectB);
        // Both must still exist: an earlier handler of this step may have destroyed one.
        if (!oa || !ob || !HasComponentPointer(*oa, c.a) || !HasComponentPointer(*ob, c.b)) continue;
        // Each side is told about the other; B's copy flips normal and velocity, so (0, 1) for A
        // becomes (0, -1).
        Contact forA{c.b, ob, c.point, c.hasPoint, c.normal, c.relativeVelocity};
        Contact forB{c.a, oa, c.point, c.hasPoint, -c.normal, -c.relativeVelocity};
        SendSide(c.objectA, c.bodyObjectA, forA, c.trigger);
        SendSide(c.objectB, c.bodyObjectB, forB, c.trigger);
    }
    list.clear();
}

}  // namespace engine
