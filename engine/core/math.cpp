/*
 * Parses hex colour strings into float channels, answering a malformed string with opaque white
 * instead of an error.
 */
#include "engine/core/math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::FromHex(const char* hex) {
    if (!hex || hex[0] != '#') return White();
    size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return White();
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return White();
        // "#FF8000" gives 255, 128 and 0, so r is 1, g about 0.502, b 0, and alpha keeps its 1.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
