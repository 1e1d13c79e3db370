#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"

namespace engine {

namespace {

std::vector<std::pair<Engine*, PhysicsWorld*>>& Registry() {
    static std::vector<std::pair<Engine*, PhysicsWorld*>> worlds;
    return worlds;
}

BodyPose PoseFrom(const Affine& world) { return {{world.tx, world.ty}, std::atan2(world.b, world.a)}; }

// A world matrix's turn-and-scale part, kept to tell a slide from a turn or a rescale.
bool SameTurnAndScale(const float (&kept)[4], const Affine& world) {
    return world.a == kept[0] && world.b == kept[1] && world.c == kept[2] && world.d == kept[3];
}
void KeepTurnAndScale(float (&kept)[4], const Affine& world) {
    kept[0] = world.a;
    kept[1] = world.b;
    kept[2] = world.c;
    kept[3] = world.d;
}
// The same for a transform's own turn and scale, which make a top-level object's.
bool SameTurnAndScale(const float (&kept)[3], const Transform& t) {
    return t.LocalRotation() == kept[0] && t.LocalScale().x == kept[1] && t.LocalScale().y == kept[2];
}
void KeepTurnAndScale(float (&kept)[3], const Transform& t) {
    kept[0] = t.LocalRotation();
    kept[1] = t.LocalScale().x;
    kept[2] = t.LocalScale().y;
}

/// A collider's world matrix seen from the frame of the body pose that carries it.
Affine FrameAgainst(const BodyPose& pose, const Affine& colliderWorld) {
    float cs = std::cos(pose.angle), sn = std::sin(pose.angle);
    Affine bodyFrame{cs, sn, -sn, cs, pose.position.x, pose.position.y};
    return bodyFrame.Inverse() * colliderWorld;
}

}  // namespace

BodyPose PoseOf(const GameObject& object) { return PoseFrom(object.transform().LocalToWorld()); }

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e), impl(std::make_unique<Impl>()) {
    impl->world.SetContactListener(impl.get());
    SetSettings(settings);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase_if(Registry(), [this](auto& p) { return p.second == this; });
    for (auto& [transform, watch] : impl->watched) transform->SetWatcher(nullptr);
    // Components outliving the world (never in a normal shutdown) must not touch freed bodies.
    for (Rigidbody2D* rb : impl->bodies) {
        rb->body = nullptr;
        rb->world = nullptr;
        rb->worldSlot = -1;
        rb->queued = false;
        rb->watchedChain.clear();
        rb->reach.reset();
    }
    for (Collider* c : impl->colliders) {
        c->queued = false;
        c->watchedChain.clear();
        c->fixtures.clear();
        c->ownBody = nullptr;
        c->attachedTo = nullptr;
        c->world = nullptr;
        c->worldSlot = -1;
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& e) {
    for (auto& [owner, world] : Registry()) {
        if (owner == &e) return *world;
    }
    auto made = std::make_shared<PhysicsWorld>(e);
    Registry().emplace_back(&e, made.get());
    // The hook owns the world, so it lives exactly as long as its engine.
    e.AddHook(Phase::PhysicsStep, [made] { made->Step(made->engine.Clock().fixedDeltaTime); });
    return *made;
}

PhysicsWorld& PhysicsWorld::Current() { return Of(Engine::Current()); }

void PhysicsWorld::SetSettings(const PhysicsSettings& value) {
    settings = value;
    settings.velocityIterations = std::max(1, settings.velocityIterations);
    settings.positionIterations = std::max(1, settings.positionIterations);
    impl->world.SetGravity(ToB2(settings.gravity));
    impl->world.SetAllowSleeping(settings.allowSleep);
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    settings.gravity = gravity;
    impl->world.SetGravity(ToB2(gravity));
}

// ---- registration ----

void PhysicsWorld::Add(Rigidbody2D& rb) {
    if (rb.world) return;
    rb.world = this;
    rb.worldSlot = static_cast<int>(impl->bodies.size());
    impl->bodies.push_back(&rb);

    BodyPose pose = PoseOf(rb.Object());
    b2BodyDef def;
    def.type = rb.bodyType == BodyType::Dynamic     ? b2_dynamicBody
               : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                    : b2_staticBody;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = ToB2(rb.velocity);
    def.angularVelocity = rb.angularVelocity * DEG2RAD;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.awake = rb.awake;
    def.enabled = rb.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body = impl->world.CreateBody(&def);
    rb.syncedPosition = pose.position;
    rb.syncedAngle = pose.angle;
    KeepTurnAndScale(rb.syncedTurnAndScale, rb.transform());
    rb.ApplyMass();
    Watch(rb.watchedChain, rb.Object(), {.body = &rb});
    attachDirty = true;
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    if (rb.world != this) return;
    if (rb.body) {
        rb.velocity = FromB2(rb.body->GetLinearVelocity());
        rb.angularVelocity = rb.body->GetAngularVelocity() * RAD2DEG;
        rb.awake = rb.body->IsAwake();
        for (Collider* c : impl->colliders) {
            if (c->attachedTo == &rb) DetachShapes(*c);
        }
        impl->world.DestroyBody(rb.body);
        rb.body = nullptr;
    }
    Unwatch(rb.watchedChain, {.body = &rb});
    if (rb.queued) std::erase(impl->queuedBodies, &rb);
    rb.queued = false;
    auto& bodies = impl->bodies;
    bodies[static_cast<size_t>(rb.worldSlot)] = bodies.back();
    bodies[static_cast<size_t>(rb.worldSlot)]->worldSlot = rb.worldSlot;
    bodies.pop_back();
    rb.worldSlot = -1;
    rb.world = nullptr;
    rb.reach.reset();
    rb.hasMoveTarget = rb.hasRotationTarget = false;
    attachDirty = true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world) return;
    c.world = this;
    c.worldSlot = static_cast<int>(impl->colliders.size());
    impl->colliders.push_back(&c);
    c.shapeDirty = true;
    if (c.moving) impl->movingColliders.push_back(&c);
    Watch(c.watchedChain, c.Object(), {.collider = &c});
    attachDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world != this) return;
    DetachShapes(c);
    std::erase_if(impl->kinematicTouching, [&c](auto& p) { return p.a == &c || p.b == &c; });
    std::erase_if(impl->touching, [&c](auto& t) { return t.a == &c || t.b == &c; });
    Unwatch(c.watchedChain, {.collider = &c});
    if (c.queued) std::erase(impl->queuedColliders, &c);
    c.queued = false;
    if (c.moving) std::erase(impl->movingColliders, &c);
    auto& colliders = impl->colliders;
    colliders[static_cast<size_t>(c.worldSlot)] = colliders.back();
    colliders[static_cast<size_t>(c.worldSlot)]->worldSlot = c.worldSlot;
    colliders.pop_back();
    c.worldSlot = -1;
    c.world = nullptr;
}

