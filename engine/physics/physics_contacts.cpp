// Contacts: buffered from Box2D's listener during the step, found by hand for kinematic
// bodies that ask for full contacts, and delivered to both objects after the step.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

b2Vec2 VelocityAt(const b2Body* body, b2Vec2 point) { return body->GetLinearVelocityFromWorldPoint(point); }

// Sorted so that a pair is found whichever fixture Box2D lists first.
std::pair<Collider*, Collider*> Ordered(Collider* a, Collider* b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

/// The distance between two fixtures' shapes where their bodies stand, with the nearest points.
b2DistanceOutput ShapeDistance(b2Fixture* fa, int childA, b2Fixture* fb, int childB) {
    b2DistanceInput input;
    input.proxyA.Set(fa->GetShape(), childA);
    input.proxyB.Set(fb->GetShape(), childB);
    input.transformA = fa->GetBody()->GetTransform();
    input.transformB = fb->GetBody()->GetTransform();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &input);
    return out;
}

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

PendingContact MakeContact(b2Fixture* fa, int childA, b2Fixture* fb, int childB) {
    PendingContact c;
    c.a = ColliderOf(fa);
    c.b = ColliderOf(fb);
    c.trigger = fa->IsSensor() || fb->IsSensor();
    // The nearest points of the two shapes; for shapes that overlap, a point inside both.
    const b2DistanceOutput out = ShapeDistance(fa, childA, fb, childB);
    b2Vec2 point = 0.5f * (out.pointA + out.pointB);
    b2Vec2 normal = out.pointB - out.pointA;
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

namespace {

/// Calls `report` for each fixture whose broad-phase box overlaps the query's.
template <typename Report>
class FixturesIn : public b2QueryCallback {
public:
    explicit FixturesIn(Report r) : report(r) {}
    bool ReportFixture(b2Fixture* fixture) override {
        report(fixture);
        return true;
    }

private:
    Report report;
};

// How much room a part's reach leaves around it: the steps a kinematic body takes before it
// gathers its candidates again.
constexpr float REACH_MARGIN = 0.5f;
// How far apart two shapes must still be, by the bound, for their exact test to be skipped:
// far beyond the shape distance's own rounding.
constexpr float GAP_SLACK = b2_linearSlop;

/// The shape distance Box2D's overlap test decides on (they overlap below 10 epsilon).
float ShapeGap(b2Fixture* fa, int childA, b2Fixture* fb, int childB) {
    return ShapeDistance(fa, childA, fb, childB).distance;
}

bool Overlapping(float gap) { return gap < 10.0f * b2_epsilon; }

using KinematicPair = PhysicsWorld::Impl::KinematicPair;
KinematicPair PairOf(b2Fixture* a, b2Fixture* b) {
    KinematicPair pair{ColliderOf(a), ColliderOf(b)};
    if (pair.b < pair.a) std::swap(pair.a, pair.b);
    return pair;
}
bool Holds(const std::vector<KinematicPair>& pairs, const KinematicPair& pair) {
    return std::find(pairs.begin(), pairs.end(), pair) != pairs.end();
}

/// Adds the pairs the part touches to `touching`, from its candidates and this step's moving
/// pieces; false, with nothing decided, when a pair begins touching now: the caller finds
/// that one the exact way, so that contacts begin in the order they always did.
bool PartKeepsItsContacts(KinematicReach::Part& part, const b2Body& body, PhysicsWorld::Impl& impl,
                          std::vector<KinematicPair>& touching) {
    const b2AABB box = part.fixture->GetAABB(part.child);
    const b2Vec2 at = body.GetPosition();
    const float angle = body.GetAngle();
    auto meets = [&](b2Fixture* other, float gap) {
        if (!Overlapping(gap)) return true;
        KinematicPair pair = PairOf(part.fixture, other);
        if (Holds(impl.kinematicNow, pair) || Holds(touching, pair)) return true;
        if (!Holds(impl.kinematicTouching, pair)) return false;
        touching.push_back(pair);
        return true;
    };
    for (KinematicReach::Candidate& c : part.still) {
        if (!b2TestOverlap(box, c.fixture->GetAABB(c.child))) continue;
        // The piece stands still: the part has come at most this much closer since the gap
        // was measured.
        float moved = (at - c.at).Length() + std::fabs(angle - c.angle) * part.radius;
        if (c.gap >= 0 && c.gap - moved > GAP_SLACK) continue;
        float gap = ShapeGap(part.fixture, part.child, c.fixture, c.child);
        c.gap = Overlapping(gap) ? -1 : gap;
        c.at = at;
        c.angle = angle;
        if (!meets(c.fixture, gap)) return false;
    }
    for (const auto& piece : impl.movingPieces) {
        if (piece.fixture->GetBody() == &body || !b2TestOverlap(box, piece.fixture->GetAABB(piece.child))) continue;
        if (!meets(piece.fixture, ShapeGap(part.fixture, part.child, piece.fixture, piece.child))) return false;
    }
    return true;
}

}  // namespace

void PhysicsWorld::StillWorldChanged() { ++impl->stillChanges; }

void PhysicsWorld::GatherMovingPieces() {
    // Which pieces move changes only with what makes the still world change too.
    if (impl->movingPiecesAt == impl->stillChanges) return;
    impl->movingPiecesAt = impl->stillChanges;
    auto& pieces = impl->movingPieces;
    pieces.clear();
    auto add = [&pieces](b2Body* body) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) pieces.push_back({f, child});
        }
    };
    for (Rigidbody2D* rb : impl->bodies) {
        if (rb->body->GetType() == b2_kinematicBody && rb->body->IsEnabled()) add(rb->body);
    }
    // Body-less colliders that game code moves; should one have joined a body since, only a
    // still and simulated one counts here (kinematic bodies are listed above, dynamic never).
    for (Collider* c : impl->movingColliders) {
        for (b2Fixture* f : c->fixtures) {
            b2Body* body = f->GetBody();
            if (body->GetType() != b2_staticBody || !body->IsEnabled()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) pieces.push_back({f, child});
        }
    }
}

