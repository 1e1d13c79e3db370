/*
 * Reads the screen's edges from the main camera's view at the moment of the call, so callers that
 * store the result keep the old edges when the camera moves.
 */
#include "playfield/pieces/screen_edges.h"

#include "engine/render/camera.h"

namespace moonhop {

namespace {
// Half of 1080 by 1920 pixels at 100 pixels per unit.
constexpr engine::Vec2 REFERENCE_HALF_SCREEN{5.4f, 9.6f};
}

engine::Vec2 ScreenTopRightInWorld() {
    auto* cam = engine::Camera::Main();
    if (!cam) return REFERENCE_HALF_SCREEN;
    engine::Rect view = cam->ViewRect();
    return {view.x + view.width, view.y + view.height};
}

float ScreenBottomInWorld() {
    auto* cam = engine::Camera::Main();
    return cam ? cam->ViewRect().y : -REFERENCE_HALF_SCREEN.y;
}

}  // namespace moonhop
