// Feeds arbitrary bytes to the settings reader: it must refuse with a reason or accept, and what
// it accepts must come back unchanged through its own writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::KeyValueStore store;
    std::string error;
    if (!store.ReadText(bytes, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string text = store.Text();
    engine::KeyValueStore again;
    if (!again.ReadText(text, &error) || again.Text() != text) std::abort();
    return 0;
}
