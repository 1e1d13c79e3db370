/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while there is one,
 * so setters work before the component joins a world. Enabling adds it to the current engine's
 * world; disabling or destroying removes it. Getters of pose and motion ask the Box2D body first
 * and fall back to the fields or the transform. Angles are degrees here and radians in Box2D.
 * Changes that disturb the shapes' mass end in ApplyMass, which puts the chosen mass back.
 */
#include "engine/physics/rigidbody2d.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {
b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        // Leaves the switch for the return below, so a value outside the enum also becomes
        // dynamic.
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    // The world lists bodies by raw pointer, so this one must leave before its memory goes.
    if (world) world->Remove(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Of(Engine::Current()).Add(*this); }

void Rigidbody2D::OnDisable() {
    if (world) world->Remove(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType = type;
    if (!body) return;
    // Nearby pieces gathered for kinematic bodies go stale when a piece starts or stops standing
    // still.
    world->StillWorldChanged();
    body->SetType(ToB2(type));
    ApplyMass();  // Box2D recomputes the mass from the shapes on a type change
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (!body) return;
    body->SetEnabled(value);
    world->StillWorldChanged();
}

bool Rigidbody2D::IsAwake() const { return body ? body->IsAwake() : awake; }

void Rigidbody2D::Sleep() {
    awake = false;
    velocity = {};
    angularVelocity = 0;
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body) body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    awake = true;
    if (body) body->SetAwake(true);
}

Vec2 Rigidbody2D::Velocity() const { return body ? FromB2(body->GetLinearVelocity()) : velocity; }

void Rigidbody2D::SetVelocity(Vec2 value) {
    velocity = value;
    if (body) body->SetLinearVelocity(engine::ToB2(value));
}

float Rigidbody2D::AngularVelocity() const { return body ? body->GetAngularVelocity() * RAD2DEG : angularVelocity; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (body) body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (bodyType != BodyType::Dynamic) return;
    if (body) {
        body->ApplyLinearImpulseToCenter(engine::ToB2(impulse), true);
    } else {
        // Without a body the change gathers in the field: impulse 6 on mass 2 adds 3.
        velocity += impulse / mass;
    }
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (body) body->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque) {
    if (body) body->ApplyTorque(torque, true);
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(value > 0)) {
        log::Warning("rigid body on \"" + Object().Name() + "\": mass must be positive; kept " + std::to_string(mass));
        return;
    }
    mass = value;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (body) body->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float value) {
    linearDrag = value;
    if (body) body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag = value;
    if (body) body->SetAngularDamping(value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (!body) return;
    body->SetFixedRotation(value);
    // Box2D recomputes mass from the shapes when fixed rotation changes.
    ApplyMass();
}

Vec2 Rigidbody2D::Position() const { return body ? FromB2(body->GetPosition()) : Object().transform().Position().XY(); }

float Rigidbody2D::Rotation() const { return body ? body->GetAngle() * RAD2DEG : Object().transform().Rotation(); }

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!body) {
        Transform& t = Object().transform();
        t.SetPosition({position.x, position.y, t.Position().z});
        return;
    }
    // Only records the target; a later call before it is used replaces it.
    hasMoveTarget = true;
    moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!body) {
        Object().transform().SetRotation(degrees);
        return;
    }
    hasRotationTarget = true;
    rotationTarget = degrees;
}

void Rigidbody2D::ApplyMass() {
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the spread of the mass; the mass itself is ours.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Box2D gives inertia about the body's origin, so the centre's offset is taken out. Mass 4,
    // inertia 6, centre (1, 0) gives (6 - 4) / 4 = 0.5; for mass 2 the inertia below becomes 2 *
    // (0.5 + 1) = 3.
    float spread = data.mass > 0 ? (data.I - data.mass * b2Dot(data.center, data.center)) / data.mass : 0.0f;
    data.mass = mass;
    // Box2D asserts a positive inertia about the centre; a body without one does not turn.
    data.I = spread > 1e-9f ? mass * (spread + b2Dot(data.center, data.center)) : 0.0f;
    body->SetMassData(&data);
}

}  // namespace engine
