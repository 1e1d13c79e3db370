/*
 * Hands its path to the physics world as one open chain or closed loop, and requests a rebuild
 * when the path is set.
 */
#include "engine/physics/edge_collider2d.h"

#include <utility>

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkShapeDirty();
}

void EdgeCollider2D::SetClosed(bool value) {
    if (closed == value) return;
    closed = value;
    MarkShapeDirty();
}

void EdgeCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    // Without points there is no outline, so nothing is added.
    if (points.empty()) return;
    out.push_back(
        ColliderShape::Outline(closed ? ColliderShape::Kind::Loop : ColliderShape::Kind::Chain, points, Offset()));
}

}  // namespace engine
