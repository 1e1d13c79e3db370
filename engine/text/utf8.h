#pragma once
#include <string>
#include <string_view>

namespace engine::utf8 {

/// Code points of UTF-8 text; a malformed byte becomes U+FFFD so damaged content still shows.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);

}  // namespace engine::utf8
