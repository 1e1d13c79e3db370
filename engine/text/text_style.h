#pragma once
#include <string>

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// How a text is laid out. Colour and alpha are not part of it: they tint the finished
/// pixels, so a fade never re-renders the text.
struct TextStyle {
    float fontSize = 36;  // pixels per em
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    float wrapWidth = 0;    // pixels; 0 keeps each line whole
    float lineSpacing = 1;  // a multiple of the natural line height
    std::string language;   // picks the CJK face; empty follows the current language
    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
