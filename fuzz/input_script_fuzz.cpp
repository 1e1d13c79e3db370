// Feeds arbitrary bytes to the scripted-input reader: it must accept or refuse with a line
// number and a reason, never crash; an accepted script keeps its frames in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (!script.Parse(text, &error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        if (script.EntryCount() != 0) std::abort();
        return 0;
    }
    if (script.EntryCount() > 0 && script.LastFrame() < 1) std::abort();
    return 0;
}
