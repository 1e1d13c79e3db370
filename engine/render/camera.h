#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/renderable.h"

namespace engine {

/// An orthographic camera looking down -z at the x-y plane, world y up. Its view is
/// centred on its object's position; its height is twice `orthographicSize`, its width follows
/// the screen's shape. Screen points are pixels, origin top-left, y down (as touches arrive).
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    Camera();
    ~Camera() override;

    float orthographicSize = 9.6f;  // half the visible height in world units (1920 px / 100 / 2)
    Color clearColor{0.09f, 0.13f, 0.27f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;  // lower depth draws first
    uint32_t cullingMask = ALL_LAYERS;

    /// The active camera tagged "MainCamera", else the first active camera, else null.
    static Camera* Main();

    /// Screen width over height.
    float Aspect() const;
    Vec2 ScreenPixels() const;
    /// World -> screen pixels; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Screen pixels -> world; z of the result is the camera's z plus `screen.z`.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World -> screen as one transform (what renderers draw with).
    Affine WorldToScreenMatrix() const;
    /// The visible world rectangle (x, y bottom-left, width, height).
    Rect ViewRect() const;

    /// Overrides the screen size this camera converts for (tools, tests without a display);
    /// zero restores the display's size.
    void SetScreenOverride(Vec2 pixels) { screenOverride = pixels; }

private:
    Vec2 screenOverride;
};

}  // namespace engine
