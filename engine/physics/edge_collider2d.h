#pragma once
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A path of edges for terrain pieces. Open, it is a polyline solid from both sides; closed,
/// it is an outline solid from the outside (bodies inside it are not pushed out).
class EdgeCollider2D : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);
    bool Closed() const { return closed; }
    void SetClosed(bool value);
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points;
    bool closed = false;
};

}  // namespace engine