// ---- watching transforms ----

void PhysicsWorld::Queue(Collider& c) {
    if (c.queued || c.world != this) return;
    c.queued = true;
    impl->queuedColliders.push_back(&c);
}

inline void PhysicsWorld::Queue(Rigidbody2D& rb) {
    if (rb.queued) return;
    rb.queued = true;
    impl->queuedBodies.push_back(&rb);
}

inline void PhysicsWorld::Moved(const std::vector<Dependent>& dependents) {
    for (const Dependent& d : dependents) {
        if (d.body) {
            if (d.body != writing) Queue(*d.body);
        } else if (!writing || d.collider->attachedTo != writing || writingSkews) {
            // What moves with the body being written back keeps its place on it.
            Queue(*d.collider);
        }
    }
}

void TransformWatch::TransformChanged(Transform&) { world->Moved(dependents); }

void TransformWatch::Recount() {
    int bodies = 0;
    onlyOwnBody = true;
    for (const auto& d : dependents) {
        onlyOwnBody = onlyOwnBody && &(d.body ? d.body->Object() : d.collider->Object()) == owner;
        bodies += d.body ? 1 : 0;
    }
    onlyOwnBody = onlyOwnBody && bodies <= 1;
}

void TransformWatch::TransformGone(Transform& gone) {
    // Erasing frees this record: nothing of it is used after.
    auto& watched = world->Internals().watched;
    watched.erase(&gone);
}

