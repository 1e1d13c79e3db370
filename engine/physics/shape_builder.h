#pragma once
// Internal to engine/physics: collider outlines to Box2D shapes.
#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {

/// Turns one outline piece, placed by `frame` into body space, into Box2D shapes passed to
/// `emit` one by one (a chain shape owns memory and must not be copied). Returns false and a
/// reason when the piece cannot be simulated (too small, too few distinct points).
bool BuildShapes(const ColliderShape& piece, const Affine& frame, const std::function<void(const b2Shape&)>& emit,
                 std::string& problem);

/// Splits a simple counter-clockwise polygon into triangles (indices into `points`).
void Triangulate(const std::vector<Vec2>& points, std::vector<int>& triangles);

}  // namespace engine
