// Feeds arbitrary bytes to the progress reader. Besides crashes and sanitizer reports,
// it fails when the reader gives no reason for a refusal, or when something it accepted
// does not come back unchanged through our own writer and the canonical JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/nrbf/canonical_json.h"
#include "game/nrbf/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const moonhop::nrbf::ReadResult read = moonhop::nrbf::ReadPlayerData(bytes);
    if (!read) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    const moonhop::nrbf::ReadResult again =
        moonhop::nrbf::ReadPlayerData(moonhop::nrbf::WritePlayerData(*read.playerData));
    if (!again || !(*again.playerData == *read.playerData)) std::abort();
    const moonhop::nrbf::ReadResult json =
        moonhop::nrbf::FromCanonicalJson(moonhop::nrbf::ToCanonicalJson(*read.playerData));
    if (!json || !(*json.playerData == *read.playerData)) std::abort();
    return 0;
}
