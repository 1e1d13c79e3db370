#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;
class UiDrawList;
class Texture;

/// Base of everything a canvas draws (images, texts). Colour is the graphic's own; tint is
/// a second multiplier that controls lay over it (a button's state colours) so a fade of
/// one never fights the other. Graphics with `raycastTarget` catch touches.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    Color Tint() const { return tint; }
    void SetTint(Color t) { tint = t; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    RectTransform& Rect() const;
    /// Whether a world-space point falls on the graphic (its rectangle by default).
    virtual bool HitTest(Vec2 world) const;
    /// The texture its triangles sample; null for solid colour.
    virtual const Texture* MainTexture() const { return nullptr; }
    /// The part of that texture they sample, in its pixels; empty for all of it.
    virtual engine::Rect MainRegion() const { return {}; }
    /// Adds its triangles in its own space; `drawColor` already holds tint and group alpha.
    virtual void Populate(UiDrawList& list, Color drawColor) const = 0;

    void OnCreate() override;

private:
    Color color = Color::White();
    Color tint = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
