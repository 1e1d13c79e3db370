#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/script.h"

namespace engine {

/// Per code point of one paragraph: its script after neighbours resolved the common
/// characters, and its bidirectional embedding level (odd = right to left).
struct ParagraphInfo {
    std::u32string text;
    std::vector<Script> scripts;
    std::vector<uint8_t> levels;
    bool rightToLeft = false;  // the paragraph's own direction, from its first strong letter
};

ParagraphInfo AnalyseParagraph(std::u32string_view text);

/// A stretch of one script and one direction, in the order it is drawn from left to right.
/// The characters of a right-to-left run stay in logical order: the shaper reverses them.
struct TextRun {
    size_t start = 0, end = 0;  // code point range in the paragraph
    Script script = Script::Latin;
    bool rightToLeft = false;
    uint8_t group = 0;  // a further split the caller asks for (e.g. the font chosen)
};

/// Splits [start, end) of an analysed paragraph into runs in visual order. `groups`
/// (optional, one per code point) splits runs further where its value changes.
/// Spaces at the end of the line take the paragraph's direction, as a line break resets it.
std::vector<TextRun> VisualRuns(const ParagraphInfo& paragraph, size_t start, size_t end,
                                const std::vector<uint8_t>* groups = nullptr);

}  // namespace engine
