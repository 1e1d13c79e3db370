#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moonhop {

/// One cloud saved game as one file: a header line {"version":N,"size":S,"fnv1a":"…"} and then
/// the saved bytes as they are. Data and checksum travel together, so a single rename replaces
/// both and a reader never sees the one without the other.
struct SavedGameFile {
    uint64_t version = 0;
    std::string data;
};

std::string EncodeSavedGameFile(const SavedGameFile& game);
/// Nothing, with the reason in `error`, unless the header is whole and the bytes match it.
std::optional<SavedGameFile> DecodeSavedGameFile(std::string_view bytes, std::string* error);

/// The 64-bit FNV-1a of `bytes` as 16 hexadecimal digits (the older two-file copies use it too).
std::string SavedGameChecksum(std::string_view bytes);

}  // namespace moonhop
