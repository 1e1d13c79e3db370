#pragma once
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace moonhop {

/// Where a play-field point shows on `canvas`, in the local space of `space` (a UI object of
/// that canvas), as the main camera sees it; nothing without a main camera.
std::optional<engine::Vec2> CanvasLocalPoint(engine::Vec3 worldPoint, const engine::Canvas& canvas,
                                             const engine::Transform& space);

}  // namespace moonhop
