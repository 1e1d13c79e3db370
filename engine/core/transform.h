#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;

/// Told of every change of the transforms it watches, so that a system keeping copies of
/// world poses (the physics world) visits what moved instead of polling all it holds.
class TransformWatcher {
public:
    virtual void TransformChanged(Transform& changed) = 0;
    /// The transform is being destroyed: forget it.
    virtual void TransformGone(Transform& gone) = 0;

protected:
    ~TransformWatcher() = default;
};

/// Position, rotation about z (degrees) and scale of an object relative to its parent.
/// World values are derived by walking up the parents; hierarchies here are shallow.
class Transform {
public:
    // A new transform counts as just changed, so whatever caches it learns of it.
    explicit Transform(GameObject& object) : owner(object), changedAt(++changes) {}
    ~Transform() {
        if (watcher) watcher->TransformGone(*this);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return localPosition; }
    // Setting a value it already has is no change: animators and layouts re-assert values
    // every frame, and a change costs every cache that depends on this transform.
    void SetLocalPosition(Vec3 p) {
        if (p == localPosition) return;
        localPosition = p;
        Touch();
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        if (degrees == localRotation) return;
        localRotation = degrees;
        Touch();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale) return;
        localScale = s;
        Touch();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 LossyScale() const;

    Affine LocalMatrix() const;
    Affine LocalToWorld() const;
    Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    /// The object's local +y and +x axes in world space.
    Vec2 Up() const;
    Vec2 Right() const;
    void Translate(Vec3 delta) {
        localPosition += delta;
        Touch();
    }

    GameObject& Owner() const { return owner; }
    /// Grows on every change of any transform or parent on this thread: one number that
    /// tells a system whether anything at all has moved since it last looked.
    static uint64_t Changes() { return changes; }
    /// `Changes()` as it stood right after this transform last changed: it has not moved
    /// since a moment at which `Changes()` read at least this.
    uint64_t ChangedAt() const { return changedAt; }
    /// The parent changed: the world matrix did, though no local value may have.
    void NoteReparented() { Touch(); }
    /// The one watcher told of this transform's changes (none: null).
    TransformWatcher* Watcher() const { return watcher; }
    void SetWatcher(TransformWatcher* value) { watcher = value; }

private:
    GameObject& owner;
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale = Vec3::One();
    // The local matrix is kept until a local value changes: world matrices are asked for
    // every physics step for every piece, and most pieces never move.
    mutable Affine localMatrix;
    mutable bool localDirty = true;
    static thread_local inline uint64_t changes = 0;
    uint64_t changedAt;
    TransformWatcher* watcher = nullptr;

    void Touch() {
        localDirty = true;
        changedAt = ++changes;
        if (watcher) watcher->TransformChanged(*this);
    }
};

}  // namespace engine
