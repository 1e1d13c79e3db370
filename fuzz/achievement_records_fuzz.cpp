// Feeds arbitrary bytes to the achievement records reader: every field it keeps must be in
// range, and what it accepts must come back unchanged through its writer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/desktop/achievement_records_file.h"

namespace {
bool Known(std::string_view id) { return id.size() < 8 || id.rfind("Moonhop", 0) == 0; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto records = moonhop::DecodeAchievementRecords(bytes, Known, &error);
    if (!records) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& [id, record] : *records) {
        if (id != record.id || !Known(id) || record.currentSteps < 0 || record.lastReportedUnix < 0 ||
            !(record.percentCompleted >= 0 && record.percentCompleted <= 100))
            std::abort();
    }
    const std::string text = moonhop::EncodeAchievementRecords(*records);
    const auto again = moonhop::DecodeAchievementRecords(text, Known, &error);
    if (!again || moonhop::EncodeAchievementRecords(*again) != text) std::abort();
    return 0;
}
