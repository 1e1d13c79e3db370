/*
 * Builds failure reasons and decodes length-prefixed strings for the reader. Failures end in
 * FailAt, which keeps the first reason, and Need refuses further reads once one is set. ReadString
 * takes the length, then the bytes, then checks the encoding.
 */
#include "game/nrbf/byte_reader.h"

#include "game/nrbf/utf8.h"

namespace moonhop::nrbf {

bool ByteReader::Fail(std::string_view reason) { return FailAt(offset, reason); }

bool ByteReader::FailAt(std::size_t at, std::string_view reason) {
    if (error.empty()) {
        error.assign(reason);
        error += " (at byte " + std::to_string(at) + ")";
    }
    return false;
}

bool ByteReader::NeedFailed(std::size_t count) {
    // An earlier failure already explains the problem, so no new text is built.
    if (Failed()) return false;
    return Fail("the stream ends early: " + std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) +
                " left");
}

bool ByteReader::ReadLength(std::size_t& out) {
    // At most five 7-bit groups, and the value must fit a signed 32-bit length.
    std::uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte)) return false;
        // Low groups come first: bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            if (value > 0x7FFFFFFF) return Fail("string length out of range");
            out = static_cast<std::size_t>(value);
            return true;
        }
    }
    return Fail("string length prefix longer than five bytes");
}

bool ByteReader::ReadString(std::string_view& out) {
    // Errors about the string point to its length prefix, not to wherever reading stopped.
    const std::size_t start = offset;
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    if (length > Remaining()) {
        return FailAt(start, "string of " + std::to_string(length) + " bytes, beyond the " +
                                 std::to_string(Remaining()) + " bytes left");
    }
    if (!ReadBytes(length, out)) return false;
    if (!IsStrictUtf8(out)) return FailAt(start, "string is not valid UTF-8");
    return true;
}

}  // namespace moonhop::nrbf
