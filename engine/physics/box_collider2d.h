#pragma once
#include "engine/physics/collider.h"

namespace engine {

/// An axis-aligned box in its object's space, centred on the offset.
class BoxCollider2D : public Collider {
public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size{1, 1};
};

}  // namespace engine
