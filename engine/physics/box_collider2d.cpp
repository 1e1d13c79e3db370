/*
 * Outlines the box as four corners around the offset; a new size asks for a rebuild.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>
#include <utility>

namespace engine {

void BoxCollider2D::SetSize(Vec2 value) {
    if (size == value) return;
    size = value;
    MarkShapeDirty();
}

void BoxCollider2D::AppendShapes(std::vector<ColliderShape>& out) const {
    // Size (4, -2) gives (2, 1), so a negative size keeps the corner order.
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    Vec2 o = Offset();
    ColliderShape box;
    box.kind = ColliderShape::Kind::Polygon;
    box.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
    out.push_back(std::move(box));
}

}  // namespace engine
