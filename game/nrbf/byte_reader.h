#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace moonhop::nrbf {

/// A cursor over untrusted bytes. Every read checks what is left first; the first failure
/// keeps its reason (with the offset) and every later read fails too, so callers can
/// chain reads and look at the reason once.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : data(bytes) {}

    std::size_t Offset() const { return offset; }
    std::size_t Remaining() const { return data.size() - offset; }
    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    /// Records the first reason only; returns false so it can end a `return` statement.
    bool Fail(std::string_view reason);
    /// Fails with `reason` reported at `at` instead of the current offset.
    bool FailAt(std::size_t at, std::string_view reason);

    bool ReadByte(std::uint8_t& out) {
        if (!Need(1)) return false;
        out = static_cast<std::uint8_t>(data[offset++]);
        return true;
    }

    bool ReadInt32(std::int32_t& out) {
        if (!Need(4)) return false;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(data[offset + i]);
        offset += 4;
        std::memcpy(&out, &value, sizeof out);
        return true;
    }

    /// `count` raw bytes, as a view into the input (nothing is copied).
    bool ReadBytes(std::size_t count, std::string_view& out) {
        if (!Need(count)) return false;
        out = data.substr(offset, count);
        offset += count;
        return true;
    }

    /// A length-prefixed string: 7-bit encoded byte length, then strict UTF-8.
    bool ReadString(std::string_view& out);

private:
    bool Need(std::size_t count) { return (error.empty() && count <= Remaining()) || NeedFailed(count); }
    bool NeedFailed(std::size_t count);
    bool ReadLength(std::size_t& out);

    std::string_view data;
    std::size_t offset = 0;
    std::string error;
};

}  // namespace moonhop::nrbf
