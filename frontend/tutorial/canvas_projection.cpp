/*
 * Carries a point through three spaces in turn: the main camera takes it from world to screen, the
 * canvas from screen to its own world, and `space` into local coordinates.
 */
#include "frontend/tutorial/canvas_projection.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace moonhop {

std::optional<engine::Vec2> CanvasLocalPoint(engine::Vec3 worldPoint, const engine::Canvas& canvas,
                                             const engine::Transform& space) {
    auto* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    engine::Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    return space.InverseTransformPoint(canvas.ScreenToWorld(screen.XY()));
}

}  // namespace moonhop
