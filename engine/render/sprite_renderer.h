#pragma once
#include <memory>

#include "engine/render/renderable.h"
#include "engine/render/texture.h"

namespace engine {

/// Draws one sprite at its object's transform (position, rotation, scale), tinted by `color`
/// (alpha included) and mirrored about the pivot by flipX / flipY.
class SpriteRenderer : public Renderable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    /// The sprite's size in world units times the object's scale.
    Vec2 WorldSize() const;
    void Draw(RenderContext& context) override;
};

}  // namespace engine