void PhysicsWorld::Watch(std::vector<Transform*>& chain, GameObject& object, Dependent dependent) {
    chain.clear();
    for (GameObject* o = &object; o; o = o->Parent()) {
        Transform& t = o->transform();
        chain.push_back(&t);
        auto& watch = impl->watched[&t];
        if (!watch) {
            watch = std::make_unique<TransformWatch>();
            watch->world = this;
            watch->owner = o;
            t.SetWatcher(watch.get());
        }
        watch->dependents.push_back(dependent);
        watch->Recount();
    }
}

void PhysicsWorld::Unwatch(std::vector<Transform*>& chain, Dependent dependent) {
    for (Transform* t : chain) {
        // Looked up, never followed: a transform destroyed since then is no longer listed.
        auto it = impl->watched.find(t);
        if (it == impl->watched.end()) continue;
        auto& dependents = it->second->dependents;
        std::erase(dependents, dependent);
        it->second->Recount();
        if (!dependents.empty()) continue;
        t->SetWatcher(nullptr);
        impl->watched.erase(it);
    }
    chain.clear();
}

// ---- shapes ----

void PhysicsWorld::DetachShapes(Collider& c) {
    Rigidbody2D* rb = c.attachedTo;
    if (!c.fixtures.empty()) StillWorldChanged();
    for (b2Fixture* f : c.fixtures) f->GetBody()->DestroyFixture(f);
    c.fixtures.clear();
    if (c.ownBody) {
        impl->world.DestroyBody(c.ownBody);
        c.ownBody = nullptr;
    }
    c.attachedTo = nullptr;
    c.shapeDirty = true;
    if (rb && rb->body) rb->ApplyMass();
}

Rigidbody2D* PhysicsWorld::BodyFor(const Collider& c) const {
    for (const GameObject* o = &c.Object(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
            if (rb && rb->world == this && rb->body) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::BuildShapes(Collider& c, Rigidbody2D* rb) {
    DetachShapes(c);
    StillWorldChanged();
    c.shapeDirty = false;
    c.linearSteady = false;
    c.attachedTo = rb;
    b2Body* body = rb ? rb->body : nullptr;
    if (!body) {
        BodyPose pose = PoseOf(c.Object());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        body = c.ownBody = impl->world.CreateBody(&def);
        c.ownPosition = pose.position;
        c.ownAngle = pose.angle;
    }
    c.shapeFrame = ShapeFrame(c, rb ? rb->Object() : c.Object());

    impl->shapeScratch.clear();
    c.AppendShapes(impl->shapeScratch);
    b2FixtureDef def;
    def.friction = c.material.friction;
    def.restitution = c.material.bounciness;
    def.restitutionThreshold = settings.restitutionThreshold;
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.0f : 1.0f;  // triggers add no weight
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ColliderShape& piece : impl->shapeScratch) {
        std::string problem;
        bool ok = engine::BuildShapes(
            piece, c.shapeFrame,
            [&](const b2Shape& shape) {
                def.shape = &shape;
                c.fixtures.push_back(body->CreateFixture(&def));
            },
            problem);
        if (!ok) log::Warning("collider on \"" + c.Object().Name() + "\": " + problem + "; that piece is left out");
    }
    if (rb) rb->ApplyMass();
}

namespace {

/// Copies `shape` over the fixture's own when both are the same kind with the same pieces.
bool OverwriteShape(b2Fixture& fixture, const b2Shape& shape) {
    b2Shape* own = fixture.GetShape();
    if (own->GetType() != shape.GetType()) return false;
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            *static_cast<b2CircleShape*>(own) = static_cast<const b2CircleShape&>(shape);
            return true;
        case b2Shape::e_edge: *static_cast<b2EdgeShape*>(own) = static_cast<const b2EdgeShape&>(shape); return true;
        case b2Shape::e_polygon:
            *static_cast<b2PolygonShape*>(own) = static_cast<const b2PolygonShape&>(shape);
            return true;
        case b2Shape::e_chain: {
            auto* chain = static_cast<b2ChainShape*>(own);
            const auto& from = static_cast<const b2ChainShape&>(shape);
            if (chain->m_count != from.m_count) return false;
            std::copy_n(from.m_vertices, from.m_count, chain->m_vertices);
            chain->m_prevVertex = from.m_prevVertex;
            chain->m_nextVertex = from.m_nextVertex;
            return true;
        }
        default: return false;
    }
}

}  // namespace

void PhysicsWorld::RefitShapes(Collider& c) {
    if (c.fixtures.empty()) {
        BuildShapes(c, c.attachedTo);
        return;
    }
    const GameObject& driver = c.attachedTo ? c.attachedTo->Object() : c.Object();
    Affine frame = ShapeFrame(c, driver);
    impl->shapeScratch.clear();
    c.AppendShapes(impl->shapeScratch);
    size_t next = 0;
    bool fits = true;
    for (const ColliderShape& piece : impl->shapeScratch) {
        std::string problem;
        bool ok = engine::BuildShapes(
            piece, frame,
            [&](const b2Shape& shape) {
                fits = fits && next < c.fixtures.size() && OverwriteShape(*c.fixtures[next], shape);
                ++next;
            },
            problem);
        fits = fits && ok;
    }
    // Earlier pieces may already carry the new outline: a full rebuild sets every piece right.
    if (!fits || next != c.fixtures.size()) {
        BuildShapes(c, c.attachedTo);
        return;
    }
    c.shapeFrame = frame;
    StillWorldChanged();
    // Re-placing the body at its own pose refreshes the fixtures' bounds in the broad phase.
    b2Body* body = c.fixtures.front()->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // A body resting on the old outline must notice the new one.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        if (e->contact->IsTouching()) e->other->SetAwake(true);
    }
    if (c.attachedTo) c.attachedTo->ApplyMass();
}

