// Feeds arbitrary bytes to the cloud saved game's reader: it must refuse with a reason or
// accept, and what it accepts must come back byte for byte through its writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/desktop/saved_game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto game = moonhop::DecodeSavedGameFile(bytes, &error);
    if (!game) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto again = moonhop::DecodeSavedGameFile(moonhop::EncodeSavedGameFile(*game), &error);
    if (!again || again->version != game->version || again->data != game->data) std::abort();
    return 0;
}
