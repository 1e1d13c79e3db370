/*
 * Hands a sprite to the context with its object's world transform; without one, nothing is drawn.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite) return {};
    Vec2 size = sprite->Size(), scale = transform().LossyScale();
    // Mirroring by negative scale must not make the size negative.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (sprite) context.DrawSprite(*sprite, transform().LocalToWorld(), color, flipX, flipY);
}

}  // namespace engine
