#include "game/nrbf/utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace moonhop::nrbf {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that starts with `lead` and the bounds of its second byte,
// which is where overlong forms, surrogates and values above U+10FFFF show.
bool SequenceShape(unsigned char lead, std::size_t& length, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return false;
    }
    return true;
}

// The length of the well-formed sequence at `at`, or 0 when there is none.
std::size_t SequenceAt(const unsigned char* bytes, std::size_t size, std::size_t at) {
    const unsigned char lead = bytes[at];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0;
    unsigned char high = 0;
    if (!SequenceShape(lead, length, low, high) || size - at < length) return 0;
    if (bytes[at + 1] < low || bytes[at + 1] > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(bytes[at + k])) return 0;
    }
    return length;
}

// Names and most values are plain ASCII: skip such runs eight bytes at a time.
std::size_t SkipAscii(const unsigned char* bytes, std::size_t size, std::size_t at) {
    while (size - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
        at += 8;
    }
    return at;
}

}  // namespace

bool IsStrictUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t at = SkipAscii(bytes, size, 0); at < size; at = SkipAscii(bytes, size, at)) {
        const std::size_t length = SequenceAt(bytes, size, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string ToStrictUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceAt(bytes, text.size(), at);
        if (length == 0) {
            out += REPLACEMENT_CHARACTER;
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace moonhop::nrbf
