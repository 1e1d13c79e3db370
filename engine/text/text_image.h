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
/// The drawing waits until the pixels are asked for, so a text that is only measured (a
/// label fitted to its box, a headless run) is never drawn.
class TextImage {
public:
    /// True when the text was laid out anew (its pixels change: upload them once drawn);
    /// false when the old ones still hold.
    bool Update(std::string_view text, const TextStyle& style);
    /// Forgets the pixels, so the next Update draws again.
    void Invalidate() { valid = false; }

    const TextLayout& Layout() const { return layout; }
    /// The pixels of the last Update's text, drawn now if they are not yet.
    const TextPixels& Pixels() const;
    /// Grows with every change of the pixels, for a texture to know when to re-upload.
    uint32_t Version() const { return version; }

private:
    std::string text;
    TextStyle style;
    CjkFace face = CjkFace::Japanese;
    uint32_t fontGeneration = 0;
    bool valid = false;
    TextLayout layout;
    mutable TextPixels pixels;
    mutable bool drawn = false;
    uint32_t version = 0;
};

}  // namespace engine
