/*
 * Draws a text as one textured quad in the world. Draw derives a raster scale from the context,
 * Refresh brings pixels and texture up to date with it, and Size converts the pixel box back to
 * world units. Text and style changes are picked up at the next Refresh.
 */
#include "engine/text/text_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Zoom steps finer than this reuse the pixels: a slow camera zoom must not redraw every frame.
constexpr float SCALE_STEP = 0.125f;
}  // namespace

void TextRenderer::Refresh(float screenScale) {
    // Rounds to the nearest step, so 1.3 becomes 1.25. The lower bound of one step keeps the scale
    // above zero, since Size divides by it.
    rasterScale = std::max(SCALE_STEP, std::round(screenScale / SCALE_STEP) * SCALE_STEP);
    TextStyle scaled = style;
    scaled.fontSize *= rasterScale;
    scaled.wrapWidth *= rasterScale;
    image.Update(text, scaled);
    if (image.Version() == uploaded) return;
    uploaded = image.Version();
    const TextPixels& px = image.Pixels();
    if (px.Empty()) {
        texture.reset();
    } else if (texture && texture->Width() == px.width && texture->Height() == px.height) {
        texture->SetPixels(px.rgba.data());
    } else {
        texture = Texture::FromPixels(px.width, px.height, px.rgba.data(), "text");
    }
}

Vec2 TextRenderer::Size() {
    Refresh(rasterScale);
    const TextPixels& px = image.Pixels();
    // Dividing the raster scale out again keeps the world size nearly constant across zooms: 250
    // pixels at scale 1.25 and 100 pixels per unit give 2 units.
    float unit = pixelsPerUnit * rasterScale;
    return {static_cast<float>(px.width) / unit, static_cast<float>(px.height) / unit};
}

void TextRenderer::Draw(RenderContext& context) {
    if (color.a <= 0 || text.empty()) return;
    Refresh(context.PixelsPerUnit() / pixelsPerUnit);
    Vec2 size = Size();
    if (!texture) return;
    float left = style.alignH == TextAlignH::Left ? 0 : style.alignH == TextAlignH::Center ? -size.x / 2 : -size.x;
    float top = style.alignV == TextAlignV::Top ? 0 : style.alignV == TextAlignV::Middle ? size.y / 2 : size.y;
    float right = left + size.x, bottom = top - size.y;
    Affine toWorld = transform().LocalToWorld();
    std::array<Vec2, 4> corners = {toWorld.Apply({left, bottom}), toWorld.Apply({right, bottom}),
                                   toWorld.Apply({right, top}), toWorld.Apply({left, top})};
    // Pixel rows run top to bottom, so the bottom corners take V = 1.
    static constexpr std::array<Vec2, 4> UVS = {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
    context.DrawQuad(*texture, corners, UVS, color);
}

}  // namespace engine
