/*
 * Derives world values from local ones by walking up the parents on each call. Only a transform's
 * own local matrix is cached, so moving a parent leaves nothing to invalidate in its children. The
 * world setters convert into the parent's space and go through the local setters, which mark the
 * matrix dirty and tell the watcher.
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

Affine Transform::LocalMatrix() const {
    if (localDirty) {
        localMatrix = Affine::TRS(localPosition.XY(), localRotation, {localScale.x, localScale.y});
        localDirty = false;
    }
    return localMatrix;
}

Affine Transform::LocalToWorld() const {
    Affine m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through its own local matrix first
    // and the root's last.
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    // A top-level object's matrix places it at its own position: no matrix needed.
    if (!owner.Parent()) return localPosition;
    // Depth lies outside the 2D matrix: it is a plain sum, untouched by the parents' scale or
    // rotation.
    float z = localPosition.z;
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) z += p->transform().localPosition.z;
    Affine m = LocalToWorld();
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    GameObject* parent = owner.Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    Vec2 local = parent->transform().InverseTransformPoint(world.XY());
    float parentZ = parent->transform().Position().z;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::Rotation() const {
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    float r = localRotation;
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) r += p->transform().localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    GameObject* parent = owner.Parent();
    SetLocalRotation(parent ? worldDegrees - parent->transform().Rotation() : worldDegrees);
}

Vec2 Transform::LossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (GameObject* p = owner.Parent(); p; p = p->Parent()) {
        s.x *= p->transform().localScale.x;
        s.y *= p->transform().localScale.y;
    }
    return s;
}

Vec2 Transform::Up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }
Vec2 Transform::Right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }

}  // namespace engine
