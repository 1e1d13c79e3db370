/*
 * Maps between world units and screen pixels for orthographic cameras and picks the main one.
 * Cameras enter a shared list when constructed and leave it when destroyed, so Main can search it
 * in creation order. Point conversions go through WorldToScreenMatrix, which, like ViewRect,
 * depends on ScreenPixels for the screen's shape.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// Without a display the reference portrait screen stands in.
constexpr Vec2 REFERENCE_SCREEN{1080, 1920};
}  // namespace

// Created on first call, so it exists before any camera registers. The pointers are not owned.
std::vector<Camera*>& RenderRegistry::Cameras() {
    static std::vector<Camera*> all;
    return all;
}

Camera::Camera() { RenderRegistry::Cameras().push_back(this); }

Camera::~Camera() {
    auto& all = RenderRegistry::Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry::Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Object().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

// Each source counts only if both sides are positive, so Aspect never divides by zero.
Vec2 Camera::ScreenPixels() const {
    if (screenOverride.x > 0 && screenOverride.y > 0) return screenOverride;
    if (auto* rs = RenderSystem::Current()) {
        Vec2 s = rs->ScreenPixels();
        if (s.x > 0 && s.y > 0) return s;
    }
    return REFERENCE_SCREEN;
}

float Camera::Aspect() const {
    Vec2 s = ScreenPixels();
    return s.x / s.y;
}

Affine Camera::WorldToScreenMatrix() const {
    Vec2 s = ScreenPixels();
    // 1920 pixels at the default size 9.6 give 100 pixels per unit. The floor avoids dividing by
    // zero.
    float ppu = s.y / (2.0f * std::max(orthographicSize, 1e-4f));
    Vec3 p = transform().Position();
    return {ppu, 0, 0, -ppu, s.x * 0.5f - p.x * ppu, s.y * 0.5f + p.y * ppu};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 p = WorldToScreenMatrix().Apply(world.XY());
    return {p.x, p.y, world.z - transform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 p = WorldToScreenMatrix().Inverse().Apply(screen.XY());
    return {p.x, p.y, transform().Position().z + screen.z};
}

Rect Camera::ViewRect() const {
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    Vec3 p = transform().Position();
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace engine
