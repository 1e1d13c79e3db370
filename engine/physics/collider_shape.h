#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One piece of a collider's outline in the collider object's local space (offset applied),
/// before the object's scale and placement; the physics world turns it into simulation shapes.
struct ColliderShape {
    enum class Kind {
        Circle,   // center + radius
        Polygon,  // a simple polygon, convex or not (split into convex pieces as needed)
        Loop,     // a closed outline that is solid from the outside
        Chain,    // an open polyline, solid from both sides
    };
    Kind kind = Kind::Polygon;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;

    /// An outline of `kind` through `outline`'s points moved by `offset`.
    static ColliderShape Outline(Kind kind, const std::vector<Vec2>& outline, Vec2 offset) {
        ColliderShape shape;
        shape.kind = kind;
        shape.points.reserve(outline.size());
        for (Vec2 p : outline) shape.points.push_back(p + offset);
        return shape;
    }
};

}  // namespace engine
