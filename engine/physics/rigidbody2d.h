#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Transform;
struct KinematicReach;

/// How a body takes part in the simulation.
enum class BodyType {
    Dynamic,    // moved by gravity, forces, impulses and contacts
    Kinematic,  // moved only by its velocity or MovePosition; pushes dynamic bodies
    Static,     // never moves by itself
};

/// A simulated body. Colliders on its object and on its children move with it. After each
/// physics step a dynamic (or moving kinematic) body writes its pose to its object's transform;
/// moving the transform by hand teleports the body at the next step.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType BodyKind() const { return bodyType; }
    /// Changing the type keeps the mass set here.
    void SetBodyType(BodyType type);
    bool IsDynamic() const { return bodyType == BodyType::Dynamic; }
    bool IsKinematic() const { return bodyType == BodyType::Kinematic; }

    /// A body out of the simulation hangs still, untouched by gravity, and meets nothing.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    /// Stops the body (velocity zeroed) until something touches or moves it.
    void Sleep();
    void WakeUp();

    Vec2 Velocity() const;
    void SetVelocity(Vec2 value);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// An instant change of momentum: the velocity changes by impulse / mass at once.
    void AddImpulse(Vec2 impulse);
    /// A force applied over the next physics step.
    void AddForce(Vec2 force);
    void AddTorque(float torque);

    float Mass() const { return mass; }
    /// The body's mass whatever the size of its colliders; must be positive.
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    float Drag() const { return linearDrag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    /// A kinematic body normally meets only dynamic bodies; with this on it also meets
    /// triggers and static or kinematic colliders (reported after each step).
    bool FullKinematicContacts() const { return fullKinematicContacts; }
    void SetFullKinematicContacts(bool value) { fullKinematicContacts = value; }

    /// The body's world position and rotation (degrees) in the simulation.
    Vec2 Position() const;
    float Rotation() const;
    /// Moves a kinematic body to `position` over the next physics step, meeting what lies
    /// on the way (a teleport through the transform would skip it).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMass();

    BodyType bodyType = BodyType::Dynamic;
    bool simulated = true;
    bool awake = true;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool fullKinematicContacts = false;

    // Owned by the physics world.
    PhysicsWorld* world = nullptr;
    int worldSlot = -1;
    b2Body* body = nullptr;
    Vec2 syncedPosition;  // pose last exchanged with the transform
    float syncedAngle = 0;
    float syncedTurnAndScale[3] = {};       // its transform's own rotation and scale then
    bool queued = false;                    // waits in the world's list for the next sync
    std::vector<Transform*> watchedChain;   // its object's transform and its parents'
    std::unique_ptr<KinematicReach> reach;  // with full kinematic contacts: what is near
    bool hasMoveTarget = false;
    bool hasRotationTarget = false;
    Vec2 moveTarget;
    float rotationTarget = 0;
};

}  // namespace engine
