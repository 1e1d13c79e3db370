#pragma once
#include "engine/physics/collider.h"

namespace engine {

/// A circle around the offset; a non-uniform scale uses the larger axis.
class CircleCollider2D : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