Affine PhysicsWorld::ShapeFrame(const Collider& c, const GameObject& driver) {
    // Measured against the transform that places the body (kept equal to the body's pose),
    // so a spinning or drifting body does not make the shapes look changed.
    return FrameAgainst(PoseOf(driver), c.Object().transform().LocalToWorld());
}

// ---- syncing transforms in ----

namespace {
bool Near(const Affine& x, const Affine& y) {
    constexpr float EPS = 1e-4f;
    return std::fabs(x.a - y.a) < EPS && std::fabs(x.b - y.b) < EPS && std::fabs(x.c - y.c) < EPS &&
           std::fabs(x.d - y.d) < EPS && std::fabs(x.tx - y.tx) < EPS && std::fabs(x.ty - y.ty) < EPS;
}
}  // namespace

void PhysicsWorld::Sync() {
    // Queries come many to a frame: with nothing changed since the last sync there is nothing
    // to push, and what changed is listed, so the many pieces that never move cost nothing.
    if (!attachDirty && impl->queuedBodies.empty() && impl->queuedColliders.empty()) return;
    if (attachDirty) {
        attachDirty = false;
        for (size_t i = 0; i < impl->colliders.size(); ++i) {
            Collider& c = *impl->colliders[i];
            Rigidbody2D* want = BodyFor(c);
            if (want != c.attachedTo || c.shapeDirty) BuildShapes(c, want);
        }
    }
    // Only a parent's change (counted by the hierarchy) can leave a watched chain stale.
    bool reparented = GameObject::HierarchyChanges() != impl->hierarchyAt;
    impl->hierarchyAt = GameObject::HierarchyChanges();
    // In the order the world lists them, whatever order they changed in: Box2D's broad phase,
    // and so the simulation, depends on the order bodies are placed in.
    // Mostly they were queued in that order already.
    auto inWorldOrder = [](auto& queued) {
        auto bySlot = [](const auto* x, const auto* y) { return x->worldSlot < y->worldSlot; };
        if (!std::is_sorted(queued.begin(), queued.end(), bySlot)) std::sort(queued.begin(), queued.end(), bySlot);
    };
    auto& bodies = impl->queuedBodies;
    inWorldOrder(bodies);
    for (Rigidbody2D* rb : bodies) {
        rb->queued = false;
        SyncBody(*rb, reparented);
    }
    bodies.clear();
    auto& colliders = impl->queuedColliders;
    inWorldOrder(colliders);
    for (Collider* c : colliders) {
        c->queued = false;
        SyncCollider(*c, reparented);
    }
    colliders.clear();
}

namespace {
/// Whether `chain` still lists the transforms of `object` and its parents, in order.
bool SameChain(const std::vector<Transform*>& chain, const GameObject& object) {
    size_t i = 0;
    for (const GameObject* o = &object; o; o = o->Parent(), ++i) {
        if (i >= chain.size() || chain[i] != &o->transform()) return false;
    }
    return i == chain.size();
}
}  // namespace

