#include "engine/text/text_image.h"

namespace engine {

namespace {
// The parts of a style that change pixels. Vertical alignment only places the box; so does
// horizontal alignment when there is one unwrapped line (the box is exactly that line).
TextStyle PixelStyle(std::string_view text, TextStyle style) {
    style.alignV = TextAlignV::Top;
    if (style.wrapWidth <= 0 && text.find('\n') == std::string_view::npos) style.alignH = TextAlignH::Left;
    return style;
}
}  // namespace

bool TextImage::Update(std::string_view newText, const TextStyle& newStyle) {
    TextStyle key = PixelStyle(newText, newStyle);
    CjkFace newFace = FaceForStyle(key);
    uint32_t generation = FontLibrary::Instance().Generation();
    if (valid && newText == text && key == style && newFace == face && generation == fontGeneration) return false;
    text = std::string(newText);
    style = key;
    face = newFace;
    fontGeneration = generation;
    layout = TextLayout::Build(text, style);
    drawn = false;
    valid = true;
    ++version;
    return true;
}

const TextPixels& TextImage::Pixels() const {
    if (!drawn) {
        pixels = RasterizeText(layout);
        drawn = true;
    }
    return pixels;
}

}  // namespace engine
