#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_material.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Transform;
class Rigidbody2D;

/// Base of every collider. A collider joins the nearest enabled Rigidbody2D on its object or
/// up its parents; with none it stands still as part of the static world, following its
/// object's transform when game code moves it. Disabling the component (or deactivating the
/// object) takes it out of the world; enabling puts it back. The object's scale applies.
class Collider : public Component {
public:
    ~Collider() override;

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    /// A trigger is passed through and reports OnTriggerEnter; a solid one makes bodies bounce.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    PhysicsMaterial Material() const { return material; }
    void SetMaterial(PhysicsMaterial value);

    /// The body this collider moves with, or null when it is part of the static world.
    Rigidbody2D* AttachedRigidbody() const { return attachedTo; }
    /// True when the collider is in the simulation (enabled, active, valid shape).
    bool IsInWorld() const { return !fixtures.empty(); }
    /// World-space bounds of the simulated shapes; empty when not in the world.
    Rect Bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    /// This collider's outline pieces, in its object's local space with the offset applied.
    virtual void AppendShapes(std::vector<ColliderShape>& out) const = 0;

protected:
    /// Subclasses call this when their geometry changes, so the shapes are rebuilt.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    Vec2 offset;
    bool isTrigger = false;
    PhysicsMaterial material;

    // Owned by the physics world.
    PhysicsWorld* world = nullptr;
    int worldSlot = -1;
    Rigidbody2D* attachedTo = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
    Affine shapeFrame;  // collider local space -> body space, as last built
    Vec2 ownPosition;   // own static body's pose as last synced
    float ownAngle = 0;
    // The world matrix's turn-and-scale part at the last sync that found the shapes in place:
    // while it stays the same, a move is a slide (same angle, same shapes).
    float steadyLinear[4] = {};
    float steadyTurnAndScale[3] = {};  // ... and its transform's own rotation and scale then
    bool linearSteady = false;
    bool shapeDirty = true;
    bool queued = false;                   // waits in the world's list for the next sync
    std::vector<Transform*> watchedChain;  // its object's transform and its parents'
    bool moving = false;                   // game code has moved it (no body): never still
};

}  // namespace engine
