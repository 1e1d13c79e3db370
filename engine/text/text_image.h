#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/text_layout.h"
#include "engine/text/text_raster.h"
#include "engine/text/text_style.h"

namespace engine {

/// A text's finished pixels, kept until the text, its style or its fonts change: call
/// Update every frame with what should show, and only a real change lays out and draws again.
class TextImage {
public:
    /// True when the pixels were drawn anew (upload them); false when the old ones still hold.
    bool Update(std::string_view text, const TextStyle& style);
    /// Forgets the pixels, so the next Update draws again.
    void Invalidate() { valid = false; }

    const TextLayout& Layout() const { return layout; }
    const TextPixels& Pixels() const { return pixels; }
    /// Grows with every redraw, for a texture to know when to re-upload.
    uint32_t Version() const { return version; }

private:
    std::string text;
    TextStyle style;
    CjkFace face = CjkFace::Japanese;
    uint32_t fontGeneration = 0;
    bool valid = false;
    TextLayout layout;
    TextPixels pixels;
    uint32_t version = 0;
};

}  // namespace engine
