#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class TextLayout;

/// A text drawn into memory: white glyphs whose coverage is the alpha (straight alpha,
/// bytes R, G, B, A per pixel, rows top to bottom), so colour and alpha are a tint at draw time.
struct TextPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return width == 0 || height == 0; }
    uint8_t AlphaAt(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
    }
};

/// Draws a laid-out text into a box of BoxWidth x Height pixels, each line placed by its
/// alignment and each run shaped with its own font, direction and script.
TextPixels RasterizeText(const TextLayout& layout);

}  // namespace engine
