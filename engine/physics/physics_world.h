#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_settings.h"

class b2Body;

namespace engine {

class Engine;
class Collider;
class GameObject;
class Rigidbody2D;
struct TransformWatch;

/// What a ray cast hit; converts to false when it hit nothing.
struct RaycastHit2D {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D simulation of one engine, made on first use and stepped in the engine's physics
/// phase: transforms moved by game code are pushed in, the world steps by the fixed step,
/// bodies write their poses back, then the contacts of the step are delivered as
/// OnTriggerEnter / OnCollisionEnter to the components of both objects.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `engine`, made and hooked into its frame the first time it is asked for.
    static PhysicsWorld& Of(Engine& engine);
    /// The current engine's world.
    static PhysicsWorld& Current();

    const PhysicsSettings& Settings() const { return settings; }
    void SetSettings(const PhysicsSettings& value);
    void SetGravity(Vec2 gravity);

    /// One physics step of `seconds` (the engine calls this with the fixed step).
    void Step(float seconds);

    /// The first collider (trigger or solid) overlapping the circle, or null.
    Collider* OverlapCircle(Vec2 center, float radius, bool includeTriggers = true);
    /// Every collider overlapping the circle, appended to `out`; returns how many were added.
    int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out, bool includeTriggers = true);
    /// The nearest collider along the ray within `distance`.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers = false);

    // Internal to engine/physics: components register themselves while they are live.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkAttachDirty() { attachDirty = true; }
    /// A piece that stands still was made, removed, reshaped, placed or changed kind.
    void StillWorldChanged();
    /// The collider's shapes or settings changed: it is rebuilt at the next sync.
    void Queue(Collider& collider);
    /// A collider or body whose world pose follows a watched transform.
    struct Dependent {
        Collider* collider = nullptr;
        Rigidbody2D* body = nullptr;
        bool operator==(const Dependent&) const = default;
    };
    /// Attaches new colliders and pushes what changed since the last sync into the simulation.
    void Sync();
    struct Impl;
    Impl& Internals() { return *impl; }

private:
    friend struct TransformWatch;
    /// A transform the dependents follow has changed.
    void Moved(const std::vector<Dependent>& dependents);
    void Watch(std::vector<Transform*>& chain, GameObject& object, Dependent dependent);
    void Unwatch(std::vector<Transform*>& chain, Dependent dependent);
    void Queue(Rigidbody2D& body);
    void SyncBody(Rigidbody2D& body, bool reparented);
    void MarkMoving(Collider& collider);
    /// Places a body-less collider that only slid.
    void Slide(Collider& collider, Vec2 position);
    void SyncCollider(Collider& collider, bool reparented);
    void DetachShapes(Collider& collider);
    void BuildShapes(Collider& collider, Rigidbody2D* body);
    /// Reshapes a collider whose frame changed (a rescaled block) keeping its body and
    /// fixtures, so what touches it stays in contact; rebuilds when the pieces differ.
    void RefitShapes(Collider& collider);
    Rigidbody2D* BodyFor(const Collider& collider) const;
    static Affine ShapeFrame(const Collider& collider, const GameObject& driver);
    void BeginMoves(float seconds);
    void EndMoves();
    void WriteBack();
    /// Writes a body's pose to its transform: position `p`, turned by `turn` (radians).
    void WritePose(Rigidbody2D& rb, Vec2 p, float turn);
    void FindKinematicContacts();
    void GatherMovingPieces();
    void GatherReach(Rigidbody2D& body);
    void DeliverContacts();

    Engine& engine;
    PhysicsSettings settings;
    std::unique_ptr<Impl> impl;
    bool attachDirty = false;
    // While the world writes a body's pose back, what follows that body needs no sync.
    Rigidbody2D* writing = nullptr;
    bool writingSkews = false;  // ... except shapes a turn under a parent may skew
};

/// Static shortcuts to the current engine's physics world, for game code.
struct Physics2D {
    static Collider* OverlapCircle(Vec2 center, float radius) {
        return PhysicsWorld::Current().OverlapCircle(center, radius);
    }
    static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider*>& out) {
        return PhysicsWorld::Current().OverlapCircleAll(center, radius, out);
    }
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance) {
        return PhysicsWorld::Current().Raycast(origin, direction, distance);
    }
    static Vec2 Gravity() { return PhysicsWorld::Current().Settings().gravity; }
    static void SetGravity(Vec2 g) { PhysicsWorld::Current().SetGravity(g); }
};

}  // namespace engine