void PhysicsWorld::MarkMoving(Collider& c) {
    // From now on it is looked at by every kinematic body each step, instead of making
    // their gathered surroundings stale each time it moves.
    if (c.moving) return;
    c.moving = true;
    impl->movingColliders.push_back(&c);
    StillWorldChanged();
}

inline void PhysicsWorld::Slide(Collider& c, Vec2 position) {
    if (position == c.ownPosition) return;
    c.ownBody->SetTransform(ToB2(position), c.ownAngle);
    c.ownPosition = position;
    MarkMoving(c);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, bool reparented) {
    if (reparented && !SameChain(rb.watchedChain, rb.Object())) {
        Unwatch(rb.watchedChain, {.body = &rb});
        Watch(rb.watchedChain, rb.Object(), {.body = &rb});
    }
    const Transform& t = rb.transform();
    // A top-level object turned and scaled as at the last exchange keeps that angle: no
    // arctangent, sine or cosine to place it.
    BodyPose pose = !reparented && !rb.Object().Parent() && SameTurnAndScale(rb.syncedTurnAndScale, t)
                        ? BodyPose{t.LocalPosition().XY(), rb.syncedAngle}
                        : PoseOf(rb.Object());
    if (pose.position == rb.syncedPosition && pose.angle == rb.syncedAngle) return;
    // Game code moved the object: the body jumps there.
    rb.body->SetTransform(ToB2(pose.position), pose.angle);
    if (rb.body->GetType() == b2_staticBody) StillWorldChanged();
    rb.syncedPosition = pose.position;
    rb.syncedAngle = pose.angle;
    KeepTurnAndScale(rb.syncedTurnAndScale, t);
}

void PhysicsWorld::SyncCollider(Collider& c, bool reparented) {
    if (reparented && !SameChain(c.watchedChain, c.Object())) {
        Unwatch(c.watchedChain, {.collider = &c});
        Watch(c.watchedChain, c.Object(), {.collider = &c});
    }
    if (c.shapeDirty) {
        BuildShapes(c, c.attachedTo ? c.attachedTo : BodyFor(c));
        return;
    }
    if (c.ownBody) {
        const Transform& t = c.Object().transform();
        if (!reparented && !c.Object().Parent() && c.linearSteady && SameTurnAndScale(c.steadyTurnAndScale, t)) {
            // Top-level and turned and scaled as then: its world matrix's turn and scale part
            // is the one kept, and its position its own.
            Slide(c, t.LocalPosition().XY());
            return;
        }
        Affine world = t.LocalToWorld();
        // A moving obstacle mostly slides: its angle and shapes are those of the last
        // sync, and it needs no arctangent, sine or cosine to be placed.
        if (c.linearSteady && SameTurnAndScale(c.steadyLinear, world)) {
            Slide(c, {world.tx, world.ty});
            return;
        }
        BodyPose pose = PoseFrom(world);
        if (pose.position != c.ownPosition || pose.angle != c.ownAngle) {
            c.ownBody->SetTransform(ToB2(pose.position), pose.angle);
            MarkMoving(c);
            c.ownPosition = pose.position;
            c.ownAngle = pose.angle;
        }
        c.linearSteady = Near(FrameAgainst(pose, world), c.shapeFrame);
        if (!c.linearSteady) RefitShapes(c);
        KeepTurnAndScale(c.steadyLinear, world);
        KeepTurnAndScale(c.steadyTurnAndScale, t);
        return;
    }
    if (!c.attachedTo) return;
    if (&c.attachedTo->Object() != &c.Object()) {
        // Scale changed, or a child collider moved against its body: reshape it.
        if (!Near(ShapeFrame(c, c.attachedTo->Object()), c.shapeFrame)) RefitShapes(c);
        return;
    }
    // On the body's own object: with the world turn and scale of the last check that found
    // the shapes in place, the object only slid (game code placing its body), shapes and all.
    Affine world = c.Object().transform().LocalToWorld();
    if (c.linearSteady && SameTurnAndScale(c.steadyLinear, world)) return;
    bool fits = Near(FrameAgainst(PoseFrom(world), world), c.shapeFrame);
    if (!fits) RefitShapes(c);
    c.linearSteady = fits;
    KeepTurnAndScale(c.steadyLinear, world);
}

