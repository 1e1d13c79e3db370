#pragma once
#include <memory>
#include <string>

#include "engine/render/renderable.h"
#include "engine/text/text_image.h"
#include "engine/text/text_style.h"
#include "engine/text/text_target.h"

namespace engine {

class Texture;

/// A text drawn in the world at its object's transform. The text's box is placed by the
/// style's alignment: left/centre/right and top/middle/bottom of the box sit on the object's
/// position. Colour (alpha included) tints the drawn text, so fades cost no redraw; the
/// text itself is drawn again only when the text or its style change, or the camera's zoom
/// does (the pixels are drawn at the screen's own size, so they stay sharp).
class TextRenderer : public Renderable, public TextTarget {
public:
    TextStyle style;
    Color color = Color::White();
    /// Text pixels per world unit (as for sprites).
    float pixelsPerUnit = 100;

    void SetText(std::string value) override { text = std::move(value); }
    const std::string& Text() const override { return text; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    float FontSize() const { return style.fontSize; }
    void SetFontSize(float size) { style.fontSize = size; }
    void SetAlignment(TextAlignH h, TextAlignV v) {
        style.alignH = h;
        style.alignV = v;
    }

    /// Lays the text out now if it changed, and gives its box in world units (unscaled).
    Vec2 Size();
    /// The current pixels (null while the text is empty); for tests and tools.
    const Texture* CurrentTexture() const { return texture.get(); }
    /// How many times the text has been drawn into pixels.
    uint32_t RasterCount() const { return image.Version(); }

    void Draw(RenderContext& context) override;

private:
    void Refresh(float screenScale);

    std::string text;
    TextImage image;
    std::shared_ptr<Texture> texture;
    uint32_t uploaded = 0;
    float rasterScale = 1;  // screen pixels per text pixel the current pixels were drawn for
};

}  // namespace engine
