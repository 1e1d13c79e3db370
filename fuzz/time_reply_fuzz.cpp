// Feeds arbitrary bytes to the time server's reply reader: no crash, and a time it accepts
// lies inside the window the daily reward can trust.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progression/server_time/server_timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string failure;
    const auto time = moonhop::ServerTimer::ReadReply(text, &failure);
    if (time ? !moonhop::ServerTimer::IsPlausible(*time) || !failure.empty() : failure.empty()) std::abort();
    return 0;
}
