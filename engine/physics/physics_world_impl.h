#pragma once
// Internal to engine/physics: the Box2D side of the physics world.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"

namespace engine {

class GameObject;

/// A contact that began during a step, held until the step is over.
struct PendingContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    ObjectId objectA, objectB;          // the colliders' objects, checked before delivery
    ObjectId bodyObjectA, bodyObjectB;  // their bodies' objects when they differ
    bool trigger = false;
    bool hasPoint = false;
    Vec2 point;
    Vec2 normal;            // from a towards b
    Vec2 relativeVelocity;  // b's velocity minus a's
};

/// Placement of an object as a body sees it: origin and the angle of its x axis (radians).
struct BodyPose {
    Vec2 position;
    float angle = 0;
    bool operator==(const BodyPose&) const = default;
};

BodyPose PoseOf(const GameObject& object);
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

/// The colliders and bodies whose world pose depends on one transform (their own or a
/// parent's): the transform tells this record of each change, which queues them for the sync.
struct TransformWatch final : TransformWatcher {
    PhysicsWorld* world = nullptr;
    const GameObject* owner = nullptr;  // the transform's object
    std::vector<PhysicsWorld::Dependent> dependents;
    // Only one body and colliders on the owner itself follow the transform: when the world
    // writes that body's pose back, there is no one to tell.
    bool onlyOwnBody = true;
    void Recount();
    void TransformChanged(Transform&) override;
    void TransformGone(Transform& gone) override;
};

/// What a kinematic body with full contacts may meet soon, kept while the still part of the
/// world does not change, so that a step looks at a few nearby pieces instead of querying
/// the whole world, and runs the exact shape test only where the shapes may have met.
struct KinematicReach {
    struct Candidate {
        b2Fixture* fixture;
        int child;
        float gap = -1;   // the shapes' distance at the last exact test; negative: unknown
        b2Vec2 at{0, 0};  // the body's pose at that test
        float angle = 0;
    };
    /// One child shape of one of the body's fixtures, with the still pieces around it.
    struct Part {
        b2Fixture* fixture;
        int child;
        b2AABB reach{};    // the part's bounds, grown: candidates hold while it stays inside
        float radius = 0;  // how far the part reaches from the body's origin
        bool gathered = false;
        std::vector<Candidate> still;
    };
    std::vector<Part> parts;
    uint64_t stillChanges = 0;  // the world's count when the parts were gathered
};

struct PhysicsWorld::Impl : public b2ContactListener {
    Impl();
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    struct Touch {
        Collider* a;
        Collider* b;
        int fixturePairs;  // a collider made of several pieces touches once, however many meet
    };
    struct KinematicPair {
        Collider* a;
        Collider* b;
        bool operator==(const KinematicPair&) const = default;
    };

    b2World world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Touch> touching;
    std::vector<PendingContact> pending;
    std::vector<PendingContact> delivering;
    std::vector<KinematicPair> kinematicTouching, kinematicNow, kinematicPart;
    // Grows whenever a piece that stands still (not dynamic, kinematic or moved each frame)
    // is made, removed, reshaped or placed: kinematic reaches gathered before are stale.
    uint64_t stillChanges = 1;
    std::vector<Collider*> movingColliders;  // body-less colliders game code has moved
    struct MovingPiece {
        b2Fixture* fixture;
        int child;
    };
    std::vector<MovingPiece> movingPieces;  // the kinematic and moving pieces, as of:
    uint64_t movingPiecesAt = 0;
    struct MoveRestore {
        Rigidbody2D* body;
        b2Vec2 velocity;  // what the body moved at before MovePosition borrowed its velocity
        float angular;
    };
    std::vector<MoveRestore> moves;
    std::vector<ColliderShape> shapeScratch;
    // Keyed by the transform, only ever compared: a destroyed one has been erased already.
    std::unordered_map<Transform*, std::unique_ptr<TransformWatch>> watched;
    // What changed since the last sync, each in it once.
    std::vector<Rigidbody2D*> queuedBodies;
    std::vector<Collider*> queuedColliders;
    uint64_t hierarchyAt = 0;  // GameObject::HierarchyChanges() at the last sync
};

/// Contact details of two overlapping fixtures that Box2D gives no manifold for.
PendingContact MakeContact(b2Fixture* fa, int childA, b2Fixture* fb, int childB);
/// Fills the object ids of a contact from its colliders.
void FillContactObjects(PendingContact& contact);

}  // namespace engine
