/*
 * Supplies one circle around the offset, its radius taken as a magnitude, and marks the shape for
 * rebuilding when a different radius is set.
 */
#include "engine/physics/circle_collider2d.h"

#include <cmath>
#include <utility>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (radius == value) return;
    radius = value;
    MarkShapeDirty();
}

void CircleCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    ColliderShape circle;
    circle.kind = ColliderShape::Kind::Circle;
    circle.center = Offset();
    circle.radius = std::fabs(radius);
    out.push_back(std::move(circle));
}

}  // namespace engine