// ---- the step ----

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0)) return;
    Sync();
    BeginMoves(seconds);
    impl->world.Step(seconds, settings.velocityIterations, settings.positionIterations);
    EndMoves();
    WriteBack();
    FindKinematicContacts();
    DeliverContacts();
}

void PhysicsWorld::BeginMoves(float seconds) {
    impl->moves.clear();
    for (Rigidbody2D* rb : impl->bodies) {
        if (!rb->hasMoveTarget && !rb->hasRotationTarget) continue;
        b2Body* body = rb->body;
        impl->moves.push_back({rb, body->GetLinearVelocity(), body->GetAngularVelocity()});
        // Moving by velocity for one step lets the body meet what lies on its way.
        if (rb->hasMoveTarget) body->SetLinearVelocity(ToB2((rb->moveTarget - FromB2(body->GetPosition())) / seconds));
        if (rb->hasRotationTarget)
            body->SetAngularVelocity((rb->rotationTarget * DEG2RAD - body->GetAngle()) / seconds);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

void PhysicsWorld::EndMoves() {
    for (const auto& move : impl->moves) {
        Rigidbody2D* rb = move.body;
        b2Body* body = rb->body;
        // Land exactly on the target: the solver may clamp or the body may be static.
        b2Vec2 p = rb->hasMoveTarget ? ToB2(rb->moveTarget) : body->GetPosition();
        float angle = rb->hasRotationTarget ? rb->rotationTarget * DEG2RAD : body->GetAngle();
        if (b2DistanceSquared(p, body->GetPosition()) > 1e-8f || angle != body->GetAngle()) {
            body->SetTransform(p, angle);
            if (body->GetType() == b2_staticBody) StillWorldChanged();
        }
        body->SetLinearVelocity(move.velocity);
        body->SetAngularVelocity(move.angular);
        rb->hasMoveTarget = rb->hasRotationTarget = false;
    }
    impl->moves.clear();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : impl->bodies) {
        b2Body* body = rb->body;
        Vec2 p = FromB2(body->GetPosition());
        // Box2D's angle grows without bound; the transform's is read back wrapped.
        float turn = body->GetAngle() - rb->syncedAngle;
        if (turn != 0) turn = std::remainder(turn, 2.0f * PI);
        if (p == rb->syncedPosition && turn == 0) continue;
        Transform& t = rb->transform();
        bool turns = turn != 0 && !rb->freezeRotation;
        writing = rb;
        // A turn leaves the body's own shapes as they were, unless an unevenly scaled
        // parent skews them: with a parent they are checked at the next sync.
        writingSkews = turns && rb->Object().Parent();
        // The world sets every transform's watcher, always one of its records.
        auto* watch = static_cast<TransformWatch*>(t.Watcher());
        bool quiet = watch && watch->onlyOwnBody && !writingSkews;
        if (quiet) t.SetWatcher(nullptr);
        WritePose(*rb, p, turns ? turn : 0);
        if (quiet) t.SetWatcher(watch);
    }
    writing = nullptr;
    writingSkews = false;
}

void PhysicsWorld::WritePose(Rigidbody2D& rb, Vec2 p, float turn) {
    Transform& t = rb.transform();
    GameObject* parent = rb.Object().Parent();
    if (!parent && turn == 0) {
        // The common mover: a top-level object that only slid, whose pose is its position.
        t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
        rb.syncedPosition = p;
        return;
    }
    if (turn != 0) {
        // A mirrored parent turns its children the other way.
        Affine pm = parent ? parent->transform().LocalToWorld() : Affine{};
        float sign = pm.a * pm.d - pm.b * pm.c < 0 ? -1.0f : 1.0f;
        t.SetLocalRotation(t.LocalRotation() + turn * RAD2DEG * sign);
    }
    t.SetPosition({p.x, p.y, t.Position().z});
    BodyPose pose = PoseOf(rb.Object());
    rb.syncedPosition = pose.position;
    rb.syncedAngle = pose.angle;
    KeepTurnAndScale(rb.syncedTurnAndScale, t);
}

}  // namespace engine
