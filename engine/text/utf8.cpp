/*
 * Converts between UTF-8 bytes and code points. Decode checks each sequence in full before
 * accepting it and Append writes the shortest form, so encoding a decoded text gives well-formed
 * UTF-8. Both put U+FFFD in place of what they cannot represent.
 */
#include "engine/text/utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes the lead byte announces; -1 marks a byte that cannot start
        // a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            if (extra != 0) {  // a stray continuation, a bad lead byte or a cut-off sequence
                out.push_back(REPLACEMENT);
                ++i;
                continue;
            }
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC, E2 & 0x0F is 2, and the two
        // following bytes extend it to 0x82 and then 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if (!IsContinuation(next)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms such as C0 80, which decodes to 0 although two bytes must hold at
        // least 0x80, and also surrogates and values past the Unicode range.
        if (!ok || cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            // Skips one byte only, so a valid character right after the damage is still found. A
            // cut-off E2 82 therefore gives two replacements.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go into the lead byte and the low six into the
        // continuation.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

}  // namespace engine::utf8
