#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/script.h"
#include "engine/text/text_style.h"

namespace engine {

/// One shaped stretch of a line: one font, one script, one direction.
struct LaidRun {
    std::string text;  // UTF-8, logical order (the shaper lays right-to-left runs out itself)
    FontFamily family = FontFamily::Sans;
    Script script = Script::Latin;
    bool rightToLeft = false;
    float x = 0;  // left edge from the line's left edge, pixels
    float width = 0;
};

struct LaidLine {
    std::vector<LaidRun> runs;  // left to right as drawn
    float width = 0;
    float top = 0;     // from the text's top
    float ascent = 0;  // baseline below top
    float height = 0;
};

/// A text broken into lines and runs and measured, independent of any component: the
/// world text and the UI text draw from it, and screens can measure their longest texts.
/// Lines break at "\n", and at `wrapWidth` on spaces (CJK text also between characters).
class TextLayout {
public:
    static TextLayout Build(std::string_view text, const TextStyle& style);

    const std::vector<LaidLine>& Lines() const { return lines; }
    /// The widest line, pixels.
    float Width() const { return width; }
    float Height() const { return height; }
    /// The box the text is drawn in: the wrap width when one is set, else the widest line.
    float BoxWidth() const { return boxWidth; }
    int PixelSize() const { return pixelSize; }
    CjkFace Face() const { return face; }
    /// Characters no font could draw (they show as boxes); 0 means every glyph is present.
    int MissingGlyphs() const { return missingGlyphs; }
    /// Where a line starts inside the box under the style's horizontal alignment.
    float LineOffset(const LaidLine& line) const;

private:
    std::vector<LaidLine> lines;
    float width = 0, height = 0, boxWidth = 0;
    int pixelSize = 0;
    int missingGlyphs = 0;
    CjkFace face = CjkFace::Japanese;
    TextAlignH alignH = TextAlignH::Left;
};

/// The CJK face a style draws with (its own language, or the current one).
CjkFace FaceForStyle(const TextStyle& style);

}  // namespace engine
