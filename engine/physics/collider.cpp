/*
 * Carries a collider's changes to the physics world: enabling adds it, disabling or destruction
 * removes it, and a new offset or trigger flag queues it for a rebuild. A new material is written
 * straight to the live fixtures.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

Collider::~Collider() {
    if (world) world->Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(Engine::Current()).Add(*this); }

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

void Collider::MarkShapeDirty() {
    // Set even with no world to queue in, so the change stays on record.
    shapeDirty = true;
    if (world) world->Queue(*this);
}

void Collider::SetOffset(Vec2 value) {
    if (offset == value) return;
    offset = value;
    MarkShapeDirty();
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    MarkShapeDirty();
}

void Collider::SetMaterial(PhysicsMaterial value) {
    material = value;
    for (b2Fixture* f : fixtures) {
        f->SetFriction(value.friction);
        f->SetRestitution(value.bounciness);
    }
}

Rect Collider::Bounds() const {
    // A b2AABB starts uninitialised, so the first box is copied rather than combined.
    bool any = false;
    b2AABB all;
    for (b2Fixture* f : fixtures) {
        for (int k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), k);
            if (any) {
                all.Combine(box);
            } else {
                all = box;
                any = true;
            }
        }
    }
    if (!any) return {};
    // Corners (1,2) and (4,6) give x 1, y 2, width 3, height 4.
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

}  // namespace engine
