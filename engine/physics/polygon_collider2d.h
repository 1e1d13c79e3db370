#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A filled simple polygon (any winding, convex or not), moved by the offset.
class PolygonCollider2D : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points;
};

}  // namespace engine
