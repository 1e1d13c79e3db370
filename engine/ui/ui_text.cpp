/*
 * Turns a string into one textured quad. LayOut hands the text and its style to the image in
 * screen pixels, Refresh copies the resulting pixels into a texture, and Populate places them in
 * the rectangle, converted back to canvas units. These const methods share the mutable image,
 * texture and renderedScale. Populate never refreshes, so MainTexture has to run before it;
 * PreferredSize lays out without touching the texture.
 */
#include "engine/ui/ui_text.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/text/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine {

namespace {
TextAlignH Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Left:
        case TextAnchor::BottomLeft: return TextAlignH::Left;
        case TextAnchor::TopRight:
        case TextAnchor::Right:
        case TextAnchor::BottomRight: return TextAlignH::Right;
        default: return TextAlignH::Center;
    }
}
TextAlignV Vertical(TextAnchor a) {
    switch (a) {
        case TextAnchor::TopLeft:
        case TextAnchor::Top:
        case TextAnchor::TopRight: return TextAlignV::Top;
        case TextAnchor::BottomLeft:
        case TextAnchor::Bottom:
        case TextAnchor::BottomRight: return TextAlignV::Bottom;
        default: return TextAlignV::Middle;
    }
}
}  // namespace

// Reuses a LocalizedText already on the object, so repeated calls rebind that one component.
void UiText::SetTerm(const std::string& term) {
    auto* localized = GetComponent<LocalizedText>();
    if (!localized) localized = &Object().AddComponent<LocalizedText>();
    localized->SetTarget(this);
    localized->SetTerm(term);
}

float UiText::PixelsPerUnit() const {
    auto* canvas = Object().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void UiText::LayOut() const {
    float scale = PixelsPerUnit();
    TextStyle style;
    // Size 40 with a factor of 1.25 on a canvas of scale 2 gives 100 pixels.
    style.fontSize = fontSize * (followsSizeFactor ? sizeFactor : 1.0f) * scale;
    style.alignH = Horizontal(alignment);
    // A text that follows the reading order also aligns to the reading side.
    if (Rect().IsMirrored() && style.alignH != TextAlignH::Center)
        style.alignH = style.alignH == TextAlignH::Left ? TextAlignH::Right : TextAlignH::Left;
    style.alignV = Vertical(alignment);
    // Wrapping is measured in pixels too: a 300-unit rectangle at scale 2 wraps at 600.
    style.wrapWidth = wrap ? Rect().Size().x * scale : 0;
    style.lineSpacing = lineSpacing;
    image.Update(text, style);
    renderedScale = scale;
}

void UiText::Refresh() const {
    LayOut();
    const TextPixels& px = image.Pixels();
    if (px.Empty()) {
        texture.reset();
        return;
    }
    // The texture test matters after an empty text dropped it: a matching version alone would
    // leave nothing to draw.
    if (uploadedVersion == image.Version() && texture) return;
    // Pixels of unchanged size go into the existing texture; a new size needs a new one.
    if (texture && texture->Width() == px.width && texture->Height() == px.height) {
        texture->SetPixels(px.rgba.data());
    } else {
        texture = Texture::FromPixels(px.width, px.height, px.rgba.data(), "ui_text");
    }
    uploadedVersion = image.Version();
}

const Texture* UiText::MainTexture() const {
    Refresh();
    return texture.get();
}

Vec2 UiText::PreferredSize() const {
    LayOut();
    // Divides by the scale LayOut has just stored, so the call above must come first.
    return {image.Layout().Width() / renderedScale, image.Layout().Height() / renderedScale};
}

void UiText::Populate(UiDrawList& list, Color drawColor) const {
    if (!texture) return;
    const TextPixels& px = image.Pixels();
    engine::Rect r = Rect().LocalRect();
    Vec2 size{static_cast<float>(px.width) / renderedScale, static_cast<float>(px.height) / renderedScale};
    // The text's box sits in the rectangle by the alignment; a wider box than the
    // rectangle overflows evenly for centred text rather than being cut.
    float x = r.x;
    switch (Horizontal(alignment)) {
        case TextAlignH::Left: break;
        case TextAlignH::Center: x = r.x + (r.width - size.x) * 0.5f; break;
        case TextAlignH::Right: x = r.x + r.width - size.x; break;
    }
    // Local y points up, so the top-aligned start is the upper edge less the box's height.
    float y = r.y + r.height - size.y;
    switch (Vertical(alignment)) {
        case TextAlignV::Top: break;
        case TextAlignV::Middle: y = r.y + (r.height - size.y) * 0.5f; break;
        case TextAlignV::Bottom: y = r.y; break;
    }
    // Snap to whole screen pixels so glyphs stay crisp.
    x = std::round(x * renderedScale) / renderedScale;
    // At scale 2, a y of 10.3 becomes 20.6 pixels, rounds to 21 and returns as 10.5.
    y = std::round(y * renderedScale) / renderedScale;
    Vec2 corners[4] = {{x, y}, {x, y + size.y}, {x + size.x, y + size.y}, {x + size.x, y}};
    // The image's v runs downwards, so the bottom corners take v = 1.
    Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(corners, uvs, drawColor);
}

}  // namespace engine
