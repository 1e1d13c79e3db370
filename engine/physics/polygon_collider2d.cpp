/*
 * Stores an outline and hands it to the physics world as one polygon piece; an empty outline adds
 * no piece.
 */
#include "engine/physics/polygon_collider2d.h"

#include <utility>

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkShapeDirty();
}

void PolygonCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    if (!points.empty()) out.push_back(ColliderShape::Outline(ColliderShape::Kind::Polygon, points, Offset()));
}

}  // namespace engine