void PhysicsWorld::GatherReach(Rigidbody2D& rb) {
    if (!rb.reach) rb.reach = std::make_unique<KinematicReach>();
    KinematicReach& reach = *rb.reach;
    if (reach.stillChanges != impl->stillChanges) {
        reach.stillChanges = impl->stillChanges;
        // Every part is gathered again, into the lists it already has.
        size_t count = 0;
        for (b2Fixture* f = rb.body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                if (count == reach.parts.size()) reach.parts.emplace_back();
                KinematicReach::Part& part = reach.parts[count++];
                part.fixture = f;
                part.child = child;
                part.gathered = false;
            }
        }
        reach.parts.resize(count);
    }
    const b2Vec2 origin = rb.body->GetPosition();
    for (KinematicReach::Part& part : reach.parts) {
        const b2AABB box = part.fixture->GetAABB(part.child);
        if (part.gathered && part.reach.Contains(box)) continue;
        part.gathered = true;
        part.reach = box;
        part.reach.lowerBound -= b2Vec2(REACH_MARGIN, REACH_MARGIN);
        part.reach.upperBound += b2Vec2(REACH_MARGIN, REACH_MARGIN);
        part.radius = 0;
        for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                              b2Vec2(box.upperBound.x, box.lowerBound.y)})
            part.radius = std::max(part.radius, (corner - origin).Length());
        part.still.clear();
        FixturesIn gather([&](b2Fixture* other) {
            b2Body* theirs = other->GetBody();
            if (theirs == rb.body || theirs->GetType() != b2_staticBody || ColliderOf(other)->moving) return;
            for (int k = 0; k < other->GetShape()->GetChildCount(); ++k) {
                if (!b2TestOverlap(part.reach, other->GetAABB(k))) continue;
                // A path of many pieces is reported once for each piece's box.
                bool listed = std::any_of(part.still.begin(), part.still.end(),
                                          [&](const auto& c) { return c.fixture == other && c.child == k; });
                if (!listed) part.still.push_back({.fixture = other, .child = k, .at = {0, 0}});
            }
        });
        impl->world.QueryAABB(&gather, part.reach);
    }
}

void PhysicsWorld::FindKinematicContacts() {
    auto& now = impl->kinematicNow;
    now.clear();
    bool gathered = false;
    for (Rigidbody2D* rb : impl->bodies) {
        b2Body* body = rb->body;
        if (!rb->fullKinematicContacts || body->GetType() == b2_dynamicBody || !body->IsEnabled()) {
            rb->reach.reset();
            continue;
        }
        if (!gathered) GatherMovingPieces();
        gathered = true;
        GatherReach(*rb);
        for (KinematicReach::Part& part : rb->reach->parts) {
            auto& touching = impl->kinematicPart;
            touching.clear();
            if (PartKeepsItsContacts(part, *body, *impl, touching)) {
                now.insert(now.end(), touching.begin(), touching.end());
                continue;
            }
            KinematicQuery query(part.fixture, part.child, impl->kinematicTouching, now, impl->pending);
            impl->world.QueryAABB(&query, part.fixture->GetAABB(part.child));
        }
    }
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
