/*
 * Turns a saved game into one run of bytes and back. Encoding writes a one-line JSON header, a
 * newline and the data; decoding splits at that newline and hands the data out only once the
 * header's size and checksum agree with it. Both directions share one checksum function, so
 * changing it makes files already written fail to decode.
 */
#include "platform/desktop/saved_game_file.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace moonhop {

namespace {
// The header is a few dozen bytes; a first line longer than this is no header.
constexpr size_t MAX_HEADER_BYTES = 512;
}  // namespace

std::string SavedGameChecksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string EncodeSavedGameFile(const SavedGameFile& game) {
    nlohmann::ordered_json header{
        {"version", game.version}, {"size", game.data.size()}, {"fnv1a", SavedGameChecksum(game.data)}};
    // dump() without an indent writes no line break, so the first newline ends the header and the
    // data may hold newlines of its own.
    return header.dump() + '\n' + game.data;
}

std::optional<SavedGameFile> DecodeSavedGameFile(std::string_view bytes, std::string* error) {
    const size_t end = bytes.substr(0, MAX_HEADER_BYTES).find('\n');
    if (end == std::string_view::npos) {
        *error = "no header line";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which the object test below
    // turns away.
    const nlohmann::json header = nlohmann::json::parse(bytes.substr(0, end), nullptr, false);
    const std::string_view data = bytes.substr(end + 1);
    if (!header.is_object()) {
        *error = "the header is not a JSON object";
        return std::nullopt;
    }
    const auto version = header.find("version"), size = header.find("size"), sum = header.find("fnv1a");
    if (version == header.end() || !version->is_number_unsigned() || size == header.end() ||
        !size->is_number_unsigned() || sum == header.end() || !sum->is_string()) {
        *error = "the header needs \"version\", \"size\" and \"fnv1a\"";
        return std::nullopt;
    }
    // Comes before the checksum so that a file cut short is reported by its two sizes.
    if (size->get<uint64_t>() != data.size()) {
        *error =
            "holds " + std::to_string(data.size()) + " bytes, its header says " + std::to_string(size->get<uint64_t>());
        return std::nullopt;
    }
    if (sum->get_ref<const std::string&>() != SavedGameChecksum(data)) {
        *error = "its bytes do not match their checksum";
        return std::nullopt;
    }
    return SavedGameFile{version->get<uint64_t>(), std::string(data)};
}

}  // namespace moonhop
