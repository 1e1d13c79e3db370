#pragma once
#include <string>
#include <string_view>

namespace moonhop::nrbf {

/// True for well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsStrictUtf8(std::string_view text);

/// `text` with every byte that does not start a well-formed sequence replaced by U+FFFD,
/// so whatever we write, our own strict reader can read back.
std::string ToStrictUtf8(std::string_view text);

}  // namespace moonhop::nrbf
